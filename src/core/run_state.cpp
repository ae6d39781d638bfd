#include "core/run_state.h"

#include "core/game_state.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "store/timer_bar.h"
#include "toolkit/buttons.h"
#include "toolkit/font_text.h"
#include "toolkit/game_file_cache.h"
#include "toolkit/line_editor.h"
#include "toolkit/mouse.h"

// The run-wide globals, each with its reset. A global added anywhere in the game
// that a run changes belongs on this list.
//
//   game                     core/game_state.cpp     all of the game's data
//   the hotspot table        toolkit/buttons.cpp     count and entries
//   the mouse registers      toolkit/mouse.cpp       function, bx, cx, dx
//   mouseLeft, mouseRight    toolkit/mouse.cpp       the last call's buttons
//   the pointer counter      toolkit/mouse.cpp       hidden (-1) after a reset
//   the gateway's readiness  toolkit/mouse.cpp       set up by the first call
//   the random state         platform/random.cpp
//   the caret                toolkit/line_editor.cpp cut off the screen at start-up
//   the font, whether read   toolkit/font_text.cpp   read at start-up
//   the screen               platform/screen.cpp
//   the timer bar drawn last store/timer_bar.cpp      width and the screen's write count
//   the game's files kept    toolkit/game_file_cache.cpp  bytes and stamps
//
// Not reset here: the machine (platform/machine_rules.cpp). The entry point
// sets it before the run, which needs it from the first call on, and clears it after
// (RunReplay does).
void ResetRunState() {
  game = GameState{};
  Hotspots() = HotspotTable{};
  ResetMouse();  // registers, buttons, counter and readiness
  ResetRandom();
  Caret().assign(Caret().size(), 0);
  UnloadFont();
  ClearScreen();
  ForgetTimerBar();
  GameFiles().Reset();
}
