/*
 * Hands out the state in play, the built-in one until another is set.
 */
#include "platform/platform_run_state.h"

namespace {
PlatformRunState own;
PlatformRunState* inPlay = &own;
}  // namespace

PlatformRunState& PlatformRun() {
  return *inPlay;
}

void UsePlatformRunState(PlatformRunState* state) {
  inPlay = state != nullptr ? state : &own;
}
