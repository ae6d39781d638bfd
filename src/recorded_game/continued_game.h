#pragma once

#include <string>

#include "platform/machine.h"
#include "recording/recording_format.h"
#include "recording/recording_machine.h"

// Brings back a game whose recording was cut (the program killed, the machine off):
// plays the recording on at full speed, nothing shown, and hands the game over to the
// player on `live` where the recording ends, on the same screen with the same time
// left; from there it records on into the same recording (`sink`: the file opened to
// go on, the page's store), so it stays one recording of the whole game. A game that
// ended is not played on.
struct Continued {
  enum class Outcome {
    kPlayed,      // handed over and played to its end: `status` is RunGameOn's
    kOver,        // the recording's game had ended: nothing written
    kDiverges,    // the game does not do what the recording did: `why`, nothing written
    kUnreadable,  // a line of the recording cannot be read: `why`, nothing written
  };
  Outcome outcome = Outcome::kPlayed;
  int status = 0;
  std::string why;
};

// `reader` has read the recording's first lines.
Continued RunContinuedGame(platform::Machine& live, recording::RecordingReader& reader,
                           recording::LineSink& sink);
