#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"
#include "platform/result.h"

// The recording of a game: everything the game read from the machine, in the order
// it read it, one line of text per call, then the game's final state and how the
// game ended. docs/recordings.md describes the format; this reads and writes it.
namespace recording {

constexpr std::string_view kFormatName = "burgerstand-recording";
// Version 2 tells the time of day at the recording's start (its `start` line) and has
// no `idlewait` lines; version-1 files still play. A finger's press tells its reach on
// its `input down` line, which version 1 never has.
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
  std::int64_t line = 0;                 // the line it was read from (0 when made, not read)
};

// The longest reach a finger's press may have, in screen columns: the screen's width.
constexpr int kLongestReach = 320;

// Whether the format can hold `input`: a key of one or two bytes, the left or the
// right button, a reach of 0..kLongestReach. No machine sends anything else.
bool Recordable(const platform::Input& input);

// A recording's machine times stay below a thousand years of 366 days, 2,213,568,000,000,000
// units of 1/70000 s, which no time reaches (room for a wait that only input ends,
// platform::kNever, and more). A time never goes back: every `now` and `wait` is at or
// after the one before it, as a machine's monotonic clock is; so everything summed
// from the times (the spells out of sight) stays within them too.
constexpr std::int64_t kLongestTime = platform::kNever / 365 * 366;

// How the game ended.
struct End {
  bool error = false;   // false: it ended on purpose (QUIT, Esc, the window closed)
  std::string message;  // error: the stop message
};

// What follows the readings: the game's final state and how it ended. Either is
// missing when the recording was cut before the game ended (the process was killed,
// the disk filled).
struct Closing {
  std::optional<std::string> state;  // the final state, one line of JSON
  std::int64_t stateLine = 0;
  std::optional<End> end;
  std::int64_t endLine = 0;
};

// The name a call has in the file ("clock", "mouse", ...).
std::string_view CallName(Call call);

// The lines, without their end of line.
std::string HeaderLine(int version = kFormatVersion);
std::string StartLine(std::int32_t timeOfDay);
std::string ReadingLine(const Reading& reading);
std::string StateLine(std::string_view stateJson);
std::string EndLine(const End& end);

// Reads one reading line of the current version; refused with the reason when it is
// not one.
Result<Reading> ParseReadingLine(std::string_view line);

// What RecordingReader::Read found.
enum class Next {
  kReading,  // the next reading
  kDone,     // no reading is left: the closing lines were read, or the file ended
};

// Reads a recording a line at a time, so that playing one back takes the same memory
// whatever its length. A last line cut short (the disk filled, the program was killed
// while it wrote) is left out: the recording ends at its last whole line, as one cut
// there does.
class RecordingReader {
 public:
  explicit RecordingReader(std::istream& in) : in_(in) {}

  // Reads the header and, in a version that has one, the start line: refused with a
  // message that names the line when the input is not a recording of this format in
  // a version this program reads, or the lines before its first reading cannot be
  // read.
  Status Start();
  int Version() const { return version_; }
  // The time of day at the recording's time 0, in hundredths of a second since
  // midnight; a version-1 recording does not tell it.
  const std::optional<std::int32_t>& StartTimeOfDay() const { return startTimeOfDay_; }
  // Reads on to the next reading, into `reading`. At kDone the closing lines, when the
  // recording has them, are in Ending(). Refused, with a message that names the line
  // and says why (cut short, out of range, not text, too long, a read error), when a
  // line cannot be read.
  Result<Next> Read(Reading& reading);
  const Closing& Ending() const { return closing_; }

 private:
  // What the next line that means anything holds.
  enum class Line {
    kReading,   // a reading
    kIdleWait,  // version 1: the line editor's idle length
    kOther,     // a blank line, a comment, the start, the state or the end
    kDone,      // the file ended
  };
  // The next line that means anything; refused with a message that names the line.
  Result<Line> NextLine(Reading& reading);
  // One line after the header, a reading into `reading`: what it holds, or the reason
  // it cannot be read.
  Result<Line> Body(std::string_view line, Reading& reading);
  Status TakeReading(std::string_view line, Reading& reading);
  Status TakeStart(std::string_view rest);
  Status TakeIdleWait(std::string_view rest);
  Status TakeState(std::string_view json);
  Status TakeEnd(std::string_view line, std::string_view rest);

  // A `now` or `wait` reading at the time before it or after; refused with the reason.
  Status InOrder(const Reading& reading);

  std::istream& in_;
  std::string line_;
  std::int64_t number_ = 0;
  std::int64_t lastTime_ = 0;  // of the last `now` or `wait`
  bool done_ = false;
  int version_ = kFormatVersion;
  std::optional<std::int32_t> startTimeOfDay_;
  // Read but not given yet: a reading read on past in Start(), or one that came after
  // a held clock reading.
  std::optional<Reading> pending_;
  // Version 1: a clock reading held until the next line shows whether an idle length
  // follows it, and whether an idle length came before its clock reading.
  std::optional<Reading> heldNow_;
  bool dropNextNow_ = false;
  Closing closing_;
};

}  // namespace recording
