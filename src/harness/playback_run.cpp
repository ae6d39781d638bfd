/*
 * Plays a recording back through the game and decides the end line and status from how that goes.
 * The game runs on the playback machine, which can hand over to a script's machine when the
 * recording stops. If the game ends while still on the recording, Verdict compares that end with
 * the recorded one; otherwise the script's game is judged by its own end. The other endings arrive
 * as exceptions and are sorted in the handlers.
 */
#include "harness/playback_run.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "backends/headless/replay_machine.h"
#include "game/entry.h"
#include "harness/replay_run.h"
#include "harness/state_difference.h"
#include "recorded_game/state_dump.h"
#include "recording/playback_machine.h"

namespace {

std::string EndText(const std::optional<std::string>& stop) {
  return stop ? "error " + *stop : "exit";
}

// The game has ended on the playback: how the run ends. Sets `status` to 1 for a
// stop or a divergence.
std::string Verdict(PlaybackMachine& playback, const std::optional<std::string>& stop,
                    int& status) {
  // The status the game earned by itself; diverges overrides it with 1. The checks run from
  // readings left over, to the final state, to the way the game ended, and the first difference
  // found is the one reported.
  status = stop ? 1 : 0;
  const auto diverges = [&status](const std::string& what) {
    status = 1;
    return "error recording diverges: " + what;
  };
  if (const recording::Reading* next = playback.Ahead()) {
    return diverges("line " + std::to_string(next->line) +
                    ": the game has ended, the recording goes on");
  }
  const recording::Closing& closing = playback.Ending();
  if (closing.state) {
    // Checked before the comparison, so that text that is not JSON counts as an unreadable
    // recording, which the caller answers with status 2, and not as a divergence.
    if (!nlohmann::json::accept(closing.state->begin(), closing.state->end())) {
      throw RecordingUnreadable{"line " + std::to_string(closing.stateLine) +
                                ": the state is not JSON"};
    }
    const auto field = FirstStateDifference(*closing.state, StateJson(playback.FactsAsRecorded()));
    // Two levels to test: a difference is reported only when the result is there and itself holds
    // a text.
    if (field && *field) return diverges(**field);
  }
  if (closing.end) {
    const recording::End& end = *closing.end;
    const std::string recorded = end.error ? "error " + end.message : "exit";
    // Both sides are put in the same wording first, so a game that stopped with "X" gives "error
    // X" and differs from a recorded "exit" as well as from a stop with another message.
    if (recorded != EndText(stop)) {
      return diverges("line " + std::to_string(closing.endLine) + ": the game ends with '" +
                      EndText(stop) + "', the recording with '" + recorded + "'");
    }
  }
  return EndText(stop);
}

}  // namespace

int RunPlayback(recording::RecordingReader& reader, const std::string& name, std::istream* script,
                std::ostream& out, std::ostream& err, const std::filesystem::path& outputDir) {
  PlaybackMachine playback(reader);
  std::optional<ReplayMachine> after;
  if (script != nullptr) {
    after.emplace(*script, out, outputDir);
    after->DescribeStateWith(StateJson);
    // The callback tells the script's machine where the game stands at the moment it takes over.
    playback.ContinueWith(
        &*after, [&after](const platform::HandOver& where) { after->ContinueFrom(where); });
  }
  std::optional<std::string> stop;
  std::string end;
  int status = 0;
  try {
    RunGameOn(playback, [&stop](const FatalError& e) { stop = e.what(); });
    // After a handover the recording has no say in the end, so Verdict is skipped and the stop
    // alone sets the status.
    end = playback.HandedOver() ? EndText(stop) : Verdict(playback, stop, status);
    if (playback.HandedOver()) status = stop ? 1 : 0;
    if (after && !playback.HandedOver()) {
      // The script shows the end as the recording tells it.
      platform::HandOver where = playback.Where();
      where.facts = playback.FactsAsRecorded();
      // The game ended before the script got its turn, so the script's machine is given the final
      // place and facts here and then runs its commands on them.
      after->ContinueFrom(where);
      after->FinishScript();
    }
  } catch (const ReplayScriptEnded&) {
    end = "script";
    status = 0;
  } catch (const RecordingRanOut&) {
    end = "script";
    status = 0;
  } catch (const RecordingDiverges& d) {
    end = "error recording diverges: " + std::string(d.what());
    status = 1;
  } catch (const ReplayScriptError& e) {
    err << "burgerstand-replay: " << e.what() << '\n';
    return 2;
  } catch (const RecordingUnreadable& e) {
    err << "burgerstand-replay: " << name << ": " << e.what() << '\n';
    return 2;
  }
  return WriteEndLine(end, status, out, err);
}
