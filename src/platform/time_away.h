#pragma once

#include <cstdint>

#include "platform/machine.h"

// The spells in which the game was out of the player's sight (the page hidden, the
// window minimized), taken off both clocks the game reads: the game stands still for
// their length, and after one it goes on with the times it had when it went away.
// The machine's clock never goes back (a recording's reader refuses one that does),
// so the spells, apart within it, add up to no more than its latest time.
namespace platform {

class TimeAway {
 public:
  bool Away() const { return away_; }
  // The game went out of sight when the clocks read `now` and `timeOfDay`; a second
  // step away before coming back changes nothing.
  void Leave(MachineTime now, std::int32_t timeOfDay);
  // It came back; without a step away before it, nothing changes.
  void Return(MachineTime now, std::int32_t timeOfDay);

  // The monotonic clock with every spell away taken off, and back.
  MachineTime GameTime(MachineTime machineTime) const { return machineTime - monotonic_; }
  MachineTime MachineTimeOf(MachineTime gameTime) const;
  // The time of day with every spell away taken off (0..kHundredthsPerDay - 1, across midnight).
  std::int32_t GameTimeOfDay(std::int32_t timeOfDay) const;

 private:
  bool away_ = false;
  MachineTime leftAt_ = 0;
  std::int32_t leftAtTimeOfDay_ = 0;
  MachineTime monotonic_ = 0;    // the spells' length on the monotonic clock
  std::int32_t hundredths_ = 0;  // and on the time of day, below a day
};

}  // namespace platform
