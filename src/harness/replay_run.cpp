#include "harness/replay_run.h"

#include <optional>
#include <string>

#include "backends/headless/replay_machine.h"
#include "game/entry.h"
#include "recorded_game/recorded_game.h"
#include "recorded_game/state_dump.h"

int RunReplay(std::istream& script, std::ostream& out, std::ostream& err,
              const std::filesystem::path& outputDir, recording::LineSink* record) {
  ReplayMachine machine(script, out, outputDir);
  machine.DescribeStateWith(StateJson);
  // The stop message waits for a key as it does for a player, so the script runs on
  // until a key or its end; either way the run ends as the stop.
  std::optional<std::string> stop;
  std::string end;
  try {
    const auto onStop = [&stop, &err](const FatalError& e) {
      stop = e.what();
      if (!e.detail().empty()) err << "burgerstand-replay: " << e.report() << '\n';
    };
    if (record != nullptr) {
      RunRecordedGame(machine, *record, onStop);
    } else {
      RunGameOn(machine, onStop);
    }
    end = "exit";
  } catch (const ReplayScriptEnded&) {
    end = "script";
  } catch (const ReplayScriptError& e) {
    err << "burgerstand-replay: " << e.what() << '\n';
    return 2;
  }
  return WriteEndLine(stop ? "error " + *stop : end, stop ? 1 : 0, out, err);
}

int WriteEndLine(const std::string& end, int status, std::ostream& out, std::ostream& err) {
  out << "end: " << end << '\n';
  out.flush();
  if (!out) {
    err << "burgerstand-replay: cannot write the end line to standard output\n";
    return 2;
  }
  return status;
}
