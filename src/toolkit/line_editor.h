#pragma once

#include <cstdint>
#include <string>

#include "platform/screen.h"
#include "toolkit/colour.h"

// The caret: a 6 x 8 block cut off the screen at start-up, put by exclusive-or; its
// buffer holds 101 words, as the game dimensions it.
constexpr std::size_t kCaretBytes = 101 * 2;
BlockBuffer& Caret();

// Reads one short line of text into `text` from the keyboard, drawing the typed
// characters at (x, y) in the colour, with the caret. At most maxLength - 1
// characters; Enter or Tab finish, Esc empties the text and finishes. x is left at
// the final pen position. The mouse is not read meanwhile.
void EditLine(std::string& text, std::int16_t& x, std::int16_t y, std::int16_t maxLength,
              Colour colour);
