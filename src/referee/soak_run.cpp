/*
 * Runs the game repeatedly, with the player supplying script lines on demand through DrivenScript,
 * and judges each run by its status and its last "end:" text. Broken runs are recorded in the
 * player, which stops the loop; the returned Status fails only when a script file cannot be
 * opened.
 */
#include "referee/soak_run.h"

#include <fstream>
#include <memory>
#include <sstream>

#include "backends/headless/driven_script.h"
#include "harness/replay_run.h"

namespace referee {

Status PlaySoak(RandomPlayer& player, const std::string& scriptPrefix) {
  while (player.Failure().empty() && !player.Done()) {
    std::unique_ptr<std::ofstream> script;
    if (!scriptPrefix.empty()) {
      const std::string path = scriptPrefix + std::to_string(player.totals().runs + 1) + ".txt";
      script = std::make_unique<std::ofstream>(path);
      if (!*script) return Failure{"cannot write " + path};
    }
    player.StartRun(script.get());
    DrivenScript lines([&player] { return player.Next(); });
    std::istream in(&lines);
    std::ostringstream out, err;
    const int status = RunReplay(in, out, err);
    const std::string printed = out.str();
    // The last "end:" counts, so earlier output holding the same text does not; without one, the
    // whole output is judged and reported.
    const std::size_t at = printed.rfind("end:");
    std::string end = at == std::string::npos ? printed : printed.substr(at);
    if (!end.empty() && end.back() == '\n') end.pop_back();
    if (status != 0) {
      player.Fail("run: ended with status " + std::to_string(status) + ": " + end + err.str());
    } else if (end != "end: exit" && end != "end: script") {
      player.Fail("run: ended with '" + end + "'");
    } else if (end == "end: script" && player.Failure().empty() && !player.Done()) {
      player.Fail("run: the script ended before the soak did");
    }
  }
  return {};
}

}  // namespace referee
