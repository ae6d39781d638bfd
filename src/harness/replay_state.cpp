/*
 * Feeds the headless machine's clock, pointer visibility and tones to StateJsonWith.
 */
#include "backends/headless/replay_machine.h"
#include "recorded_game/state_dump.h"

std::string StateJson(const ReplayMachine& machine) {
  return StateJsonWith(machine.ClockOfDay(), machine.PointerVisible(), machine.TonesSounded());
}
