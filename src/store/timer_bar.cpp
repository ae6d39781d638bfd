#include "store/timer_bar.h"

#include "platform/screen.h"
#include "toolkit/buttons.h"

namespace {

constexpr std::int16_t kBarX = 32;
constexpr std::int16_t kBarTop = 6;
constexpr std::int16_t kBarBottom = 12;  // the bar's box is 6 high: rows 6 to 12
// The frame around the bar, columns 2 to 228: a bar no wider than this stays inside it.
constexpr std::int16_t kWidestInside = 195;

// What the last drawing left: its width, and the screen's write count after it.
struct ShownBar {
  bool drawn = false;
  std::int16_t width = 0;
  std::uint64_t writesAfter = 0;
};

ShownBar& Shown() {
  static ShownBar shown;
  return shown;
}

void DrawWhole(std::int16_t width) {
  // quirk: Only the ticket erases the timer bar
  DrawButton(kBarX, kBarTop, width, 6, "", Filled(kRed), kWhite, Register::kNo);
  DrawButton(2, 5, 226, 8, "", kFrame, kWhite, Register::kNo);
}

// The bar drawn longer over itself: only the columns from its old right edge on
// change. The old edge's column (right of the left edge: `from` at least 1) becomes
// the red inside with the black top and bottom, and the new columns end in the black
// edge, as the whole bar drawn again leaves them.
void Lengthen(std::int16_t from, std::int16_t to) {
  const auto oldEdge = static_cast<std::int16_t>(kBarX + from);
  const auto newEdge = static_cast<std::int16_t>(kBarX + to);
  FillBox(oldEdge, kBarTop + 1, static_cast<std::int16_t>(newEdge - 1), kBarBottom - 1, kRed.index);
  FillBox(oldEdge, kBarTop, newEdge, kBarTop, kBlack.index);
  FillBox(oldEdge, kBarBottom, newEdge, kBarBottom, kBlack.index);
  FillBox(newEdge, kBarTop, newEdge, kBarBottom, kBlack.index);
}

// Whether the screen is as the bar's last drawing left it.
bool Untouched(const ShownBar& shown) {
  return shown.drawn && shown.writesAfter == ScreenWrites();
}

}  // namespace

bool TimerBarStands(std::int16_t width) {
  return Untouched(Shown()) && Shown().width == width;
}

void DrawTimerBar(std::int16_t width) {
  ShownBar& shown = Shown();
  const bool untouched = Untouched(shown);
  if (untouched && shown.width == width) return;
  if (untouched && shown.width >= 1 && shown.width < width && width <= kWidestInside) {
    Lengthen(shown.width, width);
  } else {
    DrawWhole(width);
  }
  shown = {true, width, ScreenWrites()};
}
