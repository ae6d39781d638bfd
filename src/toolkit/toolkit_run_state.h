#pragma once

#include "platform/screen.h"
#include "toolkit/buttons.h"
#include "toolkit/font_text.h"
#include "toolkit/line_editor.h"
#include "toolkit/mouse.h"

// What the toolkit changes as a game runs: the hotspot table, the mouse gateway's
// registers and counter, the caret and the font. A member of the run object
// (core/run.h), made afresh for each run; the toolkit reaches it through the run in
// play.
struct ToolkitRunState {
  HotspotTable hotspots;
  MouseState mouse;
  BlockBuffer caret = BlockBuffer(kCaretBytes, 0);
  BitmapFont font{};
  bool fontLoaded = false;  // whether `font` came whole from the font file
};

// The state of the run in play; without one (a unit test of the toolkit alone, a
// fuzz target), the toolkit's own.
ToolkitRunState& ToolkitRun();

// Makes `state` the one the toolkit changes; nullptr gives it back its own.
void UseToolkitRunState(ToolkitRunState* state);
