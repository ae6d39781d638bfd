#pragma once

#include "core/screen_table.h"

// The game's screens and store as the core's screen loop reaches them: the main menu
// first, then each button's label to its screen, in the order the loop tries them.
const ScreenTable& GameScreens();
