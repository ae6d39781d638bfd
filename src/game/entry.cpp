/*
 * Runs one game on a given machine and turns the way it ends into an exit status. The machine is
 * set for the whole call, the stop message included, and the guard's destructor clears it even
 * when an exception passes through.
 */
#include "game/entry.h"

#include <cstdio>
#include <optional>

#include "core/program.h"
#include "core/screen_table.h"
#include "game/game_screens.h"
#include "platform/fatal_error.h"
#include "platform/machine_rules.h"

namespace {

// The game runs on `machine` for as long as one lives.
class MachineInUse {
 public:
  explicit MachineInUse(platform::Machine& machine) { platform::SetMachine(&machine); }
  ~MachineInUse() { platform::SetMachine(nullptr); }
  MachineInUse(const MachineInUse&) = delete;
  MachineInUse& operator=(const MachineInUse&) = delete;
};

}  // namespace

void ReportStopOnStandardError(const FatalError& stop) {
  std::fprintf(stderr, "burgerstand: %s\n", stop.report().c_str());
}

int RunGameOn(platform::Machine& machine, const StopReport& onStop) {
  const MachineInUse inUse(machine);
  UseScreenTable(GameScreens());
  // Copied out of the handler, so that the report and the message, which waits for a key, run
  // after the catch has ended.
  std::optional<FatalError> stop;
  try {
    RunGame();
  } catch (const ProgramExit&) {
    return 0;
  } catch (const FatalError& e) {
    stop = e;
  }
  (onStop ? onStop : ReportStopOnStandardError)(*stop);
  try {
    ShowStopMessage(stop->what());
  } catch (const ProgramExit&) {
    // closed while the message showed: the stop stands
  }
  return 1;
}
