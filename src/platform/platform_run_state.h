#pragma once

#include <cstdint>

#include "platform/in_play.h"
#include "platform/random.h"
#include "platform/screen.h"

// What the platform's services change as a game runs: the screen and the random
// generator. It is a member of the run object (core/run.h), made afresh for each
// run; the services reach it through the run in play.
struct PlatformRunState {
  ScreenPixels screen{};
  std::uint32_t random = kRandomStart;
};

// The state of the run in play (platform/in_play.h).
inline PlatformRunState& PlatformRun() {
  return InPlay<PlatformRunState>::Get();
}
