#pragma once

#include "referee/scripted_machine.h"

// Once per process, before any benchmark: the game's folder as the current
// directory, the font, and the caret cut off the screen as start-up cuts it.
void PrepareGameFiles();

// The game state as a new game starts it, an empty screen and no hotspots.
void FreshGame();
