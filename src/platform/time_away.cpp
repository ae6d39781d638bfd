/*
 * Sums the spells between Leave and Return separately for each clock; the sums grow only at
 * Return, so a spell still running is not yet taken off.
 */
#include "platform/time_away.h"

namespace platform {

namespace {

// The remainder keeps the dividend's sign, so a negative one gets a day added: -100 becomes
// kHundredthsPerDay - 100.
std::int32_t WithinADay(std::int64_t hundredths) {
  const std::int64_t within = hundredths % kHundredthsPerDay;
  return static_cast<std::int32_t>(within < 0 ? within + kHundredthsPerDay : within);
}

}  // namespace

void TimeAway::Leave(MachineTime now, std::int32_t timeOfDay) {
  if (away_) return;
  away_ = true;
  leftAt_ = now;
  leftAtTimeOfDay_ = timeOfDay;
}

void TimeAway::Return(MachineTime now, std::int32_t timeOfDay) {
  if (!away_) return;
  away_ = false;
  if (now > leftAt_) monotonic_ += now - leftAt_;
  // A spell across midnight gives a negative difference, which WithinADay wraps.
  hundredths_ = WithinADay(std::int64_t{hundredths_} + timeOfDay - leftAtTimeOfDay_);
}

MachineTime TimeAway::MachineTimeOf(MachineTime gameTime) const {
  // A deadline that never comes stays one.
  return gameTime >= kNever ? gameTime : gameTime + monotonic_;
}

std::int32_t TimeAway::GameTimeOfDay(std::int32_t timeOfDay) const {
  return WithinADay(std::int64_t{timeOfDay} - hundredths_);
}

}  // namespace platform
