#include "toolkit/font_text.h"

#include <algorithm>

#include "platform/fatal_error.h"
#include "platform/screen.h"
#include "toolkit/game_file.h"
#include "toolkit/toolkit_run_state.h"

namespace {
constexpr const char* kFontFile = "system1.fnt";
}  // namespace

BitmapFont& TheFont() {
  return ToolkitRun().font;
}

bool FontLoaded() {
  return ToolkitRun().fontLoaded;
}

// mended: Missing or short font file
void LoadFont() {
  ToolkitRun().fontLoaded = false;
  BitmapFont& font = TheFont();
  font.fill(0);
  const std::vector<std::uint8_t> bytes = ReadGameFile(kFontFile, font.size());
  std::copy(bytes.begin(), bytes.end(), font.begin());
  if (bytes.size() != font.size()) {
    throw FatalError("Font file " + std::string(kFontFile) + " is shorter than " +
                         std::to_string(kFontBytes) + " bytes",
                     WhereGameFileIs(kFontFile) + " (" + std::to_string(bytes.size()) + " bytes)");
  }
  ToolkitRun().fontLoaded = true;
}

namespace {

// A size-0 character whose 5 x 7 cell lies wholly on the screen: its ink set straight
// into the screen's rows, as PlotPixel would set it pixel by pixel.
bool PutWholeSmallGlyph(const BitmapFont& font, std::size_t base, int x, int y,
                        std::uint8_t colour) {
  if (x < 0 || y < 0 || x + 4 >= kScreenWidth || y + 6 >= kScreenHeight) return false;
  std::uint8_t* row = TheScreen().data() + y * kScreenWidth + x;
  // Each pixel of the cell is written, with its own value where the glyph has no ink:
  // a choice, not a branch, which the glyph's pattern would keep guessing wrong.
  const std::uint8_t* ink = font.data() + base;
  for (int r = 0; r < 7; ++r, row += kScreenWidth, ink += 5) {
    for (int c = 0; c < 5; ++c) row[c] = ink[c] != 0 ? colour : row[c];
  }
  CountScreenWrite();
  return true;
}

}  // namespace

void DrawText(const std::string& text, std::int16_t& x, std::int16_t y, Colour ink,
              TextSize textSize) {
  const BitmapFont& font = TheFont();
  const std::int16_t colour = ink.index;
  const auto size = static_cast<std::int16_t>(textSize);
  for (const char ch : text) {
    const std::size_t base = static_cast<std::size_t>(static_cast<unsigned char>(ch)) * kGlyphBytes;
    const bool put =
        size == 0 && PutWholeSmallGlyph(font, base, x, y, static_cast<std::uint8_t>(colour));
    if (!put && (size == 0 || size == 1)) {
      for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 5; ++c) {
          if (font[base + 5 * r + c] == 0) continue;
          const int px = x + c * (size + 1);
          const int py = y + r * (size + 1);
          if (size == 0) {
            PlotPixel(static_cast<std::int16_t>(px), static_cast<std::int16_t>(py), colour);
          } else {
            FillBox(static_cast<std::int16_t>(px), static_cast<std::int16_t>(py),
                    static_cast<std::int16_t>(px + 1), static_cast<std::int16_t>(py + 1), colour);
          }
        }
      }
    }
    x = static_cast<std::int16_t>(x + 5 + 5 * size);
  }
}
