// Any text as a replay script: every line is read by ParseCommand, and the whole text
// is then played as a script through the real game. A run may only end in one of
// the defined ways: the script ran out or said quit, the game ended (QUIT, Esc), the
// game stopped with one of its own messages, or a script line was refused.
//
// Runs are kept short: a text whose waits add up to more than a minute of virtual
// time is only parsed. Screen shots and state files go to /dev/null, so that a
// script cannot write files anywhere.

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "harness/replay_run.h"
#include "script_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string script;
  int stateLines = 0;
  if (!fuzz_script::PlayableScript(input, script, stateLines)) return 0;

  std::istringstream in(script);
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunReplay(in, out, err);
  fuzz_script::CheckEnd(status, out.str(), err.str());
  return 0;
}
