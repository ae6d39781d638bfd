/*
 * Converts a fingertip's length to dots by density, then to whole columns.
 */
#include "platform/finger_reach.h"

#include <algorithm>
#include <cmath>

#include "platform/screen.h"

namespace platform {

int FingerReach(double dotsPerInch, double dotsPerColumn) {
  constexpr double kMillimetresPerInch = 25.4;
  const double density = dotsPerInch > 0 ? dotsPerInch : kUsualDotsPerInch;
  const double dots = kFingerReachMillimetres / kMillimetresPerInch * density;
  // Negated so a NaN width also gives 1.
  if (!(dotsPerColumn > 0)) return 1;
  // At 96 dots an inch and 3 a column, 9.45 / 3 rounds to 3.
  return static_cast<int>(std::clamp(std::lround(dots / dotsPerColumn), 1L, long{kScreenWidth}));
}

}  // namespace platform
