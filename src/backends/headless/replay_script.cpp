/*
 * Turns one line of script text into a Command, or into a Failure with the reason. ParseCommand
 * drops the line end, passes over blank lines and comments, splits off the first word and picks a
 * reader by it. The reader gets the rest of the line with its blanks and trims it itself, which
 * lets `type` keep the blanks that the others ignore. Nothing is remembered from line to line, and
 * Command::line stays 0 here.
 */
#include "backends/headless/replay_script.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <utility>

#include "platform/services.h"
#include "platform/time_of_day_text.h"

namespace {

constexpr double kLongestWaitSeconds = 1e7;  // more than a hundred days
constexpr long kLongestReach = 320;          // the screen's width

std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// Splits off the first word; the rest keeps its blanks after the one that follows.
std::pair<std::string_view, std::string_view> FirstWord(std::string_view s) {
  // Expects the leading blanks gone, or the word comes out empty. Only one blank is eaten: "type
  // hi" gives "type" and " hi".
  const auto blank = s.find_first_of(" \t");
  if (blank == std::string_view::npos) return {s, {}};
  return {s.substr(0, blank), s.substr(blank + 1)};
}

bool ReadInt(std::string_view s, long& out) {
  s = Trim(s);
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The number must fill the whole text: "12x" stops at the x and fails, as does a number too
  // large for a long. `out` may have been written even so.
  return ec == std::errc() && end == s.data() + s.size() && !s.empty();
}

bool ReadSeconds(std::string_view s, double& out) {
  s = Trim(s);
  if (s.empty()) return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // from_chars also reads "inf" and "nan", which isfinite turns away.
  return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out) && out >= 0 &&
         out <= kLongestWaitSeconds;
}

bool ReadPoint(std::string_view args, Command& command) {
  const auto [first, rest] = FirstWord(Trim(args));
  long x = 0, y = 0;
  // Anything after Y fails too, since "20 30" is not one number. Both are read before the command
  // is touched.
  if (!ReadInt(first, x) || !ReadInt(rest, y)) return false;
  // The pointer cannot leave the screen: it stops at its edges.
  command.x = static_cast<std::int16_t>(std::clamp(x, -1L, 319L));
  // Clamped before the narrowing cast, as 70000 would not fit in 16 bits; here it becomes 199, and
  // -5 becomes -1.
  command.y = static_cast<std::int16_t>(std::clamp(y, -1L, 199L));
  return true;
}

bool KeyText(std::string_view name, std::string& text) {
  static const std::array<std::pair<std::string_view, std::string_view>, 5> kPlain = {
      {{"esc", "\x1b"}, {"enter", "\r"}, {"tab", "\t"}, {"backspace", "\b"}, {"space", " "}}};
  static const std::array<std::pair<std::string_view, std::uint8_t>, 7> kExtended = {
      {{"left", kScanLeft},
       {"right", kScanRight},
       {"up", kScanUp},
       {"down", kScanDown},
       {"home", kScanHome},
       {"end", kScanEnd},
       {"delete", kScanDelete}}};
  for (const auto& [key, value] : kPlain) {
    if (name == key) return text = std::string(value), true;
  }
  for (const auto& [key, scan] : kExtended) {
    if (name == key) return text = ExtendedKey(scan), true;
  }
  if (name.size() >= 2 && name[0] == 'f') {
    long n = 0;
    if (ReadInt(name.substr(1), n) && n >= 1 && n <= 12) {
      // F11 and F12 are counted from a base of their own: f10 gives kScanF1 + 9, f12 gives
      // kScanF11 + 1.
      const auto scan = n <= 10 ? static_cast<std::uint8_t>(kScanF1 + n - 1)
                                : static_cast<std::uint8_t>(kScanF11 + n - 11);
      text = ExtendedKey(scan);
      return true;
    }
  }
  // Printable ASCII from '!' to '~'. A blank cannot get here, because ReadKey trims the name; it
  // is called "space" instead.
  if (name.size() == 1 && name[0] > ' ' && name[0] < 127) {
    text = std::string(name);
    return true;
  }
  return false;
}

Command Of(CommandKind kind) {
  Command command;
  command.kind = kind;
  return command;
}

Result<Command> ReadClock(std::string_view args) {
  std::int32_t hundredths = 0;
  if (!platform::ReadTimeOfDayText(Trim(args), hundredths)) {
    return Failure{"clock wants HH:MM:SS.CC"};
  }
  Command command = Of(CommandKind::kClock);
  command.units = hundredths;
  return command;
}

