/*
 * Serves toolkit state through a switchable pointer, initially to its own instance.
 */
#include "toolkit/toolkit_run_state.h"

namespace {
ToolkitRunState own;
ToolkitRunState* inPlay = &own;
}  // namespace

ToolkitRunState& ToolkitRun() {
  return *inPlay;
}

// Null restores `own`; any other state must outlive its use here.
void UseToolkitRunState(ToolkitRunState* state) {
  inPlay = state != nullptr ? state : &own;
}
