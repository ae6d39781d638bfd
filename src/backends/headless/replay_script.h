#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/machine.h"
#include "platform/result.h"

// One line of a replay script, read into a command. Virtual time is counted in the
// machines' units of 1/70000 s, so a frame (1/70 s), a millisecond and a hundredth
// are all whole numbers of units.

constexpr std::int64_t kUnitsPerSecond = platform::kTimePerSecond;
constexpr std::int64_t kUnitsPerFrame = platform::kTimePerFrame;
constexpr std::int64_t kUnitsPerMillisecond = platform::kTimePerMillisecond;

enum class CommandKind {
  kNone,  // a blank line or a comment
  kClock,
  kWait,
  kMove,
  kPress,
  kRelease,
  kRightPress,
  kRightRelease,
  kClick,
  kTap,    // a click by a finger
  kReach,  // how far the fingers of the taps after it reach
  kKey,
  kType,
  kShot,
  kState,
  kQuit,
};

struct Command {
  CommandKind kind = CommandKind::kNone;
  // wait, frames: how long; clock: hundredths of the day; reach: screen columns; press:
  // the reach of the finger that presses, 0 for the mouse
  std::int64_t units = 0;
  std::int16_t x = 0, y = 0;  // move, click, tap
  std::string text;           // key: the pending-key text; type: the characters; file
  std::int64_t line = 0;      // the script line it came from
};

// Reads one line: its command (kNone for a blank line or a comment), or the reason
// the line cannot be read.
Result<Command> ParseCommand(std::string_view line);
