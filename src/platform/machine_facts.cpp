/*
 * Both clocks add the machine time elapsed since the last reading to that reading, then wrap at a
 * day's length.
 */
#include "platform/machine_facts.h"

#include <cmath>

namespace platform {

std::int32_t MachineFacts::TimeOfDayHundredths() const {
  // The division drops any part of a hundredth, which ClockSeconds keeps.
  const std::int64_t hundredths = timeOfDay + (now - timeOfDayAt) / kTimePerHundredth;
  return static_cast<std::int32_t>(hundredths % kHundredthsPerDay);
}

double MachineFacts::ClockSeconds() const {
  const double seconds =
      static_cast<double>(timeOfDay) / 100.0 +
      static_cast<double>(now - timeOfDayAt) / static_cast<double>(kTimePerSecond);
  return std::fmod(seconds, kSecondsPerDay);
}

}  // namespace platform
