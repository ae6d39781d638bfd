#include "store/timer_bar.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/run.h"
#include "platform/screen.h"
#include "test_support.h"
#include "toolkit/buttons.h"

namespace {

// The bar as the store drew it at every pass: the whole bar, then its frame.
void DrawWholeBar(std::int16_t width) {
  DrawButton(32, 6, width, 6, "", Filled(kRed), kWhite, Register::kNo);
  DrawButton(2, 5, 226, 8, "", kFrame, kWhite, Register::kNo);
}

// Widths drawn one after the other on the same screen, longer, shorter, the same,
// from the narrowest to one past the full bar.
const std::vector<std::vector<std::int16_t>> kRuns = {
    {20, 21, 22, 22, 23},   {20, 195},        {194, 195, 196}, {195, 196, 196, 20},
    {100, 30, 31, 100},     {0, 1, 2},        {20, 20, 20},    {-3, 5, 40},
    {190, 197, 40, 41, 41}, {50, 49, 51, 120}};

TEST(TimerBar, EveryWidthInTurnLeavesTheScreenTheWholeBarWouldLeave) {
  for (const std::vector<std::int16_t>& run : kRuns) {
    SCOPED_TRACE(::testing::Message() << "from " << run.front() << " to " << run.back());
    StartNewRun();
    FillScreenWithPattern();
    ScreenPixels expected = TheScreen();
    for (const std::int16_t width : run) {
      TheScreen() = expected;
      CountScreenWrite();
      DrawWholeBar(width);
      expected = TheScreen();
    }
    StartNewRun();
    FillScreenWithPattern();
    for (const std::int16_t width : run) DrawTimerBar(width);
    EXPECT_TRUE(TheScreen() == expected);
  }
}

// Whatever else wrote the screen since the last bar, the bar is drawn whole again;
// when nothing did, drawing the same bar writes nothing.
TEST(TimerBar, DrawnWholeAfterAnyOtherWrite) {
  StartNewRun();
  FillBox(0, 0, 319, 199, 9);
  DrawWholeBar(120);
  const ScreenPixels expected = TheScreen();

  StartNewRun();
  DrawTimerBar(120);
  FillBox(0, 0, 319, 199, 9);  // a new screen under the bar
  DrawTimerBar(120);
  EXPECT_TRUE(TheScreen() == expected);
  const std::uint64_t before = ScreenWrites();
  DrawTimerBar(120);
  EXPECT_EQ(ScreenWrites(), before);
  StartNewRun();
}

}  // namespace
