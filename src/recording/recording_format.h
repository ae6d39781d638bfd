#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"

// The recording of a game: everything the game read from the machine, in the order
// it read it, one line of text per call, then the game's final state and how the
// game ended. docs/recordings.md describes the format; this reads and writes it.
namespace recording {

constexpr std::string_view kFormatName = "burgerstand-recording";
// Version 2 tells the time of day at the recording's start (its `start` line) and has
// no `idlewait` lines; version-1 files still play.
constexpr int kFormatVersion = 2;
constexpr int kFirstVersion = 1;

// The machine's answers a recording holds, one line each.
enum class Call : std::uint8_t {
  kNow,      // the monotonic clock was read
  kClock,    // the time of day was read
  kWait,     // a wait ended, at the time given
  kInput,    // the next input was taken (or none was left)
  kPointer,  // the pointer's screen pixel was read
};

// One answer of the machine.
struct Reading {
  Call call = Call::kNow;
  std::optional<platform::Input> input;  // input: what came; nothing when none was left
  std::int64_t time = 0;                 // now, wait: machine time since the recording began
  std::int32_t hundredths = 0;           // clock: hundredths of a second since midnight
  std::int16_t x = 0;                    // pointer: screen column
  std::int16_t y = 0;                    // pointer: screen row
  int line = 0;                          // the line it was read from (0 when made, not read)
};

// Whether the format can hold `input`: a key of one or two bytes, the left or the
// right button. No machine sends anything else.
bool Recordable(const platform::Input& input);

// A recording's machine times stay below a thousand years of 366 days: room for a
// wait that only input ends (platform::kNever) and more.
constexpr std::int64_t kLongestTime = platform::kNever / 365 * 366;

// How the game ended.
struct End {
  bool error = false;   // false: it ended on purpose (QUIT, Esc, the window closed)
  std::string message;  // error: the stop message
};

// A whole recording as read. `state` and `end` are missing when the recording was
// cut before the game ended (the process was killed, the disk filled).
struct Recording {
  int version = kFormatVersion;
  // The time of day at the recording's time 0, in hundredths of a second since
  // midnight; a version-1 recording does not tell it.
  std::optional<std::int32_t> startTimeOfDay;
  std::vector<Reading> readings;
  std::optional<std::string> state;  // the final state, one line of JSON
  int stateLine = 0;
  std::optional<End> end;
  int endLine = 0;
  int lineCount = 0;  // lines in the file
};

// The name a call has in the file ("clock", "mouse", ...).
std::string_view CallName(Call call);

// The lines, without their end of line.
std::string HeaderLine(int version = kFormatVersion);
std::string StartLine(std::int32_t timeOfDay);
std::string ReadingLine(const Reading& reading);
std::string StateLine(std::string_view stateJson);
std::string EndLine(const End& end);

// Reads one reading line of the current version; false with the reason when it is
// not one.
bool ParseReadingLine(std::string_view line, Reading& reading, std::string& error);

// Reads a whole recording. False with a message that names the line when the input
// is not a recording of this format in a version this program reads, or any line of
// it cannot be read (cut short, out of range, not text).
bool ReadRecording(std::istream& in, Recording& recording, std::string& error);

}  // namespace recording
