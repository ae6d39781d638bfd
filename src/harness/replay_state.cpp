#include "harness/state_dump.h"
#include "toolkit/platform/headless/replay_machine.h"

std::string StateJson(const ReplayMachine& machine) {
  return StateJsonWith(machine.ClockOfDay(), machine.PointerVisible(), machine.TonesSounded());
}
