#pragma once

#include "platform/in_play.h"
#include "platform/screen.h"
#include "toolkit/buttons.h"
#include "toolkit/font_text.h"
#include "toolkit/game_file_cache.h"
#include "toolkit/line_editor.h"
#include "toolkit/mouse.h"

// What the toolkit changes as a game runs: the hotspot table, the mouse gateway's
// registers and counter, the caret, the font and the game's files as read. A member of the run
// object (core/run.h), made afresh for each run; the toolkit reaches it through the run in play.
struct ToolkitRunState {
  HotspotTable hotspots;
  MouseState mouse;
  BlockBuffer caret = BlockBuffer(kCaretBytes, 0);
  BitmapFont font{};
  bool fontLoaded = false;  // whether `font` came whole from the font file
  GameFileCache files;      // the game's files as last read
};

// The state of the run in play (platform/in_play.h).
inline ToolkitRunState& ToolkitRun() {
  return InPlay<ToolkitRunState>::Get();
}
