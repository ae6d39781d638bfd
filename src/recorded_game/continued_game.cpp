/*
 * Runs the game on a chain of machines: the playback answers from the recording until it runs out,
 * then passes calls to the recorder, which stands on the resumed live machine. The hand-over
 * callback tells both where the game stands before the first live call. A diverging or unreadable
 * recording becomes an outcome instead of an exception.
 */
#include "recorded_game/continued_game.h"

#include <optional>

#include "game/entry.h"
#include "platform/resumed_machine.h"
#include "recorded_game/state_dump.h"
#include "recording/playback_machine.h"
#include "recording/recording_machine.h"

// changed: A game taken away comes back where it stood
Continued RunContinuedGame(platform::Machine& live, recording::RecordingReader& reader,
                           recording::LineSink& sink) {
  PlaybackMachine playback(reader);
  platform::ResumedMachine resumed(live);
  recording::RecordingMachine recorder(resumed, sink, recording::Begins::kAfterPlayback);
  playback.ContinueWith(&recorder, [&resumed, &recorder](const platform::HandOver& where) {
    resumed.GoOnFrom(where);
    recorder.GoOnFrom(where);
  });
  std::optional<std::string> stop;
  Continued result;
  try {
    result.status = RunGameOn(playback, [&stop](const FatalError& e) {
      stop = e.what();
      ReportStopOnStandardError(e);
    });
  } catch (const RecordingDiverges& d) {
    return {Continued::Outcome::kDiverges, 2, d.what()};
  } catch (const RecordingUnreadable& e) {
    return {Continued::Outcome::kUnreadable, 2, e.what()};
  }
  // A game that ended inside the recording ended there, whatever followed.
  if (!playback.HandedOver()) return {Continued::Outcome::kOver, 2, {}};
  // Reached only after a hand-over; `stop` holds a value only if the game stopped on a FatalError.
  recorder.Finish(StateJson(recorder.Facts()), {stop.has_value(), stop.value_or("")});
  return result;
}
