#pragma once

#include <cstdint>

#include "platform/machine.h"

// What every machine can tell alike of the game's use of it: the machine's part of
// the game's state. The time of day goes on with the machine's clock from a reading
// of it: `clock` in a state is the time of day the machine would answer at the last
// time the game saw (a wait's end, a reading of the clock), in seconds; it means the
// same in a script, in a recording and after a recording's cut.
namespace platform {

struct MachineFacts {
  std::int32_t timeOfDay = 0;  // hundredths of a second since midnight, at `timeOfDayAt`
  MachineTime timeOfDayAt = 0;
  MachineTime now = 0;  // the machine's time as the game last saw it
  bool pointerVisible = false;
  std::int64_t tones = 0;

  // The time of day at `now`, as the machine answers it: whole hundredths.
  std::int32_t TimeOfDayHundredths() const;
  // The time of day at `now`, in seconds since midnight.
  double ClockSeconds() const;
};

}  // namespace platform
