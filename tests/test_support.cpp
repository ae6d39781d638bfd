/*
 * Shared test helpers that bound a scripted player, swap the working directory, load the font, and
 * compare or fill the screen's pixels. The two directory classes undo their work in destructors,
 * through the filesystem calls that report errors instead of throwing. TextOnScreen reads font and
 * screen directly, so LoadGameFont has to run before it.
 */
#include "test_support.h"

#include <unistd.h>

#include <cctype>
#include <stdexcept>
#include <utility>

#include "platform/fatal_error.h"
#include "platform/machine_rules.h"
#include "platform/screen.h"
#include "toolkit/font_text.h"

DrivenScript::NextLines WithStepLimit(DrivenScript::NextLines player, int steps) {
  return [player = std::move(player), steps, taken = 0]() mutable -> std::string {
    // With steps at 3, calls 1 to 3 reach the player, call 4 records the failure, and later calls
    // return an empty string silently.
    if (taken++ == steps) {
      ADD_FAILURE() << "the player took " << steps << " steps without the game getting there";
      return {};
    }
    return taken > steps ? std::string() : player();
  };
}

InDirectory::InDirectory(const std::filesystem::path& dir)
    : previous_(std::filesystem::current_path()) {
  std::filesystem::current_path(dir);
}

InDirectory::~InDirectory() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
}

TempDirectory::TempDirectory(const std::string& stem) {
  std::string pattern = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
  // mkdtemp replaces the X's inside pattern itself, so path_ is taken from it only after success.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
  path_ = pattern;
}

TempDirectory::~TempDirectory() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void LoadGameFont() {
  InDirectory assets(BURGERSTAND_ASSETS);
  LoadFont();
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
        // Pixels past the screen's edge are skipped, so only the visible part of a text is
        // checked.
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

std::uint8_t ScreenPixel(int x, int y) {
  return TheScreen()[y * kScreenWidth + x];
}

std::uint8_t PatternColour(int x, int y) {
  // Results run from 16 to 248 and fit a byte: (0, 0) gives 16, (1, 0) 23, (0, 1) 29.
  return static_cast<std::uint8_t>(16 + (x * 7 + y * 13) % 233);
}

void FillScreenWithPattern() {
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) TheScreen()[y * kScreenWidth + x] = PatternColour(x, y);
  }
  // The loop writes the pixel array directly, so the write is counted by hand for code that
  // watches ScreenWrites.
  CountScreenWrite();
}

void ExpectStop(const std::function<void()>& call, const std::string& message) {
  try {
    call();
    // Reached only if call returns; exceptions of unrelated types pass on to the caller.
    ADD_FAILURE() << "no error raised";
  } catch (const FatalError& e) {
    EXPECT_EQ(e.what(), message);
  }
}

// GoogleTest rejects duplicate parameter names, so a-b.rec and a_b.rec cannot share a suite.
std::string TestNameOfFile(const ::testing::TestParamInfo<std::filesystem::path>& param) {
  std::string name = param.param.stem().string();
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}
