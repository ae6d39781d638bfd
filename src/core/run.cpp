#include "core/run.h"

#include <new>

#include "platform/screen.h"

namespace {

// The run object lives in one place for the whole process, so that `game` and the
// layers' views of it stay valid from one run to the next; each run makes it anew
// there.
alignas(Run) unsigned char place[sizeof(Run)];

Run* MakeRun() {
  Run* run = new (place) Run;
  InPlay<PlatformRunState>::Use(&run->platform);
  InPlay<ToolkitRunState>::Use(&run->toolkit);
  return run;
}

Run* const inPlay = MakeRun();

}  // namespace

GameState& game = inPlay->game;

Run& TheRun() {
  return *inPlay;
}

void StartNewRun() {
  inPlay->~Run();
  MakeRun();
  // A new screen: what was drawn on the one before is not on it.
  CountScreenWrite();
}
