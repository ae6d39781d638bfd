#include "platform/scaling.h"

#include <algorithm>
#include <cstddef>

namespace platform {
namespace {

// The smallest size at which the screen is enlarged by whole numbers both ways and
// keeps the 4:3 shape: 320 x 5 across, 200 x 6 down.
constexpr Size kWholeNumberStep{kScreenWidth * 5, kScreenHeight * 6};

// The letterbox bars: black in every 32-bit format with 8-bit channels.
constexpr std::uint32_t kBar = 0;

// Rounds a / b to the nearest whole number (b > 0, a >= 0).
int RoundedQuotient(long long a, long long b) {
  return static_cast<int>((2 * a + b) / (2 * b));
}

// Rounds a / b down, also for a negative a (b > 0).
long long FloorQuotient(long long a, long long b) {
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

int ScreenPixelAt(int offset, int areaPixels, int screenPixels) {
  if (areaPixels <= 0) return 0;
  const long long at = FloorQuotient((2LL * offset + 1) * screenPixels, 2LL * areaPixels);
  return static_cast<int>(std::clamp<long long>(at, 0, screenPixels - 1));
}

// The window pixels [first, last] of an axis whose taps read screen pixels
// [from, to]; empty (first > last) when none does.
std::pair<int, int> TapSpan(const std::vector<Tap>& taps, int from, int to) {
  const auto low = std::partition_point(taps.begin(), taps.end(), [from](const Tap& t) {
    return t.first + (t.secondWeight > 0 ? 1 : 0) < from;
  });
  const auto high =
      std::partition_point(taps.begin(), taps.end(), [to](const Tap& t) { return t.first <= to; });
  return {static_cast<int>(low - taps.begin()), static_cast<int>(high - taps.begin()) - 1};
}

}  // namespace

Rect PictureArea(Size window) {
  if (window.width <= 0 || window.height <= 0) return {};
  Rect area;
  // The other side is rounded down, so the area never spills onto a bar.
  if (3LL * window.width <= 4LL * window.height) {
    area.width = window.width;
    area.height = std::max(1, static_cast<int>(3LL * window.width / 4));
  } else {
    area.height = window.height;
    area.width = std::max(1, static_cast<int>(4LL * window.height / 3));
  }
  area.x = (window.width - area.width) / 2;
  area.y = (window.height - area.height) / 2;
  return area;
}

Size DefaultWindowSize(Size desktop) {
  const int steps =
      std::min(desktop.width / kWholeNumberStep.width, desktop.height / kWholeNumberStep.height);
  if (steps >= 1) return {kWholeNumberStep.width * steps, kWholeNumberStep.height * steps};
  // Whole multiples of 4 x 3, so the shape is exact.
  const int units = std::min(desktop.width / 4, desktop.height / 3);
  const int smallest = kShownWidth / 4;
  return {4 * std::max(units, smallest), 3 * std::max(units, smallest)};
}

Rect FittedWindow(const Rect& workArea, const Frame& frame) {
  const Size room{workArea.width - frame.left - frame.right,
                  workArea.height - frame.top - frame.bottom};
  const Size size = DefaultWindowSize(room);
  return {workArea.x + frame.left + std::max(0, (room.width - size.width) / 2),
          workArea.y + frame.top + std::max(0, (room.height - size.height) / 2), size.width,
          size.height};
}

ScreenPoint WindowToScreen(const Rect& area, int x, int y) {
  return {ScreenPixelAt(x - area.x, area.width, kScreenWidth),
          ScreenPixelAt(y - area.y, area.height, kScreenHeight)};
}

std::vector<Tap> AxisTaps(int screenPixels, int areaPixels) {
  std::vector<Tap> taps(static_cast<std::size_t>(std::max(areaPixels, 0)));
  if (screenPixels <= 0) return taps;
  // Window pixel i covers the screen from i * n / D to (i + 1) * n / D; counted here
  // in units of 1 / D of a screen pixel. A window at least as large as the screen
  // covers at most two screen pixels with each of its own.
  const long long n = screenPixels;
  const long long d = areaPixels;
  for (long long i = 0; i < d; ++i) {
    const long long start = i * n;
    const long long end = start + n;
    const long long first = std::min(start / d, n - 1);
    const long long boundary = (first + 1) * d;
    Tap& tap = taps[static_cast<std::size_t>(i)];
    tap.first = static_cast<std::uint16_t>(first);
    if (end <= boundary || first + 1 >= n) continue;
    const int weight = RoundedQuotient((end - boundary) * 256, n);
    if (weight >= 256) {
      tap.first = static_cast<std::uint16_t>(first + 1);
    } else {
      tap.secondWeight = static_cast<std::uint16_t>(weight);
    }
  }
  return taps;
}

std::uint32_t Mix(std::uint32_t a, std::uint32_t b, unsigned weight) {
  const std::uint32_t keep = 256 - weight;
  const std::uint32_t low =
      (((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * weight + 0x00800080u) >> 8) & 0x00FF00FFu;
  const std::uint32_t high =
      ((((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * weight + 0x00800080u)) &
      0xFF00FF00u;
  return low | high;
}

bool EvenScaler::Resize(Size window) {
  return Prepare(window, PictureArea(window));
}

bool EvenScaler::ResizeToFill(Size target) {
  return Prepare(target, {0, 0, std::max(target.width, 0), std::max(target.height, 0)});
}

bool EvenScaler::Prepare(Size window, const Rect& area) {
  if (window == window_ && area == area_ && !columns_.empty()) return false;
  window_ = window;
  area_ = area;
  columns_ = AxisTaps(kScreenWidth, area_.width);
  rows_ = AxisTaps(kScreenHeight, area_.height);
  return true;
}

Rect EvenScaler::WindowRectOf(const Rect& changed) const {
  if (changed.Empty() || area_.Empty()) return {};
  const auto [left, right] = TapSpan(columns_, changed.x, changed.x + changed.width - 1);
  const auto [top, bottom] = TapSpan(rows_, changed.y, changed.y + changed.height - 1);
  if (left > right || top > bottom) return {};
  return {area_.x + left, area_.y + top, right - left + 1, bottom - top + 1};
}

void EvenScaler::DrawRow(const ScreenPixels& screen, const PackedColours& colours, int areaRow,
                         int left, int right, std::uint32_t* out) const {
  const Tap rowTap = rows_[static_cast<std::size_t>(areaRow)];
  const std::uint8_t* upper = screen.data() + rowTap.first * kScreenWidth;
  const std::uint8_t* lower = rowTap.secondWeight > 0 ? upper + kScreenWidth : upper;
  auto sample = [&colours](const std::uint8_t* row, const Tap& tap) {
    const std::uint32_t a = colours[row[tap.first]];
    return tap.secondWeight == 0 ? a : Mix(a, colours[row[tap.first + 1]], tap.secondWeight);
  };
  for (int c = left; c < right; ++c) {
    const Tap& tap = columns_[static_cast<std::size_t>(c)];
    const std::uint32_t a = sample(upper, tap);
    *out++ = rowTap.secondWeight == 0 ? a : Mix(a, sample(lower, tap), rowTap.secondWeight);
  }
}

void EvenScaler::Draw(const ScreenPixels& screen, const PackedColours& colours,
                      const Rect& windowRect, const Target& target) const {
  const int x0 = std::max(windowRect.x, 0);
  const int y0 = std::max(windowRect.y, 0);
  const int x1 = std::min({windowRect.x + windowRect.width, window_.width, target.size.width});
  const int y1 = std::min({windowRect.y + windowRect.height, window_.height, target.size.height});
  const int pictureLeft = std::clamp(area_.x, x0, x1);
  const int pictureRight = std::clamp(area_.x + area_.width, x0, x1);
  auto* bytes = reinterpret_cast<std::uint8_t*>(target.pixels);
  for (int y = y0; y < y1; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(bytes + static_cast<std::ptrdiff_t>(y) *
                                                             target.pitchBytes);
    const bool onPicture = y >= area_.y && y < area_.y + area_.height;
    if (!onPicture) {
      std::fill(row + x0, row + x1, kBar);
      continue;
    }
    std::fill(row + x0, row + pictureLeft, kBar);
    DrawRow(screen, colours, y - area_.y, pictureLeft - area_.x, pictureRight - area_.x,
            row + pictureLeft);
    std::fill(row + pictureRight, row + x1, kBar);
  }
}

}  // namespace platform
