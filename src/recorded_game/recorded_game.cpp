/*
 * Puts a recorder between the game and the machine, notes a fatal stop's message while still
 * reporting it, and closes the recording with the final state and that message.
 */
#include "recorded_game/recorded_game.h"

#include <optional>
#include <string>

#include "recorded_game/state_dump.h"

int RunRecordedGame(platform::Machine& machine, recording::LineSink& sink,
                    const StopReport& onStop) {
  recording::RecordingMachine recorder(machine, sink);
  std::optional<std::string> stop;
  const int status = RunGameOn(recorder, [&stop, &onStop](const FatalError& e) {
    stop = e.what();
    (onStop ? onStop : ReportStopOnStandardError)(e);
  });
  recorder.Finish(StateJson(recorder.Facts()), {stop.has_value(), stop.value_or("")});
  return status;
}
