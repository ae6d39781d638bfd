#pragma once

#include "core/game_state.h"
#include "platform/platform_run_state.h"
#include "toolkit/toolkit_run_state.h"

// Everything that one run of the game changes, in one object: the game's data, the
// toolkit's (hotspots, mouse gateway, caret, font) and the platform's (screen,
// random generator). A second run in the same process (the tests, the harness, the
// soak and the fuzz targets play many) starts from a new object, so nothing one run
// left behind reaches the next, and a member added here is fresh in every run
// without a list to keep. What a layer changes in a run belongs in its part.
struct Run {
  PlatformRunState platform;
  ToolkitRunState toolkit;
  GameState game;
};

// Ends the run in play and makes a new one in its place, every member at its
// start-up value. The game, the toolkit and the platform then work on the new one.
void StartNewRun();

// The run in play.
Run& TheRun();
