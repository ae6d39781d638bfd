#include "test_support.h"

#include <unistd.h>

#include "toolkit/font_text.h"
#include "toolkit/platform/backend.h"
#include "toolkit/platform/screen.h"

ScriptedMachine::ScriptedMachine(const std::string& script)
    : script_(script), machine_(script_, out_) {
  platform::SetBackend(&machine_);
}

ScriptedMachine::~ScriptedMachine() {
  platform::SetBackend(nullptr);
}

void LoadGameFont() {
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(chdir(BURGERSTAND_ASSETS), 0);
  LoadFont();
  ASSERT_EQ(chdir(previous), 0);
}

::testing::AssertionResult TextOnScreen(const std::string& text, int x, int y, int colour,
                                        int size) {
  const BitmapFont& font = TheFont();
  const ScreenPixels& screen = TheScreen();
  const int scale = size + 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto g = static_cast<unsigned char>(text[i]);
    for (int r = 0; r < 7 * scale; ++r) {
      for (int c = 0; c < 5 * scale; ++c) {
        const int px = x + static_cast<int>(i) * 5 * scale + c;
        const int py = y + r;
        if (px < 0 || py < 0 || px >= kScreenWidth || py >= kScreenHeight) continue;
        const bool ink = font[g * kGlyphBytes + 5 * (r / scale) + c / scale] != 0;
        const int actual = screen[py * kScreenWidth + px];
        // The top row of a glyph is never ink: a caption's frame line may run there.
        if (!ink && r < scale) continue;
        if (ink != (actual == colour)) {
          return ::testing::AssertionFailure()
                 << "text \"" << text << "\" at (" << x << ", " << y << "): pixel (" << px << ", "
                 << py << ") is " << actual << ", " << (ink ? "ink" : "background")
                 << " of character " << i;
        }
      }
    }
  }
  return ::testing::AssertionSuccess();
}
