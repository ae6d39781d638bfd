// Any text as a replay script: every line is read by ParseCommand, and the whole text
// is then played as a script through the real game. A run may only end in one of
// the defined ways: the script ran out or said quit, the game ended (QUIT, Esc), the
// game stopped with one of its own messages, or a script line was refused.
//
// Runs are kept short: a text whose waits add up to more than a minute of virtual
// time is only parsed. Screen shots and state files go to /dev/null, so that a
// script cannot write files anywhere.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "harness/replay_run.h"
#include "toolkit/platform/headless/replay_script.h"

namespace {

constexpr std::int64_t kLongestRun = 60 * kUnitsPerSecond;
constexpr std::int64_t kClickUnits = 4 * kUnitsPerFrame;

// What a command read without complaint may hold.
void CheckCommand(const Command& c) {
  switch (c.kind) {
    case CommandKind::kWait:
      if (c.units < 0 || c.units > 10'000'000LL * kUnitsPerSecond) __builtin_trap();
      break;
    case CommandKind::kClock:
      if (c.units < 0 || c.units >= 24LL * 60 * 60 * 100) __builtin_trap();
      break;
    case CommandKind::kMove:
    case CommandKind::kClick:
      if (c.x < -1 || c.x > 319 || c.y < -1 || c.y > 199) __builtin_trap();
      break;
    case CommandKind::kKey:
      // One printable character, a control key, or code 0 and a scan code.
      if (c.text.empty() || c.text.size() > 2 || (c.text.size() == 2 && c.text[0] != '\0')) {
        __builtin_trap();
      }
      break;
    case CommandKind::kShot:
    case CommandKind::kState:
      if (c.text.empty()) __builtin_trap();
      break;
    default:
      break;
  }
}

bool EndsWith(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (chdir(BURGERSTAND_ASSETS) != 0) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string script;
  std::int64_t runTime = 0;
  std::size_t start = 0;
  while (start < input.size()) {
    std::size_t end = input.find('\n', start);
    if (end == std::string_view::npos) end = input.size();
    const std::string_view line = input.substr(start, end - start);
    start = end + 1;

    Command command;
    std::string error;
    const bool read = ParseCommand(line, command, error);
    if (!read && error.empty()) __builtin_trap();  // a refusal always says why
    if (read) CheckCommand(command);
    if (read && command.kind == CommandKind::kWait) runTime += command.units;
    if (read && command.kind == CommandKind::kClick) runTime += kClickUnits;
    if (runTime > kLongestRun) return 0;

    if (read && command.kind == CommandKind::kShot) {
      script += "shot /dev/null\n";
    } else if (read && command.kind == CommandKind::kState && command.text != "-") {
      script += "state /dev/null\n";
    } else {
      script.append(line);
      script += '\n';
    }
  }

  std::istringstream in(script);
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunReplay(in, out, err);
  const std::string printed = out.str();
  switch (status) {
    case 0:
      if (!EndsWith(printed, "end: script\n") && !EndsWith(printed, "end: exit\n"))
        __builtin_trap();
      break;
    case 1:
      if (printed.rfind("end: error ") == std::string::npos || !EndsWith(printed, "\n")) {
        __builtin_trap();
      }
      break;
    case 2:
      if (err.str().empty()) __builtin_trap();
      break;
    default:
      __builtin_trap();
  }
  return 0;
}
