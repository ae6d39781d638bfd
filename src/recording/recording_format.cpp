/*
 * Turns the machine's answers into lines of text and back. Writing is a set of free functions that
 * each build one line. For reading, RecordingReader::Start checks the header and must come before
 * Read; Read asks NextLine for lines, NextLine hands each to Body, and Body picks a Take method by
 * the line's first word. Reasons for a refusal travel back up the same path, and NextLine puts the
 * line number in front. Between calls the reader keeps the last time, the closing lines and
 * readings it has taken but not yet given.
 */
#include "recording/recording_format.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <streambuf>
#include <utility>

#include "platform/bounded_line.h"
#include "platform/hex_digit.h"
#include "platform/time_of_day_text.h"

namespace recording {
namespace {

constexpr std::array<std::pair<Call, std::string_view>, 5> kCallNames = {{
    {Call::kNow, "now"},
    {Call::kClock, "clock"},
    {Call::kWait, "wait"},
    {Call::kInput, "input"},
    {Call::kPointer, "pointer"},
}};

bool CallNamed(std::string_view name, Call& call) {
  for (const auto& [c, n] : kCallNames) {
    if (n == name) return call = c, true;
  }
  return false;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// The words are views into `line`, so they hold only as long as its text does. Runs of blanks
// count as one, and blanks at either end yield no empty word.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && IsBlank(line[at])) ++at;
    const std::size_t start = at;
    while (at < line.size() && !IsBlank(line[at])) ++at;
    if (at > start) words.push_back(line.substr(start, at - start));
  }
  return words;
}

// Digits only (no sign, no blanks), at most `max`.
bool ReadNumber(std::string_view text, std::int64_t max, std::int64_t& value) {
  // Eighteen digits always fit in 64 bits, so from_chars below cannot overflow and its result
  // needs no check. Leading zeros count towards the eighteen.
  if (text.empty() || text.size() > 18) return false;
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value <= max;
}

// A whole number from -1 up to `max`: a pointer may stand just off the top left.
bool ReadPixel(std::string_view text, std::int64_t max, std::int16_t& value) {
  std::int64_t v = 0;
  if (text == "-1") {
    v = -1;
  } else if (!ReadNumber(text, max, v)) {
    return false;
  }
  // The cast loses nothing as long as `max` is at most 32767, which is what ReadAnswer passes.
  value = static_cast<std::int16_t>(v);
  return true;
}

std::string KeyHex(const std::string& key) {
  std::string text;
  for (const char ch : key) {
    // Through unsigned char, so that a byte from 128 up does not turn negative before the shift.
    // The key "AB" becomes "4142".
    const auto byte = static_cast<unsigned char>(ch);
    text += platform::HexDigit(byte >> 4);
    text += platform::HexDigit(byte);
  }
  return text;
}

// Two digits make one byte and four make two: "4142" gives "AB". On a bad digit `key` may already
// hold the first byte, so a caller must not use it after a refusal.
bool ReadKeyHex(std::string_view text, std::string& key) {
  if (text.size() != 2 && text.size() != 4) return false;
  key.clear();
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int high = platform::HexDigitValue(text[i]);
    const int low = platform::HexDigitValue(text[i + 1]);
    if (high < 0 || low < 0) return false;
    key += static_cast<char>(high * 16 + low);
  }
  return true;
}

using InputKind = platform::Input::Kind;

// The kinds of input a line names; "none" stands for no input.
constexpr std::array<std::pair<InputKind, std::string_view>, 7> kInputNames = {{
    {InputKind::kKey, "key"},
    {InputKind::kButtonDown, "down"},
    {InputKind::kButtonUp, "up"},
    {InputKind::kShowAgain, "show"},
    {InputKind::kClose, "close"},
    {InputKind::kAway, "away"},
    {InputKind::kBack, "back"},
}};
constexpr std::string_view kNoInput = "none";

std::string_view InputName(InputKind kind) {
  for (const auto& [k, n] : kInputNames) {
    if (k == kind) return n;
  }
  return "?";
}

bool IsButton(InputKind kind) {
  return kind == InputKind::kButtonDown || kind == InputKind::kButtonUp;
}

