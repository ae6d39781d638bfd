/*
 * Turns pixels of the game's screen back into text and checks a printed number against an expected
 * value. ReadScreenText tries the printable glyphs on one cell after another through GlyphAt, and
 * FigureOnScreen splits the string it returns into label, sign and number. Font and screen are
 * only read here, so the font must be loaded beforehand.
 */
#include "support/screen_probe.h"

#include <cmath>

#include "platform/screen.h"
#include "support/typed_number.h"
#include "toolkit/font_text.h"

namespace referee {

namespace {

constexpr int kCellWidth = 5;
constexpr int kGlyphRows = 7;

// Does no bounds check, so the caller must keep the whole cell on the screen.
bool GlyphAt(unsigned char g, int x, int y, int colour) {
  const BitmapFont& font = TheFont();
  const ScreenPixels& screen = TheScreen();
  for (int r = 1; r < kGlyphRows; ++r) {
    for (int c = 0; c < kCellWidth - 1; ++c) {
      const bool ink = font[g * kGlyphBytes + kCellWidth * r + c] != 0;
      const bool shown = screen[static_cast<std::size_t>((y + r) * kScreenWidth + x + c)] == colour;
      if (ink != shown) return false;
    }
  }
  return true;
}

}  // namespace

std::string ReadScreenText(int x, int y, int colour, int maxChars) {
  std::string text;
  if (y < 0 || y + kGlyphRows > kScreenHeight) return text;
  for (int i = 0; i < maxChars; ++i) {
    const int cx = x + kCellWidth * i;
    if (cx < 0 || cx + kCellWidth > kScreenWidth) break;
    int found = -1;
    // The lowest code wins when glyphs agree in the compared pixels.
    for (int g = ' '; g <= '~' && found < 0; ++g) {
      if (GlyphAt(static_cast<unsigned char>(g), cx, y, colour)) found = g;
    }
    if (found < 0) break;
    text += static_cast<char>(found);
  }
  return text;
}

bool FigureOnScreen(const std::string& label, float value, int x, int y, int colour, int cells,
                    std::string& why) {
  const std::string read = ReadScreenText(x, y, colour, cells);
  if (static_cast<int>(read.size()) == cells && read.back() != ' ') return true;
  std::string figure = read.size() > label.size() ? read.substr(label.size()) : "";
  while (!figure.empty() && figure.back() == ' ') figure.pop_back();
  why = "the screen reads \"" + read + "\"";
  if (read.compare(0, label.size(), label) != 0 || figure.empty()) return false;
  // A number text has its sign first: a blank, or a minus for a negative value.
  if (figure[0] != ' ' && figure[0] != '-') return false;
  if ((figure[0] == '-') != (value < 0)) return false;
  const double shown = ReadTypedNumber(figure);
  const double exact = static_cast<double>(value);
  // An infinite value would make both difference and tolerance infinite, and any finite reading
  // would pass.
  if (!std::isfinite(exact)) return false;
  // The tolerance is relative: 2.5 allows about 0.00000125 either way, 0 only an exact 0.
  return std::fabs(shown - exact) <= 5.0000001e-7 * std::fabs(exact);
}

}  // namespace referee
