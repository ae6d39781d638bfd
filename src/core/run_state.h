#pragma once

// Everything that one run of the game changes and that outlives it in the process:
// a second run (the tests and the harness play many in one process) must not see
// what the first left behind. ResetRunState() sets each back to its start-up value;
// run_state.cpp lists them all. Every new global that a run changes must be added
// there, with its reset.
void ResetRunState();