// A press by a finger: its line tells the finger's reach after the button.
bool HasReach(const platform::Input& input) {
  return input.kind == InputKind::kButtonDown && input.reach > 0;
}

// The input is built in a local and moved into `r` only once every word has passed, so a refused
// line leaves no half-read input there.
Status ReadInput(const std::vector<std::string_view>& args, Reading& r) {
  constexpr const char* kWanted =
      "input wants none, key HEX, down B, down B REACH, up B, show, close, away or back";
  if (args.empty()) return Failure{kWanted};
  if (args[0] == kNoInput) {
    r.input.reset();
    if (args.size() != 1) return Failure{"'input none' wants none"};
    return {};
  }
  platform::Input input;
  bool named = false;
  for (const auto& [k, n] : kInputNames) {
    if (n == args[0]) input.kind = k, named = true;
  }
  if (!named) return Failure{kWanted};
  const bool withValue = input.kind == InputKind::kKey || IsButton(input.kind);
  // Only a press may have a third word. "down 1 12" passes the count check through this flag,
  // while "up 1 12" is refused there.
  const bool withReach = input.kind == InputKind::kButtonDown && args.size() == 3;
  if (args.size() != (withValue ? 2u : 1u) && !withReach) {
    return Failure{"'input " + std::string(args[0]) + "' wants " +
                   (withValue ? "one value" : "none")};
  }
  if (input.kind == InputKind::kKey && !ReadKeyHex(args[1], input.key)) {
    return Failure{"input key wants one or two bytes in hex"};
  }
  if (IsButton(input.kind)) {
    if (args[1] != "1" && args[1] != "2") return Failure{"a button is 1 (left) or 2 (right)"};
    input.button = args[1][0] - '0';
  }
  if (withReach) {
    std::int64_t reach = 0;
    // Zero is refused because ReadingLine leaves out a reach of 0: a press without one is written
    // "down 1", not "down 1 0".
    if (!ReadNumber(args[2], kLongestReach, reach) || reach == 0) {
      return Failure{"a finger's reach is 1.." + std::to_string(kLongestReach) + " columns"};
    }
    input.reach = static_cast<int>(reach);
  }
  r.input = std::move(input);
  return {};
}

Result<std::int64_t> ReadTime(const std::string& name, std::string_view text) {
  // The bound, kLongestTime - 1, has 16 digits, so ReadNumber's limit of 18 refuses no time in
  // range unless zeros pad it.
  if (std::int64_t time = 0; ReadNumber(text, kLongestTime - 1, time)) return time;
  return Failure{name + " wants a time: a whole number of 1/70000 s below " +
                 std::to_string(kLongestTime) + " (a thousand years)"};
}

bool IsTime(Call call) {
  return call == Call::kNow || call == Call::kWait;
}

// Reads the value words of an answer into `r`; refused with the reason.
Status ReadAnswer(const std::vector<std::string_view>& args, Reading& r) {
  // Input goes first because its number of words depends on its kind; the other calls have a fixed
  // count, checked below before args is indexed.
  if (r.call == Call::kInput) return ReadInput(args, r);
  const std::size_t wanted = r.call == Call::kPointer ? 2 : 1;
  const std::string name(CallName(r.call));
  if (args.size() != wanted) {
    return Failure{"'" + name + "' wants " + std::to_string(wanted) +
                   (wanted == 1 ? " value" : " values") + ", not " + std::to_string(args.size())};
  }
  switch (r.call) {
    case Call::kClock:
      if (!platform::ReadTimeOfDayText(args[0], r.hundredths)) {
        return Failure{"clock wants HH:MM:SS.CC"};
      }
      return {};
    case Call::kPointer:
      if (!ReadPixel(args[0], 32767, r.x) || !ReadPixel(args[1], 32767, r.y)) {
        return Failure{"pointer wants X Y, each -1..32767"};
      }
      return {};
    default: {  // now, wait
      const Result<std::int64_t> time = ReadTime(name, args[0]);
      if (!time) return Failure{time.Why()};
      r.time = *time;
      return {};
    }
  }
}

