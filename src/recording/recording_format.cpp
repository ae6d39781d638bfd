#include "recording/recording_format.h"

#include <algorithm>
#include <charconv>
#include <streambuf>
#include <utility>

#include "platform/bounded_line.h"
#include "platform/hex_digit.h"
#include "platform/time_of_day_text.h"

namespace recording {
namespace {

constexpr std::size_t kQuotedLength = 60;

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
  value = static_cast<std::int16_t>(v);
  return true;
}

std::string KeyHex(const std::string& key) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (const char ch : key) {
    const auto byte = static_cast<unsigned char>(ch);
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  return text;
}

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

bool ReadInput(const std::vector<std::string_view>& args, Reading& r, std::string& error) {
  auto fail = [&error](std::string why) {
    error = std::move(why);
    return false;
  };
  constexpr const char* kWanted =
      "input wants none, key HEX, down B, up B, show, close, away or back";
  if (args.empty()) return fail(kWanted);
  if (args[0] == kNoInput) {
    r.input.reset();
    return args.size() == 1 ? true : fail("'input none' wants none");
  }
  platform::Input input;
  bool named = false;
  for (const auto& [k, n] : kInputNames) {
    if (n == args[0]) input.kind = k, named = true;
  }
  if (!named) return fail(kWanted);
  const bool withValue = input.kind == InputKind::kKey || IsButton(input.kind);
  if (args.size() != (withValue ? 2u : 1u)) {
    return fail("'input " + std::string(args[0]) + "' wants " + (withValue ? "one value" : "none"));
  }
  if (input.kind == InputKind::kKey && !ReadKeyHex(args[1], input.key)) {
    return fail("input key wants one or two bytes in hex");
  }
  if (IsButton(input.kind)) {
    if (args[1] != "1" && args[1] != "2") return fail("a button is 1 (left) or 2 (right)");
    input.button = args[1][0] - '0';
  }
  r.input = std::move(input);
  return true;
}

bool ReadTime(const std::string& name, std::string_view text, std::int64_t& time,
              std::string& error) {
  if (ReadNumber(text, kLongestTime, time)) return true;
  error = name + " wants a time: a whole number of 1/70000 s";
  return false;
}

// Reads the value words of an answer; false with the reason.
bool ReadAnswer(const std::vector<std::string_view>& args, Reading& r, std::string& error) {
  auto fail = [&error](std::string why) {
    error = std::move(why);
    return false;
  };
  if (r.call == Call::kInput) return ReadInput(args, r, error);
  const std::size_t wanted = r.call == Call::kPointer ? 2 : 1;
  const std::string name(CallName(r.call));
  if (args.size() != wanted) {
    return fail("'" + name + "' wants " + std::to_string(wanted) +
                (wanted == 1 ? " value" : " values") + ", not " + std::to_string(args.size()));
  }
  switch (r.call) {
    case Call::kClock:
      if (!platform::ReadTimeOfDayText(args[0], r.hundredths))
        return fail("clock wants HH:MM:SS.CC");
      return true;
    case Call::kPointer:
      if (!ReadPixel(args[0], 32767, r.x) || !ReadPixel(args[1], 32767, r.y)) {
        return fail("pointer wants X Y, each -1..32767");
      }
      return true;
    default:  // now, wait
      return ReadTime(name, args[0], r.time, error);
  }
}

// Text the writer could have written: printable characters and blanks; bytes from
// 128 up only where `eightBit` (the state's texts, a stop message, a comment).
bool IsText(std::string_view line, bool eightBit) {
  return std::all_of(line.begin(), line.end(), [eightBit](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return c == '\t' || (c >= 0x20 && c < 0x7F) || (eightBit && c >= 0x80);
  });
}

// Built by appending: GCC 12 warns (-Wrestrict, wrongly) about "'" + std::string.
std::string Quoted(std::string_view line) {
  std::string quoted(1, '\'');
  if (line.size() <= kQuotedLength) return quoted.append(line).append(1, '\'');
  return quoted.append(line.substr(0, kQuotedLength)).append("...'");
}

// Reads the line after the header: a reading, the state or the end.
class Reader {
 public:
  explicit Reader(Recording& recording) : recording_(recording) {}

