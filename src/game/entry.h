#pragma once

#include <functional>
#include <string>

#include "platform/fatal_error.h"
#include "platform/machine.h"

// The one entry of the game for every machine (the window, the page, the harness):
// start-up, then the screen loop until the game ends. A stop (the game's
// FatalError) is first told to `onStop`, then shown to the player with "Hit any key
// to return to system" until a key is pressed. Returns the exit status: 0 when the
// game ended on purpose (Esc, QUIT, the window closed), 1 after a stop. What else a
// machine throws (the end of a replay script) passes through, after the game has let
// go of the machine.
using StopReport = std::function<void(const FatalError& stop)>;

int RunGameOn(platform::Machine& machine, const StopReport& onStop = {});

// The default report of a stop: "burgerstand: MESSAGE: DETAIL" on standard error.
void ReportStopOnStandardError(const FatalError& stop);
