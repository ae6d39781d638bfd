// Any text fed to the replay harness the way a driving program feeds its standard
// input: one line at a time, each handed over only when the game asks for the next
// (RunReplay on a DrivenScript). Every line the run prints before its end line is a
// `state -` dump and must be one JSON object with the game's keys; there are no more
// of them than `state -` lines; and the end line must match the exit status.
//
// Runs are kept short and write no file, as in the replay script target.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>

#include "backends/headless/driven_script.h"
#include "harness/replay_run.h"
#include "script_input.h"

namespace {

// A state dump: one JSON object on one line, with a few of the keys every dump has.
void CheckStateLine(const std::string& line) {
  const nlohmann::json state = nlohmann::json::parse(line, nullptr, false);
  if (state.is_discarded() || !state.is_object()) __builtin_trap();
  for (const char* key : {"bankBalance", "currentDay", "Ingredient", "MenuItem", "clock"}) {
    if (!state.contains(key)) __builtin_trap();
  }
  if (!state["bankBalance"].is_number() || !state["clock"].is_number()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string script;
  int stateLines = 0;
  if (!fuzz_script::PlayableScript(input, script, stateLines)) return 0;

  std::istringstream lines(script);
  DrivenScript feed([&lines]() -> std::string {
    std::string line;
    if (!std::getline(lines, line)) return {};
    return line + '\n';
  });
  std::istream in(&feed);
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunReplay(in, out, err);
  const std::string printed = out.str();
  fuzz_script::CheckEnd(status, printed, err.str());

  // Each printed line but the end line is a state dump.
  std::istringstream printedLines(printed);
  std::string line;
  int dumps = 0;
  bool ended = false;
  while (std::getline(printedLines, line)) {
    if (ended) __builtin_trap();  // nothing follows the end line
    if (line.rfind("end: ", 0) == 0) {
      ended = true;
      continue;
    }
    CheckStateLine(line);
    ++dumps;
  }
  if (dumps > stateLines) __builtin_trap();
  if (ended != (status != 2)) __builtin_trap();  // an end line exactly when the run ended
  return 0;
}