// Text the writer could have written: printable characters and blanks; bytes from
// 128 up only where `eightBit` (the state's texts, a stop message, a comment).
bool IsText(std::string_view line, bool eightBit) {
  // Control bytes other than the tab, and 0x7F, are refused in both modes; `eightBit` only lets in
  // bytes from 128 up, without checking that they form valid UTF-8.
  return std::all_of(line.begin(), line.end(), [eightBit](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return c == '\t' || (c >= 0x20 && c < 0x7F) || (eightBit && c >= 0x80);
  });
}

std::string At(std::int64_t number) {
  return "line " + std::to_string(number) + ": ";
}

// The version the header line names; refused when it is no header of a version this
// program reads.
Result<int> ReadHeader(std::string_view line) {
  const auto words = Words(line);
  const std::string expected = HeaderLine();
  if (words.empty() || words[0] != kFormatName) {
    return Failure{"line 1: not a Burger Stand recording (its first line must be '" + expected +
                   "')"};
  }
  // The version is compared as text, so "02" is refused though it is the same number. Raising
  // kFormatVersion makes this loop accept the new version at once, so the reading code must know
  // it by then.
  for (int v = kFirstVersion; v <= kFormatVersion; ++v) {
    if (words.size() == 2 && words[1] == std::to_string(v)) return v;
  }
  return Failure{"line 1: a recording of another version (" + platform::Excerpt(line) +
                 "): this program reads '" + HeaderLine(kFirstVersion) + "' to '" + expected + "'"};
}

// What a line that could not be read says, when it is no line to parse.
std::string Unread(platform::LineRead read, std::int64_t number, std::string_view line) {
  if (read == platform::LineRead::kFailed) {
    return At(number) + "cannot read the recording: " + std::strerror(errno);
  }
  if (read == platform::LineRead::kTooLong) {
    return At(number) + "longer than " + std::to_string(platform::kLongestLine) +
           " bytes (1 MiB), the longest a recording line may be: " + platform::Excerpt(line);
  }
  return At(number) + "cut short (the file ends inside it)";
}

// `value` when `status` is a success, else its reason.
template <typename T>
Result<T> ValueIf(const Status& status, T value) {
  // `value` is worked out before the call whatever the status, so it should be something that
  // holds without success, such as the Line kinds Body passes.
  if (!status) return Failure{status.Why()};
  return value;
}

// ParseReadingLine into `reading`, which the reader fills in place: no reading is
// moved for each line of a recording.
Status ReadReading(std::string_view line, Reading& reading) {
  // Clears what the last line left: without this a `now` read into a used Reading would still
  // carry an old input or pixel.
  reading = Reading{};
  // RecordingReader has already taken off the '\r'; this serves ParseReadingLine, whose caller may
  // pass a line that still has one.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const auto words = Words(line);
  if (words.empty()) return Failure{"an empty line"};
  if (!CallNamed(words[0], reading.call)) {
    return Failure{"unknown line " + platform::Excerpt(words[0])};
  }
  return ReadAnswer(std::vector<std::string_view>(words.begin() + 1, words.end()), reading);
}

}  // namespace

Status RecordingReader::Start() {
  // A failed read is explained by errno in Unread, so an older error must not be left there.
  errno = 0;
  const platform::LineRead read = platform::ReadBoundedLine(in_, line_);
  if (read == platform::LineRead::kEnd) {
    return Failure{"the file is empty: not a Burger Stand recording"};
  }
  number_ = 1;
  if (read == platform::LineRead::kFailed) return Failure{Unread(read, 1, line_)};
  if (!line_.empty() && line_.back() == '\r') line_.pop_back();
  // The first line says what the file is, also when it is no text at all; one with
  // no line end in its first megabyte (/dev/zero) is told as too long.
  if (read == platform::LineRead::kTooLong) {
    return Failure{Unread(read, 1, line_) + ": not a Burger Stand recording"};
  }
  const Result<int> version = ReadHeader(line_);
  if (!version) return Failure{version.Why()};
  version_ = *version;
  // A first line without its line end is refused only after the header check: a foreign one-line
  // file is told as no recording, while a right header without its end is told as cut short.
  if (read != platform::LineRead::kLine) return Failure{Unread(read, 1, line_)};
  if (version_ < 2) return {};
  // The start line comes before every reading: read on to the first one, so that the
  // game starts at the recording's time of day.
  Reading first;
  const Result<Line> line = NextLine(first);
  if (!line) return Failure{line.Why()};
  // NextLine gives this reading out first, so the first Read() does not miss it. At the end of the
  // file nothing needs keeping, as done_ makes NextLine answer kDone again.
  if (*line == Line::kReading) pending_ = first;
  return {};
}

