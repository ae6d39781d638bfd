/*
 * Converts ticks to capped seconds: 91 give 5, 200 give 10.
 */
#include "platform/tone_length.h"

#include <algorithm>

namespace platform {

double ToneSeconds(int ticks) {
  if (ticks <= 0) return 0.0;
  return std::min(ticks / kTimerTicksPerSecond, kLongestToneSeconds);
}

}  // namespace platform