Result<Command> ReadWait(std::string_view args) {
  double seconds = 0;
  if (!ReadSeconds(args, seconds)) {
    return Failure{"wait wants a number of seconds from 0 up to 10000000"};
  }
  Command command = Of(CommandKind::kWait);
  // Rounded, since a decimal fraction is seldom exact in binary and truncation could lose a unit.
  // 2.5 gives 175000; the longest wait gives 7e11, which needs the 64 bits.
  command.units = std::llround(seconds * kUnitsPerSecond);
  return command;
}

Result<Command> ReadFrames(std::string_view args) {
  long n = 0;
  if (!ReadInt(args, n) || n < 0 ||
      n > static_cast<long>(kLongestWaitSeconds) * platform::kFramesPerSecond) {
    return Failure{"frames wants a whole number of frames from 0 up to 700000000"};
  }
  // Frames have no kind of their own: 3 frames become a wait of 3000 units.
  Command command = Of(CommandKind::kWait);
  command.units = n * kUnitsPerFrame;
  return command;
}

// move, click or tap, at a point of the screen.
Result<Command> ReadAtAPoint(std::string_view word, std::string_view args) {
  // Any word but the first two counts as a tap, so the caller must pass only these three.
  Command command = Of(word == "move"    ? CommandKind::kMove
                       : word == "click" ? CommandKind::kClick
                                         : CommandKind::kTap);
  if (!ReadPoint(args, command)) return Failure{std::string(word) + " wants X Y"};
  return command;
}

Result<Command> ReadReach(std::string_view args) {
  long n = 0;
  if (!ReadInt(args, n) || n < 1 || n > kLongestReach) {
    return Failure{"reach wants a whole number of screen columns from 1 up to 320"};
  }
  Command command = Of(CommandKind::kReach);
  command.units = n;
  return command;
}

Result<Command> ReadKey(std::string_view args) {
  Command command = Of(CommandKind::kKey);
  if (!KeyText(Trim(args), command.text)) {
    return Failure{"no such key: '" + std::string(Trim(args)) + "'"};
  }
  return command;
}

// shot or state, into a file.
Result<Command> ReadToAFile(std::string_view word, std::string_view args) {
  // Only the ends are trimmed, so a file name may hold blanks inside.
  const std::string_view file = Trim(args);
  if (file.empty()) return Failure{std::string(word) + " wants a file name"};
  Command command = Of(word == "shot" ? CommandKind::kShot : CommandKind::kState);
  command.text = std::string(file);
  return command;
}

// The commands that take no argument.
constexpr std::array<std::pair<std::string_view, CommandKind>, 5> kWithoutArguments = {{
    {"press", CommandKind::kPress},
    {"release", CommandKind::kRelease},
    {"rpress", CommandKind::kRightPress},
    {"rrelease", CommandKind::kRightRelease},
    {"quit", CommandKind::kQuit},
}};

Result<Command> ReadWithoutArguments(std::string_view word, std::string_view args,
                                     CommandKind kind) {
  if (!Trim(args).empty()) {
    // Built by appending: GCC 12 warns (-Wrestrict, wrongly) about "'" + std::string.
    std::string why(1, '\'');
    why.append(word).append("' takes no argument");
    return Failure{std::move(why)};
  }
  return Of(kind);
}

}  // namespace

Result<Command> ParseCommand(std::string_view line) {
  // Must go before the split, or the text of `type` would end in the carriage return.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const std::string_view trimmed = Trim(line);
  if (trimmed.empty() || trimmed[0] == '#') return Command{};
  // Split from `line`, not `trimmed`, so that blanks at the end survive for `type`. The search
  // finds something, as the line is known not to be blank.
  const auto [word, args] = FirstWord(line.substr(line.find_first_not_of(" \t")));
  for (const auto& [name, kind] : kWithoutArguments) {
    if (word == name) return ReadWithoutArguments(word, args, kind);
  }
  if (word == "clock") return ReadClock(args);
  if (word == "wait") return ReadWait(args);
  if (word == "frames") return ReadFrames(args);
  if (word == "move" || word == "click" || word == "tap") return ReadAtAPoint(word, args);
  if (word == "reach") return ReadReach(args);
  if (word == "key") return ReadKey(args);
  // The one argument taken as it stands: trailing blanks count, and a bare `type` gives an empty
  // text, not a failure.
  if (word == "type") {
    Command command = Of(CommandKind::kType);
    command.text = std::string(args);
    return command;
  }
  if (word == "shot" || word == "state") return ReadToAFile(word, args);
  return Failure{"unknown command '" + std::string(word) + "'"};
}
