#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The recording of a game: everything the game read from the machine, in the order
// it read it, one line of text per call, then the game's final state and how the
// game ended. docs/recordings.md describes the format; this reads and writes it.
namespace recording {

constexpr std::string_view kFormatName = "burgerstand-recording";
constexpr int kFormatVersion = 1;

// The machine calls a recording holds, one line each.
enum class Call : std::uint8_t {
  kClock,    // the time of day was read
  kKey,      // the pending key was taken (or none was there)
  kKeyTest,  // the game asked whether a key is queued
  kMouse,    // the pointer and buttons were read
  kFrame,    // a wait for the next display frame ended
  kIdle,     // the short idle after an empty keyboard poll ended
  kPause,    // a pause (a key or its time, whichever comes first) ended
  kPointer,  // the pointer was shown or hidden: only recorded when the machine closed
  kTone,     // a tone was sounded: only recorded when the machine closed
};

// One call and what the machine answered.
struct Reading {
  Call call = Call::kFrame;
  // The machine ended the game during the call, as Esc does (the window was
  // closed): the call answered nothing.
  bool closed = false;
  bool flag = false;            // key test: a key is queued; pause: a key ended it
  std::int32_t hundredths = 0;  // clock: hundredths of a second since midnight
  std::int16_t cx = 0;          // mouse: 0..640, two units per screen pixel
  std::int16_t dx = 0;          // mouse: 0..200
  std::int16_t buttons = 0;     // mouse: bit 0 left, bit 1 right
  std::array<char, 2> keyBytes{};
  std::uint8_t keyLength = 0;  // key: 0 for none, else 1 or 2 bytes
  int line = 0;                // the line it was read from (0 when made, not read)

  std::string Key() const { return std::string(keyBytes.data(), keyLength); }
  // Sets the key; false when it is longer than two bytes.
  bool SetKey(std::string_view key);
};

constexpr std::int32_t kHundredthsPerDay = 24 * 60 * 60 * 100;
constexpr std::int16_t kMaxCx = 640;
constexpr std::int16_t kMaxDx = 200;
constexpr std::int16_t kMaxButtons = 3;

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
