#include "store/timer_bar.h"

#include "platform/screen.h"
#include "toolkit/buttons.h"

namespace {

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

}  // namespace

void DrawTimerBar(std::int16_t width) {
  ShownBar& shown = Shown();
  if (shown.drawn && shown.width == width && shown.writesAfter == ScreenWrites()) return;
  // quirk: Only the ticket erases the timer bar
  DrawButton(32, 6, width, 6, "", Filled(kRed), kWhite, Register::kNo);
  DrawButton(2, 5, 226, 8, "", kFrame, kWhite, Register::kNo);
  shown = {true, width, ScreenWrites()};
}

void ForgetTimerBar() {
  Shown() = ShownBar{};
}
