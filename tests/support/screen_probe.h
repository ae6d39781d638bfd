#pragma once

#include <string>

// Reads text back off the game's screen with the game's font: cell by cell, five
// pixels a character, the glyph whose ink is exactly the pixels of `colour` in the
// cell (the glyph's top row and the cell's sixth column are left out: a frame line
// may run there). Reading stops at the first cell that is no glyph, or after
// `maxChars` characters.
namespace referee {

std::string ReadScreenText(int x, int y, int colour, int maxChars);

// The figure written after `label` at (x, y): true when the text there is the
// label and then a number text whose value is `value` to the seven significant
// digits a screen shows. `why` tells what was read when it is not. Only `cells`
// characters are read: a line that fills them all may run on under something drawn
// later, and is taken as it stands.
bool FigureOnScreen(const std::string& label, float value, int x, int y, int colour, int cells,
                    std::string& why);

}  // namespace referee