  bool Header(std::string_view line, std::string& error) {
    const auto words = Words(line);
    const std::string expected = HeaderLine();
    if (words.empty() || words[0] != kFormatName) {
      error = "line 1: not a Burger Stand recording (its first line must be '" + expected + "')";
      return false;
    }
    for (int version = kFirstVersion; version <= kFormatVersion; ++version) {
      if (words.size() == 2 && words[1] == std::to_string(version)) {
        recording_.version = version;
        return true;
      }
    }
    error = "line 1: a recording of another version (" + Quoted(line) + "): this program reads '" +
            HeaderLine(kFirstVersion) + "' to '" + expected + "'";
    return false;
  }

  bool Body(int number, std::string_view line, std::string& error) {
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) return true;  // a blank line
    if (line[first] == '#') {
      if (IsText(line, true)) return true;
      error = "line " + std::to_string(number) + ": not text";
      return false;
    }
    std::string why;
    if (!Take(number, line.substr(first), why)) {
      error = "line " + std::to_string(number) + ": " + why;
      return false;
    }
    return true;
  }

  bool Finish(int lines, std::string& error) {
    recording_.lineCount = lines;
    if (recording_.state && !recording_.end) {
      error = "line " + std::to_string(lines + 1) + ": cut short after the state line";
      return false;
    }
    return true;
  }

 private:
  bool Take(int number, std::string_view line, std::string& why) {
    const auto space = line.find_first_of(" \t");
    const std::string_view word = line.substr(0, space);
    const std::string_view rest =
        space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
    if (recording_.end) return why = "nothing may follow the end line", false;
    if (word == "end") return TakeEnd(number, line, rest, why);
    if (recording_.state) return why = "only the end line may follow the state line", false;
    if (word == "state") return TakeState(number, rest, why);
    if (!IsText(line, false)) return why = "not text", false;
    if (word == "start" && recording_.version >= 2) return TakeStart(rest, why);
    if (recording_.version >= 2 && !recording_.startTimeOfDay) {
      return why = "the start line must come before every reading", false;
    }
    if (word == "idlewait" && recording_.version == 1) return TakeIdleWait(rest, why);
    Reading reading;
    if (!ParseReadingLine(line, reading, why)) return why += ": " + Quoted(line), false;
    reading.line = number;
    if (reading.call == Call::kNow && dropNextNow_) {
      dropNextNow_ = false;
      return true;
    }
    recording_.readings.push_back(reading);
    return true;
  }

  // Version 1 read the clock and told the line editor's idle length before each of
  // the editor's waits, in either order; the wait's own line tells how it ended. The
  // length is checked and left out with its reading of the clock, which the game no
  // longer makes.
  bool TakeIdleWait(std::string_view rest, std::string& why) {
    const auto words = Words(rest);
    std::int64_t length = 0;
    if (words.size() != 1) return why = "'idlewait' wants 1 value", false;
    if (!ReadTime("idlewait", words[0], length, why)) return false;
    auto& readings = recording_.readings;
    if (!readings.empty() && readings.back().call == Call::kNow) {
      readings.pop_back();
    } else {
      dropNextNow_ = true;
    }
    return true;
  }

  bool TakeStart(std::string_view rest, std::string& why) {
    const auto words = Words(rest);
    if (recording_.startTimeOfDay || !recording_.readings.empty()) {
      return why = "only one start line, before every reading", false;
    }
    std::int32_t hundredths = 0;
    if (words.size() != 1 || !platform::ReadTimeOfDayText(words[0], hundredths)) {
      return why = "start wants HH:MM:SS.CC", false;
    }
    recording_.startTimeOfDay = hundredths;
    return true;
  }