// In version 1 a `now` is held back until the next line shows whether an idle length belongs to
// it. "now 5, idlewait 10, wait 20" and "idlewait 10, now 5, wait 20" both give just the wait: the
// first drops the held reading, the second skips the coming one through dropNextNow_. From version
// 2 on, readings pass straight through.
Result<Next> RecordingReader::Read(Reading& reading) {
  for (;;) {
    Reading next;
    const Result<Line> line = NextLine(next);
    if (!line) return Failure{line.Why()};
    if (*line == Line::kIdleWait) {
      // Its reading of the clock, just before or just after it, goes with it.
      if (heldNow_) {
        heldNow_.reset();
      } else {
        dropNextNow_ = true;
      }
      continue;
    }
    if (*line == Line::kReading && version_ == 1 && next.call == Call::kNow) {
      if (dropNextNow_) {
        dropNextNow_ = false;
        continue;
      }
      if (!heldNow_) {
        heldNow_ = next;
        continue;
      }
      // Two clock readings in a row: the older is given and the newer held, as an idle length may
      // still follow it. With 5 held and 7 read, 5 goes out and 7 stays.
      std::swap(*heldNow_, next);
      reading = next;
      return Next::kReading;
    }
    // Another kind of reading, or the end, shows that the held clock reading stands by itself. It
    // came first in the file, so it goes out first and the new reading waits in pending_.
    if (heldNow_) {
      reading = *heldNow_;
      heldNow_.reset();
      if (*line == Line::kReading) pending_ = next;
      return Next::kReading;
    }
    if (*line == Line::kDone) return Next::kDone;
    reading = next;
    return Next::kReading;
  }
}

Result<RecordingReader::Line> RecordingReader::NextLine(Reading& reading) {
  // A pending reading has already been through Body, so its time is not checked again and number_
  // may already stand at its line or beyond.
  if (pending_) {
    reading = *pending_;
    pending_.reset();
    return Line::kReading;
  }
  while (!done_) {
    errno = 0;
    const platform::LineRead read = platform::ReadBoundedLine(in_, line_);
    // The file ends, or ends inside its last line: the recording stops at its last
    // whole line.
    if (read == platform::LineRead::kEnd || read == platform::LineRead::kCut) break;
    // Counts every whole line, blanks and comments too, so that messages give the line an editor
    // shows. A last line cut short has left the loop above and is not counted.
    ++number_;
    if (read != platform::LineRead::kLine) return Failure{Unread(read, number_, line_)};
    if (!line_.empty() && line_.back() == '\r') line_.pop_back();
    const Result<Line> kind = Body(line_, reading);
    if (!kind) return Failure{At(number_) + kind.Why()};
    // Lines that hold no reading are dealt with here, so Read never sees kOther.
    if (*kind != Line::kOther) return *kind;
  }
  done_ = true;
  return Line::kDone;
}

