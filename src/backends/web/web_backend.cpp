#include "backends/web/web_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/palette.h"
#include "platform/pointer_arrow.h"
#include "platform/screen.h"
#include "platform/services.h"

// The page's half is web/machine.js (BurgerStandMachine), loaded by the page before
// the game; these stubs only call into it.
// clang-format off
EM_JS(void, web_start, (const char* selector, const char* keys), {
  BurgerStandMachine.start(UTF8ToString(selector), UTF8ToString(keys));
});
EM_JS(int, web_canvas_size, (void), { return BurgerStandMachine.canvasSize(); });
EM_JS(double, web_css_pixels_per_device_pixel, (void), {
  return BurgerStandMachine.cssPixelsPerDevicePixel();
});
EM_JS(void, web_picture_area, (int x, int y, int w, int h), {
  BurgerStandMachine.pictureArea(x, y, w, h);
});
EM_JS(void, web_present_rect, (const void* pixels, int width, int height, int x, int y, int w, int h), {
  BurgerStandMachine.presentRect(HEAPU8, pixels, width, height, x, y, w, h);
});
EM_JS(void, web_set_arrow, (const void* pixels, int w, int h), {
  BurgerStandMachine.setArrow(HEAPU8, pixels, w, h);
});
EM_JS(int, web_input_waiting, (void), { return BurgerStandMachine.inputWaiting(); });
EM_JS(int, web_take_input, (void), { return BurgerStandMachine.takeInput(); });
EM_JS(int, web_pointer, (void), { return BurgerStandMachine.pointer(); });
EM_JS(void, web_show_pointer, (int visible), { BurgerStandMachine.showPointer(visible != 0); });
EM_JS(void, web_sound_tone, (double frequency, double seconds), {
  BurgerStandMachine.tone(frequency, seconds);
});
EM_JS(double, web_time_of_day, (void), { return BurgerStandMachine.timeOfDay(); });
EM_ASYNC_JS(int, web_wait, (double milliseconds, int wakeOnInput), {
  return await BurgerStandMachine.wait(milliseconds, wakeOnInput);
});
EM_JS(void, web_report_end, (int status), { BurgerStandMachine.reportEnd(status); });
EM_JS(void, web_key_entry_waits, (void), { BurgerStandMachine.keyEntryWaits(); });
// clang-format on

namespace {

constexpr double kLongestWaitMilliseconds = 1000.0;
constexpr int kExtendedKey = 256;
// How web/machine.js tells that the page going out of sight or back ended a wait.
constexpr int kWokenBySight = 1;
// Browsers take cursors up to 128 pixels across and down.
constexpr int kLargestCursor = 128;

// The browser's names of the keys that the game takes as the PC's, with the game's
// code for each (a character code, or 256 + the scan code of an extended key), as
// web/machine.js reads them: "Escape=27 Enter=13 ...".
std::string PageKeyCodes() {
  struct PageKey {
    const char* name;
    int code;
  };
  static constexpr PageKey kKeys[] = {
      {"Escape", kKeyEsc},
      {"Enter", kKeyEnter},
      {"Tab", kKeyTab},
      {"Backspace", kKeyBackspace},
      {"ArrowLeft", kExtendedKey + kScanLeft},
      {"ArrowRight", kExtendedKey + kScanRight},
      {"ArrowUp", kExtendedKey + kScanUp},
      {"ArrowDown", kExtendedKey + kScanDown},
      {"Home", kExtendedKey + kScanHome},
      {"End", kExtendedKey + kScanEnd},
      {"PageUp", kExtendedKey + kScanPageUp},
      {"PageDown", kExtendedKey + kScanPageDown},
      {"Insert", kExtendedKey + kScanInsert},
      {"Delete", kExtendedKey + kScanDelete},
      {"F11", kExtendedKey + kScanF11},
      {"F12", kExtendedKey + kScanF12},
  };
  std::string text;
  for (const PageKey& key : kKeys) {
    text += std::string(key.name) + "=" + std::to_string(key.code) + " ";
  }
  for (int f = 1; f <= 10; ++f) {
    text += "F" + std::to_string(f) + "=" + std::to_string(kExtendedKey + kScanF1 + f - 1) + " ";
  }
  text.pop_back();
  return text;
}

double Milliseconds(platform::MachineTime time) {
  return static_cast<double>(time) / static_cast<double>(platform::kTimePerMillisecond);
}

platform::Input InputOf(int packed) {
  using Kind = platform::Input::Kind;
  const int value = packed >> 3;
  switch (packed & 7) {
    case 1:  // the button, and the reach of the finger that pressed it
      return {Kind::kButtonDown, {}, value & 3, value >> 2};
    case 2:
      return {Kind::kButtonUp, {}, value};
    case 3:
      return {Kind::kShowAgain, {}, 0};
    case 4:
      return {Kind::kAway, {}, 0};
    case 5:
      return {Kind::kBack, {}, 0};
    default:
      if (value >= kExtendedKey) {
        return {Kind::kKey, ExtendedKey(static_cast<std::uint8_t>(value - kExtendedKey)), 0};
      }
      return {Kind::kKey, std::string(1, static_cast<char>(value)), 0};
  }
}

}  // namespace

WebBackend::WebBackend(const char* canvasSelector) {
  // The canvas takes bytes red, green, blue, alpha: little-endian words 0xAABBGGRR.
  const Palette& palette = DefaultPalette();
  for (std::size_t i = 0; i < palette.size(); ++i) {
    colours_[i] = 0xFF000000u | (std::uint32_t{palette[i][2]} << 16) |
                  (std::uint32_t{palette[i][1]} << 8) | std::uint32_t{palette[i][0]};
  }
  web_start(canvasSelector, PageKeyCodes().c_str());
}

