#include "core/screen_loop.h"

#include <string>

#include "core/game_state.h"
#include "core/screen_table.h"
#include "platform/services.h"
#include "toolkit/buttons.h"
#include "toolkit/hotspot_hit.h"
#include "toolkit/mouse.h"

namespace {

constexpr int kClickToneHz = 8000;
constexpr int kClickToneTicks = 1;

// The hotspot the press lands on, 0 for none: the first registered that strictly
// contains the pointer, or the one a finger's press reaches (toolkit/hotspot_hit.h),
// the pointer then taken to the pixel where the press counts.
int HitHotspot() {
  const HotspotHit hit = HitAt(Hotspots(), game.pointerX, game.pointerY, TheMouseState().reach);
  game.pointerX = hit.x;
  game.pointerY = hit.y;
  return hit.index;
}

// Reads the mouse: the buttons by the press rule, and the pointer's pixel.
void ReadTheMouse() {
  ReadMousePosition();
  const MouseRegisters& mouse = TheMouse();
  game.pointerX = static_cast<std::int16_t>((mouse.cx >> 1) - 1);  // halved, rounded down
  game.pointerY = static_cast<std::int16_t>(mouse.dx - 1);
}

}  // namespace

bool ScreenLoopPass() {
  if (PendingKey() == std::string(1, kKeyEsc)) ExitProgram();

  ReadTheMouse();

  const bool nothingHeld = game.clickLatch == 0 && TheMouseState().left == 0;
  // With the store closed, the button up and the last press let go, the rest of this
  // pass and every pass after it change nothing until input comes: the loop may sleep.
  // changed: A game with nothing to do sleeps until input
  if (game.storeOpen == 0 && nothingHeld) {
    if (WaitRetraceThenInput()) {
      // changed: Input that wakes the game is answered at the frame it is read
      // The mouse first, so that the pointer's registers stand where the passes slept
      // through would have left them, also when an Esc ends the game here.
      ReadTheMouse();
      if (PendingKey() == std::string(1, kKeyEsc)) ExitProgram();
    }
  } else if (game.storeOpen == 1 && nothingHeld) {
    // The open store's passes change nothing, input aside, until the timer bar grows or
    // the time runs out: the frames before that may pass in one wait.
    // changed: The open store sleeps through frames that change nothing
    WaitRetraceStill(TheScreenTable().storeStandsStill());
  } else {
    WaitRetrace();
  }

  if (game.clickLatch == 1 && TheMouseState().left == 0) game.clickLatch = 0;
  if (game.clickLatch == 0 && TheMouseState().left == -1) {
    game.clickLatch = 1;
    if (const int hit = HitHotspot(); hit != 0) {
      HideMousePointer();
      game.clickedLabel = Hotspots().entry[hit].label;
      Tone(kClickToneHz, kClickToneTicks);
      DispatchClick();
      return true;
    }
  }

  if (game.storeOpen == 1) return TheScreenTable().storePass();
  return false;
}

void ScreenLoop() {
  for (;;) {
    ShowMousePointer();
    while (!ScreenLoopPass()) {
    }
  }
}

void DispatchClick() {
  const std::string& label = game.clickedLabel;
  for (const ClickAction& action : TheScreenTable().clicks) {
    if (action.matches(label)) return action.act();
  }
}