// The order of the checks is the grammar: blank lines and comments may stand anywhere, nothing
// else may follow the end line, and only the end line may follow the state line. An end line
// without a state line before it is accepted.
Result<RecordingReader::Line> RecordingReader::Body(std::string_view line, Reading& reading) {
  const auto first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return Line::kOther;  // a blank line
  line.remove_prefix(first);
  if (line[0] == '#') {  // a comment
    if (!IsText(line, true)) return Failure{"not text"};
    return Line::kOther;
  }
  const auto space = line.find_first_of(" \t");
  const std::string_view word = line.substr(0, space);
  const std::string_view rest =
      space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
  if (closing_.end) return Failure{"nothing may follow the end line"};
  // Tested before the state check below, which would otherwise refuse the end line that closes a
  // finished recording.
  if (word == "end") return ValueIf(TakeEnd(line, rest), Line::kOther);
  if (closing_.state) return Failure{"only the end line may follow the state line"};
  if (word == "state") return ValueIf(TakeState(rest), Line::kOther);
  // Comes after the end and state lines, which may hold bytes from 128 up and do their own check;
  // the lines from here on are plain ASCII.
  if (!IsText(line, false)) return Failure{"not text"};
  if (word == "start" && version_ >= 2) return ValueIf(TakeStart(rest), Line::kOther);
  if (version_ >= 2 && !startTimeOfDay_) {
    return Failure{"the start line must come before every reading"};
  }
  // In version 2 an `idlewait` goes on to TakeReading and is refused there as an unknown line, as
  // a `start` is in version 1.
  if (word == "idlewait" && version_ == 1) return ValueIf(TakeIdleWait(rest), Line::kIdleWait);
  return ValueIf(TakeReading(line, reading), Line::kReading);
}

Status RecordingReader::TakeReading(std::string_view line, Reading& reading) {
  if (const Status read = ReadReading(line, reading); !read) {
    return Failure{read.Why() + ": " + platform::Excerpt(line)};
  }
  if (version_ < 2 && reading.input && reading.input->reach != 0) {
    return Failure{"a finger's reach came after version 1: " + platform::Excerpt(line)};
  }
  if (Status ordered = InOrder(reading); !ordered) return ordered;
  // Set last, because ReadReading resets the whole reading, its line number included.
  reading.line = number_;
  return {};
}

Status RecordingReader::InOrder(const Reading& reading) {
  if (!IsTime(reading.call)) return {};
  // Equal times pass: after 700, another 700 is in order and 699 is refused. The clock readings
  // Read later drops are checked here too, since they come through TakeReading like the others.
  if (reading.time < lastTime_) {
    return Failure{"the time goes back, from " + std::to_string(lastTime_) + " to " +
                   std::to_string(reading.time) + ": a machine's clock never does"};
  }
  lastTime_ = reading.time;
  return {};
}

Status RecordingReader::TakeStart(std::string_view rest) {
  const auto words = Words(rest);
  // Body lets no reading through before the start line, so a start line that comes after a reading
  // is also a second one, and this one test catches both.
  if (startTimeOfDay_) return Failure{"only one start line, before every reading"};
  std::int32_t hundredths = 0;
  if (words.size() != 1 || !platform::ReadTimeOfDayText(words[0], hundredths)) {
    return Failure{"start wants HH:MM:SS.CC"};
  }
  startTimeOfDay_ = hundredths;
  return {};
}

// Version 1 read the clock and told the line editor's idle length before each of the
// editor's waits, in either order; the wait's own line tells how it ended. The length
// is checked and left out with its reading of the clock (Read), which the game no
// longer makes.
Status RecordingReader::TakeIdleWait(std::string_view rest) {
  const auto words = Words(rest);
  if (words.size() != 1) return Failure{"'idlewait' wants 1 value"};
  // The length must be in the range of a time but is no point in time, so it does not go through
  // InOrder and leaves lastTime_ alone.
  if (const Result<std::int64_t> length = ReadTime("idlewait", words[0]); !length) {
    return Failure{length.Why()};
  }
  return {};
}

Status RecordingReader::TakeState(std::string_view json) {
  const auto first = json.find_first_not_of(" \t");
  if (first == std::string_view::npos) return Failure{"state wants the game state as JSON"};
  if (!IsText(json, true)) return Failure{"not text"};
  // Copied, because `json` is a view into line_, which the next read overwrites. Whether the text
  // is valid JSON is not checked here.
  closing_.state = std::string(json.substr(first));
  closing_.stateLine = number_;
  return {};
}

