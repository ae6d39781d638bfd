/*
 * Sets up shared globals for the benchmarks; FreshGame loads no files, so the font and caret come
 * from PrepareGameFiles.
 */
#include "bench_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "core/game_state.h"
#include "platform/screen.h"
#include "toolkit/buttons.h"
#include "toolkit/font_text.h"
#include "toolkit/image_file.h"
#include "toolkit/line_editor.h"

void PrepareGameFiles() {
  if (chdir(BURGERSTAND_ASSETS) != 0) {
    std::perror("burgerstand_bench: cannot change to " BURGERSTAND_ASSETS);
    std::exit(1);
  }
  LoadFont();
  ClearScreen();
  DrawImage("CURSOR.img", 0, 0, 100, 0);
  // Both corners count: 0..5 by 0..7 gives 6 x 8 pixels, copied before the clear wipes them.
  CopyBlock(0, 0, 5, 7, Caret());
  ClearScreen();
}

void FreshGame() {
  // Must come before InitGameState, whose starting values it would otherwise wipe.
  game = GameState{};
  InitGameState();
  ResetHotspots();
  ClearScreen();
}
