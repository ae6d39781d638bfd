/*
 * Checks how many screen columns 2.5 mm span, with one row for each display or window.
 */
#include "platform/finger_reach.h"

#include <gtest/gtest.h>

namespace {

TEST(FingerReach, TwoAndAHalfMillimetresInScreenColumns) {
  struct ReachCase {
    const char* what;
    double dotsPerInch, dotsPerColumn;
    int reach;
  };
  // A dpi of 0 or -1 counts as 96. The quotient rounds to nearest: 9.45 / 5 = 1.89 gives 2.
  // Results stay within 1 to 320.
  const ReachCase cases[] = {
      // 2.5 mm at 96 dpi are 9.45 dots.
      {"a desktop at 96 dpi, 5 dots a column", 96, 5, 2},
      {"a display that does not say, 3 dots a column", 0, 3, 3},
      {"a display that says nonsense", -1, 3, 3},
      // A phone-sized panel at 400 dpi: 39.4 dots; 1080 dots across, 3.375 a column.
      {"a phone's panel", 400, 3.375, 12},
      {"a tiny window", 96, 0.5, 19},
      {"a window smaller than a dot a column", 96, 0.01, 320},
      {"a huge window", 96, 100, 1},
      {"no column width", 96, 0, 1},
  };
  for (const ReachCase& c : cases) {
    EXPECT_EQ(platform::FingerReach(c.dotsPerInch, c.dotsPerColumn), c.reach) << c.what;
  }
}

}  // namespace
