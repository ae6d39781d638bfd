#pragma once

// The one input loop of the game. The loop top shows the pointer; each pass polls
// the keyboard (Esc ends the program), reads the mouse, waits for the display's
// retrace, turns a new press of the left button into one click on the first
// hotspot that strictly contains the pointer, and runs the store while it is open.
[[noreturn]] void ScreenLoop();

// One pass. Returns true when the pass ended at the loop top: a click was
// dispatched, or the store went on to another item, ticket or the day's end.
bool ScreenLoopPass();

// Acts on game.clickedLabel: the first matching entry of the screen table's clicks.
void DispatchClick();
