/*
 * Compares pixels of the game's screen with the game's font, so that what is drawn can be checked
 * as text. TextDiffers tests the expected cells through GlyphAt and falls back on ReadScreenText
 * for its message; both make sure a cell lies on the screen first, because GlyphAt checks no
 * bounds itself. TimerBarOnScreen works without the font, on one pixel row.
 */
#include "referee/screen_probe.h"

#include "platform/screen.h"
#include "toolkit/font_text.h"

namespace referee {

namespace {

constexpr int kCellWidth = 5;
constexpr int kGlyphRows = 7;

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
    for (int g = ' '; g <= '~' && found < 0; ++g) {
      if (GlyphAt(static_cast<unsigned char>(g), cx, y, colour)) found = g;
    }
    if (found < 0) break;
    text += static_cast<char>(found);
  }
  return text;
}

std::string TextDiffers(const ScreenText& expected) {
  const std::size_t room = expected.cells > 0 ? static_cast<std::size_t>(expected.cells) : 0;
  // The added blank catches a longer text on the screen: "12" with 60 cells is checked as "12 ",
  // so "123" fails in the third cell. With 2 cells the cut leaves "12", and what follows is not
  // looked at.
  const std::string wanted = (expected.text + ' ').substr(0, room);
  // Each cell against the character it should hold first: only a difference needs
  // the whole font searched to say what is there.
  bool agrees = expected.y >= 0 && expected.y + kGlyphRows <= kScreenHeight;
  for (std::size_t i = 0; agrees && i < wanted.size(); ++i) {
    const int cx = expected.x + kCellWidth * static_cast<int>(i);
    agrees = cx >= 0 && cx + kCellWidth <= kScreenWidth &&
             GlyphAt(static_cast<unsigned char>(wanted[i]), cx, expected.y, expected.colour);
  }
  if (agrees) return {};
  const std::string read =
      ReadScreenText(expected.x, expected.y, expected.colour, static_cast<int>(wanted.size()));
  return "reads \"" + read + "\"";
}

int TimerBarOnScreen() {
  constexpr int kRow = 9, kLeft = 32, kFrameEdge = 228;
  constexpr std::uint8_t kRed = 4, kBlack = 0;
  const ScreenPixels& screen = TheScreen();
  auto at = [&](int x) { return screen[static_cast<std::size_t>(kRow * kScreenWidth + x)]; };
  if (at(kLeft) != kBlack || at(kLeft + 1) != kRed) return -1;
  int x = kLeft + 1;
  while (x < kFrameEdge && at(x) == kRed) ++x;
  // Black at x 100 gives 100 - 32 = 68, and a run up to the frame's edge gives 196; another colour
  // after the red gives -1.
  return x == kFrameEdge || at(x) == kBlack ? x - kLeft : -1;
}

}  // namespace referee
