#pragma once

#include "game/entry.h"
#include "platform/machine.h"
#include "recording/recording_machine.h"

// Runs the game on `machine` as RunGameOn does, and records it to `sink`: every
// answer of the machine as it comes, and when the game ends (QUIT, Esc, the window
// closed, a stop) the game's final state and how it ended. What else the machine
// throws (the end of a replay script) passes through and leaves the recording cut
// there. Returns RunGameOn's exit status.
int RunRecordedGame(platform::Machine& machine, recording::LineSink& sink,
                    const StopReport& onStop = {});
