#pragma once

// What the replay fuzz targets share: the game's files read from the artwork's folder, a
// fuzzer's text made into a short script that writes no file, and the check of how a
// run ended. Included by one file of each target.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "backends/headless/replay_script.h"
#include "platform/machine.h"
#include "toolkit/game_file.h"

// The game reads its files from the artwork's folder; the current folder stays the
// fuzzer's, for its logs, corpora and crash files.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetGameFolder(BURGERSTAND_ASSETS);
  return 0;
}

namespace fuzz_script {

constexpr std::int64_t kLongestRun = 60 * kUnitsPerSecond;
constexpr std::int64_t kClickUnits = 4 * kUnitsPerFrame;

// What a command read without complaint may hold.
inline void CheckCommand(const Command& c) {
  switch (c.kind) {
    case CommandKind::kWait:
      if (c.units < 0 || c.units > 10'000'000LL * kUnitsPerSecond) __builtin_trap();
      break;
    case CommandKind::kClock:
      if (c.units < 0 || c.units >= platform::kHundredthsPerDay) __builtin_trap();
      break;
    case CommandKind::kMove:
    case CommandKind::kClick:
    case CommandKind::kTap:
      if (c.x < -1 || c.x > 319 || c.y < -1 || c.y > 199) __builtin_trap();
      break;
    case CommandKind::kReach:
      if (c.units < 1 || c.units > 320) __builtin_trap();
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

inline bool EndsWith(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Reads every line of `input` with ParseCommand and writes the script to play into
// `script`: screen shots and state files go to /dev/null, so that a script cannot
// write files anywhere (`state -` stays). False when the waits add up to more than a
// minute of virtual time: such a text is only parsed. `stateLines` counts the
// `state -` lines.
inline bool PlayableScript(std::string_view input, std::string& script, int& stateLines) {
  std::int64_t runTime = 0;
  std::size_t start = 0;
  stateLines = 0;
  while (start < input.size()) {
    std::size_t end = input.find('\n', start);
    if (end == std::string_view::npos) end = input.size();
    const std::string_view line = input.substr(start, end - start);
    start = end + 1;

    const Result<Command> parsed = ParseCommand(line);
    const bool read = static_cast<bool>(parsed);
    if (!read && parsed.Why().empty()) __builtin_trap();  // a refusal always says why
    const Command command = read ? *parsed : Command{};
    if (read) CheckCommand(command);
    if (read && command.kind == CommandKind::kWait) runTime += command.units;
    if (read && (command.kind == CommandKind::kClick || command.kind == CommandKind::kTap)) {
      runTime += kClickUnits;
    }
    if (runTime > kLongestRun) return false;

    if (read && command.kind == CommandKind::kShot) {
      script += "shot /dev/null\n";
    } else if (read && command.kind == CommandKind::kState && command.text != "-") {
      script += "state /dev/null\n";
    } else {
      if (read && command.kind == CommandKind::kState) ++stateLines;
      script.append(line);
      script += '\n';
    }
  }
  return true;
}

// A run may only end in one of the defined ways, its end line matching its status:
// the script ran out or said quit, or the game ended (0); the game stopped with one
// of its own messages (1); a script line was refused, with a message (2).
inline void CheckEnd(int status, const std::string& printed, const std::string& err) {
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
      if (err.empty()) __builtin_trap();
      break;
    default:
      __builtin_trap();
  }
}

}  // namespace fuzz_script