platform::MachineTime WebBackend::Now() {
  return std::llround(emscripten_get_now() * static_cast<double>(platform::kTimePerMillisecond));
}

platform::MachineTime WebBackend::WaitUntil(platform::MachineTime deadline,
                                            platform::WaitFor what) {
  // The page's frames each give the browser its turn: a wait for frames is its first
  // frame's, and the game waits again for the frames left.
  if (what == platform::WaitFor::kStillFrames) {
    deadline = platform::StillFrameAfter(deadline, Now());
    what = platform::WaitFor::kDeadline;
  }
  // Input collected by the last wait came by its end.
  if (what == platform::WaitFor::kNextInput && web_input_waiting() != 0) return lastWaitEnded_;
  lastWaitEnded_ = Wait(deadline, what);
  return lastWaitEnded_;
}

platform::MachineTime WebBackend::Wait(platform::MachineTime deadline, platform::WaitFor what) {
  if (what == platform::WaitFor::kDeadline) {
    // The browser gets its turn at every other frame: each turn costs the browser more
    // than the game's pass does. A turn lasts until a frame after its deadline, and
    // the frame after it, whose deadline has then come, follows at once, so the game
    // still has every frame of its grid, at most one frame late.
    const platform::MachineTime now = Now();
    if (lastTurnEnded_ != platform::kNever && deadline <= now &&
        now - lastTurnEnded_ < platform::kTimePerFrame) {
      lastTurnEnded_ = platform::kNever;  // the next frame gets its turn
      return now;
    }
    double left = Milliseconds(deadline + platform::kTimePerFrame - now);
    do {
      if (web_wait(std::max(0.0, std::floor(left)), 0) == kWokenBySight) break;
      left = Milliseconds(deadline + platform::kTimePerFrame - Now());
    } while (left >= 1.0);
    lastTurnEnded_ = Now();
    return lastTurnEnded_;
  }
  // The page shows its keys for numbers while the line editor waits.
  if (what == platform::WaitFor::kAnything) web_key_entry_waits();
  // Input ends the wait at once. Rounded up, so the last wait ends at or after the
  // deadline; with no deadline the page sets no timer at all.
  const bool never = what == platform::WaitFor::kNextInput || deadline >= platform::kNever;
  const double left = Milliseconds(deadline - Now());
  if (web_input_waiting() == 0) {
    web_wait(never ? -1.0 : std::clamp(std::ceil(left), 0.0, kLongestWaitMilliseconds), 1);
  }
  return Now();
}

bool WebBackend::NextInput(platform::Input& input) {
  const int packed = web_take_input();
  if (packed < 0) return false;
  input = InputOf(packed);
  return true;
}

platform::PointerPixel WebBackend::Pointer() {
  const int packed = web_pointer();
  return {packed & 0x1FF, (packed >> 9) & 0xFF};
}

void WebBackend::Show(const ScreenPixels& screen, const std::vector<platform::Rect>& changed) {
  const int packed = web_canvas_size();
  const platform::Size size{packed & 0xFFFF, packed >> 16};
  // The rectangles' list is kept from frame to frame: a frame allocates nothing.
  rects_.clear();
  if (scaler_.ResizeToFill(size) || whole_) {
    const platform::Rect& area = scaler_.Area();
    web_picture_area(area.x, area.y, area.width, area.height);
    UpdateArrow(area);
    picture_.assign(static_cast<std::size_t>(size.width) * size.height, 0u);
    rects_.push_back({0, 0, size.width, size.height});
  } else {
    for (const platform::Rect& band : changed) {
      const platform::Rect r = scaler_.WindowRectOf(band);
      if (!r.Empty()) rects_.push_back(r);
    }
  }
  whole_ = false;
  const platform::Target target{picture_.data(), size.width * 4, size};
  for (const platform::Rect& r : rects_) {
    scaler_.Draw(screen, colours_, r, target);
    web_present_rect(picture_.data(), size.width, size.height, r.x, r.y, r.width, r.height);
  }
}

// The arrow at the size of the screen's pixels on the page (in CSS pixels, as the
// browser draws cursors), made again only when that size changes.
void WebBackend::UpdateArrow(const platform::Rect& area) {
  const double css = web_css_pixels_per_device_pixel();
  const ScaledArrow arrow = ScaleArrow(area.width * css / kScreenWidth,
                                       area.height * css / kScreenHeight, kLargestCursor);
  if (arrow.width == arrowWidth_ && arrow.height == arrowHeight_) return;
  arrowWidth_ = arrow.width;
  arrowHeight_ = arrow.height;
  web_set_arrow(arrow.pixels.data(), arrow.width, arrow.height);
}

std::int32_t WebBackend::TimeOfDayHundredths() {
  const double hundredths = web_time_of_day();
  return static_cast<std::int32_t>(
      std::clamp(hundredths, 0.0, double{platform::kHundredthsPerDay - 1}));
}

void WebBackend::PlayTone(int frequency, double seconds) {
  if (frequency <= 0 || seconds <= 0.0) return;
  web_sound_tone(static_cast<double>(frequency), seconds);
}

void WebBackend::SetPointerVisible(bool visible) {
  if (visible == pointerVisible_) return;
  pointerVisible_ = visible;
  web_show_pointer(visible ? 1 : 0);
}

void WebBackend::ReportEnd(int status) {
  web_report_end(status);
}