  bool TakeState(int number, std::string_view json, std::string& why) {
    const auto first = json.find_first_not_of(" \t");
    if (first == std::string_view::npos) return why = "state wants the game state as JSON", false;
    if (!IsText(json, true)) return why = "not text", false;
    recording_.state = std::string(json.substr(first));
    recording_.stateLine = number;
    return true;
  }

  bool TakeEnd(int number, std::string_view line, std::string_view rest, std::string& why) {
    if (!IsText(line, true)) return why = "not text", false;
    const auto words = Words(rest);
    End end;
    if (words.size() == 1 && words[0] == "exit") {
      end.error = false;
    } else if (!words.empty() && words[0] == "error") {
      end.error = true;
      const auto at = rest.find("error") + 5;
      const auto start = rest.find_first_not_of(" \t", at);
      if (start != std::string_view::npos) {
        const auto last = rest.find_last_not_of(" \t");
        end.message = std::string(rest.substr(start, last - start + 1));
      }
    } else {
      return why = "end wants 'exit' or 'error MESSAGE': " + Quoted(line), false;
    }
    recording_.end = std::move(end);
    recording_.endLine = number;
    return true;
  }

  Recording& recording_;
  bool dropNextNow_ = false;  // version 1: an idle length came before its clock reading
};

}  // namespace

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

bool Recordable(const platform::Input& input) {
  if (input.kind == InputKind::kKey) return !input.key.empty() && input.key.size() <= 2;
  if (IsButton(input.kind)) {
    return input.button == platform::kLeftButton || input.button == platform::kRightButton;
  }
  return true;
}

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
      return line;
    }
    default:
      return name + " " + std::to_string(r.time);
  }
}

std::string StateLine(std::string_view stateJson) {
  std::string line = "state ";
  for (const char ch : stateJson) line += ch == '\n' || ch == '\r' ? ' ' : ch;
  return line;
}

std::string EndLine(const End& end) {
  if (!end.error) return "end exit";
  std::string line = "end error";
  if (!end.message.empty()) line += ' ';
  for (const char ch : end.message) {
    const auto c = static_cast<unsigned char>(ch);
    line += c < 0x20 || c == 0x7F ? '?' : ch;
  }
  return line;
}

bool ParseReadingLine(std::string_view line, Reading& reading, std::string& error) {
  reading = Reading{};
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const auto words = Words(line);
  if (words.empty()) return error = "an empty line", false;
  if (!CallNamed(words[0], reading.call)) {
    return error = "unknown line '" + std::string(words[0].substr(0, kQuotedLength)) + "'", false;
  }
  return ReadAnswer(std::vector<std::string_view>(words.begin() + 1, words.end()), reading, error);
}

bool ReadRecording(std::istream& in, Recording& recording, std::string& error) {
  recording = Recording{};
  Reader reader(recording);
  std::string line;
  int number = 0;
  for (;;) {
    // The state line of a full hotspot table is a few tens of kilobytes: a line past
    // the bound is not a recording.
    const platform::LineRead read = platform::ReadBoundedLine(in, line);
    if (read == platform::LineRead::kEnd) break;
    ++number;
    if (read == platform::LineRead::kFailed) {
      error = "line " + std::to_string(number) + ": cannot read the recording";
      return false;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The first line says what the file is, also when it is no text at all.
    if (number == 1 && !reader.Header(line, error)) return false;
    if (read == platform::LineRead::kTooLong) {
      error = "line " + std::to_string(number) + ": too long for a recording";
      return false;
    }
    if (read == platform::LineRead::kCut) {
      error = "line " + std::to_string(number) + ": cut short (the file ends inside it)";
      return false;
    }
    if (number > 1 && !reader.Body(number, line, error)) return false;
  }
  if (number == 0) return error = "the file is empty: not a Burger Stand recording", false;
  return reader.Finish(number, error);
}

}  // namespace recording
