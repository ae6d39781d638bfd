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
  const auto blank = s.find_first_of(" \t");
  if (blank == std::string_view::npos) return {s, {}};
  return {s.substr(0, blank), s.substr(blank + 1)};
}

bool ReadInt(std::string_view s, long& out) {
  s = Trim(s);
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && !s.empty();
}

bool ReadSeconds(std::string_view s, double& out) {
  s = Trim(s);
  if (s.empty()) return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out) && out >= 0 &&
         out <= kLongestWaitSeconds;
}

bool ReadPoint(std::string_view args, Command& command) {
  const auto [first, rest] = FirstWord(Trim(args));
  long x = 0, y = 0;
  if (!ReadInt(first, x) || !ReadInt(rest, y)) return false;
  // The pointer cannot leave the screen: it stops at its edges.
  command.x = static_cast<std::int16_t>(std::clamp(x, -1L, 319L));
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
      const auto scan = n <= 10 ? static_cast<std::uint8_t>(kScanF1 + n - 1)
                                : static_cast<std::uint8_t>(kScanF11 + n - 11);
      text = ExtendedKey(scan);
      return true;
    }
  }
  if (name.size() == 1 && name[0] > ' ' && name[0] < 127) {
    text = std::string(name);
    return true;
  }
  return false;
}

}  // namespace

bool ParseCommand(std::string_view line, Command& command, std::string& error) {
  command = Command{};
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const std::string_view trimmed = Trim(line);
  if (trimmed.empty() || trimmed[0] == '#') return true;
  const auto lead = line.find_first_not_of(" \t");
  // Plain variables rather than a structured binding: the lambdas below use them, and
  // not every compiler the project builds with lets a lambda capture a binding.
  const auto split = FirstWord(line.substr(lead));
  const std::string_view word = split.first;
  const std::string_view args = split.second;

  auto fail = [&](const std::string& why) {
    error = why;
    return false;
  };
  auto noArgs = [&](CommandKind kind) {
    if (!Trim(args).empty()) {
      // Built by appending: GCC 12 warns (-Wrestrict, wrongly) about "'" + std::string.
      std::string why(1, '\'');
      why.append(word).append("' takes no argument");
      return fail(why);
    }
    command.kind = kind;
    return true;
  };

  if (word == "clock") {
    std::int32_t hundredths = 0;
    if (!platform::ReadTimeOfDayText(Trim(args), hundredths)) {
      return fail("clock wants HH:MM:SS.CC");
    }
    command.units = hundredths;
    command.kind = CommandKind::kClock;
    return true;
  }
  if (word == "wait") {
    double seconds = 0;
    if (!ReadSeconds(args, seconds))
      return fail("wait wants a number of seconds from 0 up to 10000000");
    command.kind = CommandKind::kWait;
    command.units = std::llround(seconds * kUnitsPerSecond);
    return true;
  }
  if (word == "frames") {
    long n = 0;
    if (!ReadInt(args, n) || n < 0 ||
        n > static_cast<long>(kLongestWaitSeconds) * platform::kFramesPerSecond) {
      return fail("frames wants a whole number of frames from 0 up to 700000000");
    }
    command.kind = CommandKind::kWait;
    command.units = n * kUnitsPerFrame;
    return true;
  }
  if (word == "move" || word == "click" || word == "tap") {
    if (!ReadPoint(args, command)) return fail(std::string(word) + " wants X Y");
    command.kind = word == "move"    ? CommandKind::kMove
                   : word == "click" ? CommandKind::kClick
                                     : CommandKind::kTap;
    return true;
  }
  if (word == "reach") {
    long n = 0;
    if (!ReadInt(args, n) || n < 1 || n > kLongestReach) {
      return fail("reach wants a whole number of screen columns from 1 up to 320");
    }
    command.kind = CommandKind::kReach;
    command.units = n;
    return true;
  }
  if (word == "press") return noArgs(CommandKind::kPress);
  if (word == "release") return noArgs(CommandKind::kRelease);
  if (word == "rpress") return noArgs(CommandKind::kRightPress);
  if (word == "rrelease") return noArgs(CommandKind::kRightRelease);
  if (word == "quit") return noArgs(CommandKind::kQuit);
  if (word == "key") {
    if (!KeyText(Trim(args), command.text))
      return fail("no such key: '" + std::string(Trim(args)) + "'");
    command.kind = CommandKind::kKey;
    return true;
  }
  if (word == "type") {
    command.kind = CommandKind::kType;
    command.text = std::string(args);
    return true;
  }
  if (word == "shot" || word == "state") {
    const std::string_view file = Trim(args);
    if (file.empty()) return fail(std::string(word) + " wants a file name");
    command.kind = word == "shot" ? CommandKind::kShot : CommandKind::kState;
    command.text = std::string(file);
    return true;
  }
  return fail("unknown command '" + std::string(word) + "'");
}
