#pragma once

#include <cstdint>

// What every machine can tell alike of the game's use of it, for the state of a
// recorded game's end: the time of day the game last read, whether it last showed
// the pointer, and how many tones it sounded.
namespace recording {

struct MachineFacts {
  std::int32_t lastTimeOfDay = 0;  // hundredths of a second since midnight
  bool pointerVisible = false;
  std::int64_t tones = 0;

  double ClockSeconds() const { return static_cast<double>(lastTimeOfDay) / 100.0; }
};

}  // namespace recording