Status RecordingReader::TakeEnd(std::string_view line, std::string_view rest) {
  if (!IsText(line, true)) return Failure{"not text"};
  const auto words = Words(rest);
  End end;
  if (words.size() == 1 && words[0] == "exit") {
    end.error = false;
  } else if (!words.empty() && words[0] == "error") {
    end.error = true;
    // The message is cut from `rest` rather than joined from the words, which keeps the blanks
    // inside it. For "error disk full" `at` is 5, start 6 and last 14, so nine characters are
    // taken: "disk full". With nothing after "error" the message stays empty.
    const auto at = rest.find("error") + 5;
    const auto start = rest.find_first_not_of(" \t", at);
    if (start != std::string_view::npos) {
      const auto last = rest.find_last_not_of(" \t");
      end.message = std::string(rest.substr(start, last - start + 1));
    }
  } else {
    return Failure{"end wants 'exit' or 'error MESSAGE': " + platform::Excerpt(line)};
  }
  // From here on Body refuses anything but blank lines and comments.
  closing_.end = std::move(end);
  closing_.endLine = number_;
  return {};
}

std::string_view CallName(Call call) {
  for (const auto& [c, n] : kCallNames) {
    if (c == call) return n;
  }
  return "?";
}

std::string HeaderLine(int version) {
  return std::string(kFormatName) + " " + std::to_string(version);
}

std::string StartLine(std::int32_t timeOfDay) {
  return "start " + platform::TimeOfDayText(timeOfDay);
}

// Holds inputs to the limits ReadInput sets, so that a line written from one can be read back. A
// key's one or two bytes are the two or four digits ReadKeyHex takes; a key's reach is not looked
// at, as its line has no place for it.
bool Recordable(const platform::Input& input) {
  if (input.kind == InputKind::kKey) return !input.key.empty() && input.key.size() <= 2;
  if (input.reach < 0 || input.reach > kLongestReach) return false;
  if (IsButton(input.kind)) {
    return input.button == platform::kLeftButton || input.button == platform::kRightButton;
  }
  return true;
}

// Must stay in step with ReadAnswer, which reads these lines back. A press of button 1 with a
// reach of 12 gives "input down 1 12", the key "A" gives "input key 41", and no input gives "input
// none". The reading's own line number is not written.
std::string ReadingLine(const Reading& r) {
  const std::string name(CallName(r.call));
  switch (r.call) {
    case Call::kClock:
      return name + " " + platform::TimeOfDayText(r.hundredths);
    case Call::kPointer:
      return name + " " + std::to_string(r.x) + " " + std::to_string(r.y);
    case Call::kInput: {
      if (!r.input) return name + " " + std::string(kNoInput);
      std::string line = name + " " + std::string(InputName(r.input->kind));
      if (r.input->kind == InputKind::kKey) line.append(1, ' ').append(KeyHex(r.input->key));
      if (IsButton(r.input->kind)) line.append(1, ' ').append(std::to_string(r.input->button));
      if (HasReach(*r.input)) line.append(1, ' ').append(std::to_string(r.input->reach));
      return line;
    }
    default:
      return name + " " + std::to_string(r.time);
  }
}

// A line break in the JSON would end the state line early. Between JSON tokens a blank means the
// same, and inside a JSON string a raw line break is not allowed anyway.
std::string StateLine(std::string_view stateJson) {
  std::string line = "state ";
  for (const char ch : stateJson) line += ch == '\n' || ch == '\r' ? ' ' : ch;
  return line;
}

std::string EndLine(const End& end) {
  if (!end.error) return "end exit";
  std::string line = "end error";
  if (!end.message.empty()) line += ' ';
  // Control bytes, the tab among them, become '?', so a message of several lines stays on one:
  // "disk\nfull" is written as "end error disk?full". Bytes from 128 up are kept, as TakeEnd
  // accepts them.
  for (const char ch : end.message) {
    const auto c = static_cast<unsigned char>(ch);
    line += c < 0x20 || c == 0x7F ? '?' : ch;
  }
  return line;
}

// Looks at the line alone: it does not check that times go forward, it accepts a finger's reach,
// and the reading's line number stays 0.
Result<Reading> ParseReadingLine(std::string_view line) {
  Reading reading;
  if (const Status read = ReadReading(line, reading); !read) return Failure{read.Why()};
  return reading;
}

}  // namespace recording
