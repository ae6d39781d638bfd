#include "toolkit/font_text.h"

#include <fstream>

#include "toolkit/platform/fatal_error.h"
#include "toolkit/platform/screen.h"

namespace {
constexpr const char* kFontFile = "system1.fnt";
}

BitmapFont& TheFont() {
  static BitmapFont font{};
  return font;
}

// mended: Missing or short font file
void LoadFont() {
  std::ifstream file(kFontFile, std::ios::binary);
  if (!file) throw FatalError("File not found");
  BitmapFont& font = TheFont();
  font.fill(0);
  file.read(reinterpret_cast<char*>(font.data()), static_cast<std::streamsize>(font.size()));
  if (static_cast<std::size_t>(file.gcount()) != font.size()) {
    throw FatalError("Font file " + std::string(kFontFile) + " is shorter than " +
                     std::to_string(kFontBytes) + " bytes");
  }
}

void DrawText(const std::string& text, std::int16_t& x, std::int16_t y, Colour ink,
              TextSize textSize) {
  const BitmapFont& font = TheFont();
  const std::int16_t colour = ink.index;
  const auto size = static_cast<std::int16_t>(textSize);
  for (const char ch : text) {
    const std::size_t base = static_cast<std::size_t>(static_cast<unsigned char>(ch)) * kGlyphBytes;
    if (size == 0 || size == 1) {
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
