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
constexpr int kFormatVersion = 1;

// The machine's answers a recording holds, one line each.
enum class Call : std::uint8_t {
  kNow,       // the monotonic clock was read
  kClock,     // the time of day was read
  kWait,      // a wait ended, at the time given
  kIdleWait,  // the machine told how long the line editor's idle may last
  kInput,     // the next input was taken (or none was left)
  kPointer,   // the pointer's screen pixel was read
};

// What an input line holds, as the machine reported it.
enum class InputKind : std::uint8_t {
  kNone,        // no input was left
  kKey,         // a key: its pending-key text
  kButtonDown,  // a button went down
  kButtonUp,    // a button went up
  kShowAgain,   // the picture was lost and must be shown again
  kClose,       // the player closed the game
  kAway,        // the game went out of sight (page hidden, window minimized)
  kBack,        // it came back into sight
};

// One answer of the machine.
struct Reading {
  Call call = Call::kNow;
  InputKind input = InputKind::kNone;  // input
  std::int64_t time = 0;  // now, wait: machine time since the recording began; idlewait: a length
  std::int32_t hundredths = 0;  // clock: hundredths of a second since midnight
  std::int16_t x = 0;           // pointer: screen column
  std::int16_t y = 0;           // pointer: screen row
  std::uint8_t button = 0;      // input down/up: 1 left, 2 right
  std::uint8_t keyLength = 0;   // input key: 1 or 2 bytes
  std::array<char, 2> keyBytes{};
  int line = 0;  // the line it was read from (0 when made, not read)

  std::string Key() const { return std::string(keyBytes.data(), keyLength); }
  // Sets the key; false when it is empty or longer than two bytes.
  bool SetKey(std::string_view key);
};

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
std::string HeaderLine();
std::string ReadingLine(const Reading& reading);
std::string StateLine(std::string_view stateJson);
std::string EndLine(const End& end);

// Reads one reading line; false with the reason when it is not one.
bool ParseReadingLine(std::string_view line, Reading& reading, std::string& error);

// Reads a whole recording. False with a message that names the line when the input
// is not a recording of this format and version, or any line of it cannot be read
// (cut short, out of range, not text).
bool ReadRecording(std::istream& in, Recording& recording, std::string& error);

}  // namespace recording
