#pragma once

#include <string>

// Reads text back off the game's screen with the game's font: cell by cell, five
// pixels a character, the glyph whose ink is exactly the pixels of `colour` in the
// cell (the glyph's top row and the cell's sixth column are left out: a frame line
// may run there). Reading stops at the first cell that is no glyph, or after
// `maxChars` characters.
namespace referee {

std::string ReadScreenText(int x, int y, int colour, int maxChars);

// A text a screen must show: at (x, y) in `colour`, of which at most `cells`
// characters can be read (a caption's box, or what is drawn later, ends the rest).
struct ScreenText {
  int x = 0, y = 0, colour = 15;
  std::string text;
  int cells = 60;
};

// "" when the screen shows the text, followed by a blank where a cell is left for
// one; else what the screen reads there. A text one character short or long, or one
// figure wrong, reads differently.
std::string TextDiffers(const ScreenText& expected);

// The width the store's timer bar was last drawn with, read off its middle row: the
// bar is a red box from x 32 with a black outline, so the first black (or the timer
// frame's edge at x 228) after the red run is its right end. -1 when no red run starts
// at x 33.
int TimerBarOnScreen();

}  // namespace referee
