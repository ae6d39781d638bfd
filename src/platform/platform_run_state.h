#pragma once

#include <cstdint>

#include "platform/random.h"
#include "platform/screen.h"

// What the platform's services change as a game runs: the screen and the random
// generator. It is a member of the run object (core/run.h), made afresh for each
// run; the services reach it through the run in play.
struct PlatformRunState {
  ScreenPixels screen{};
  std::uint32_t random = kRandomStart;
};

// The state of the run in play; without one (a unit test of the services alone, a
// fuzz target), the platform's own.
PlatformRunState& PlatformRun();

// Makes `state` the one the services change; nullptr gives them back their own.
void UsePlatformRunState(PlatformRunState* state);
