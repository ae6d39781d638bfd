#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "toolkit/colour.h"

// The bitmap font: 256 glyphs of 5 x 7 one-byte pixels, byte 5r + c of a glyph
// being row r, column c; 0 is background, anything else ink.
constexpr std::size_t kFontBytes = 8960;
constexpr int kGlyphBytes = 35;

using BitmapFont = std::array<std::uint8_t, kFontBytes>;

// The font loaded at start-up.
BitmapFont& TheFont();

// Reads "system1.fnt" from the current directory. The screens cannot show a word
// without it, so a missing, short or unreadable file stops the program.
void LoadFont();

// 1:1, or 2:1 with each font pixel a 2 x 2 block (the screens' titles).
enum class TextSize : std::int16_t { kNormal = 0, kDouble = 1 };

// Whether the font in TheFont() came whole from the font file.
bool FontLoaded();

// The game's own font, built into the program from its artwork (assets/system1.fnt):
// the stop message is drawn with it when the font file could not be read.
const BitmapFont& BuiltInFont();

// Draws the text's ink pixels with its first character's top-left at (x, y), at 1:1
// or 2:1; a size of any other value draws nothing. x advances by 5 + 5 x size per
// character.
void DrawText(const std::string& text, std::int16_t& x, std::int16_t y, Colour colour,
              TextSize size);

// The same, for callers that do not want the advanced pen back.
inline void DrawTextAt(const std::string& text, std::int16_t x, std::int16_t y, Colour colour,
                       TextSize size) {
  DrawText(text, x, y, colour, size);
}
