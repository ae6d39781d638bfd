/*
 * Draws text onto the shared screen and compares pixels with places worked out by hand or from the
 * font's bytes. Many tests first put a few known ink pixels into the shared font, so that each lit
 * pixel can be traced to one glyph, row and column. Screen and font outlive a test, so the fixture
 * clears the one before and reloads the other after. The GameFont tests then judge the shapes of
 * the real glyphs, and the LoadFontTest ones read font files from a temporary directory.
 */
#include "toolkit/font_text.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/fatal_error.h"
#include "platform/screen.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// Colour 0 counts as blank, so text drawn in colour 0 would go unnoticed here.
bool ScreenBlank() {
  for (const std::uint8_t p : TheScreen()) {
    if (p != 0) return false;
  }
  return true;
}

// A fresh directory that is the current one for the object's lifetime.
class InTempDir {
 public:
  InTempDir() : dir_("fonttest"), inside_(dir_.path()) {}

 private:
  // Must stay declared before inside_, whose constructor needs its path; members are built in this
  // order and destroyed in reverse.
  TempDirectory dir_;
  InDirectory inside_;
};

// A bare name lands in the current directory, so an InTempDir must be alive first. The stream
// closes on return, so a LoadFont that follows sees the whole file.
void WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// A font whose glyphs are all blank but for the given ink pixels (glyph, row, column).
struct Ink {
  // Nothing checks the ranges: glyph is 0 to 255, row 0 to 6, col 0 to 4. A col of 5 would land in
  // the next row.
  int glyph, row, col;
};

// Overwrites the shared font, so use it only in tests whose TearDown reloads the game's. A glyph
// is 7 rows of 5 bytes: {'B', 3, 2} sets byte 66 * 35 + 5 * 3 + 2 = 2327.
void SyntheticFont(const std::vector<Ink>& ink, std::uint8_t value = 1) {
  BitmapFont& font = TheFont();
  font.fill(0);
  for (const Ink& i : ink)
    font[static_cast<std::size_t>(i.glyph * kGlyphBytes + 5 * i.row + i.col)] = value;
}

using PixelSet = std::set<std::pair<int, int>>;

// The screen is 0 everywhere but at `lit`, which holds `colour`.
::testing::AssertionResult OnlyLit(const PixelSet& lit, int colour) {
  // Walks the whole screen, so stray pixels are caught as well as absent ones, and stops at the
  // first wrong one. Places in `lit` that lie off the screen are never looked at.
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const int expected = lit.count({x, y}) ? colour : 0;
      if (ScreenPixel(x, y) != expected) {
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is "
                                             << int{ScreenPixel(x, y)} << ", expected " << expected;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

std::int16_t S(int v) {
  return static_cast<std::int16_t>(v);
}

// Any size, also one that no screen uses: those draw nothing but still advance.
TextSize Size(int v) {
  return static_cast<TextSize>(v);
}

// The colour and the size are two types: swapped, or as bare numbers, they do not
// compile.
template <typename Ink, typename Size>
constexpr bool kTextTakes =
    std::is_invocable_v<decltype(&DrawTextAt), std::string, std::int16_t, std::int16_t, Ink, Size>;
// DrawTextAt is asked because x goes in here as a temporary, which DrawText, writing x back, could
// not take. This positive check matters: without it the four below would also hold if the other
// parameters changed.
static_assert(kTextTakes<Colour, TextSize>);
static_assert(!kTextTakes<TextSize, Colour>);
static_assert(!kTextTakes<int, int>);
static_assert(!kTextTakes<Colour, int>);
static_assert(!kTextTakes<int, TextSize>);

// Tests that put their own glyphs into the font leave the game's font behind them.
class DrawTextTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearScreen(); }
  void TearDown() override { LoadGameFont(); }
};

// Derives from DrawTextTest for its TearDown, as LoadFont replaces the font that later tests
// share.
class LoadFontTest : public DrawTextTest {};

TEST_F(DrawTextTest, EmptyTextDrawsNothingAndKeepsX) {
  LoadGameFont();
  for (const int size : {0, 1, 2}) {
    SCOPED_TRACE(size);
    ClearScreen();
    std::int16_t x = 37;
    DrawText("", x, 20, kWhite, Size(size));
    EXPECT_EQ(x, 37);
    EXPECT_TRUE(ScreenBlank());
  }
}

struct AdvanceCase {
  const char* text;
  int size;
  int x;
  int after;
};

// after = x + length * (5 + 5 * size). "xyz" at size 2 from 7 gives 7 + 3 * 15 = 52; at size -1
// the step is 0, so x stays at 50. Starting left of the screen or passing its right edge does not
// change the sum.
const std::vector<AdvanceCase> kAdvances = {
    {"ab", 0, 10, 20},  {"ab", 1, 10, 30},   {"A", 0, 0, 5},      {"HELLO", 1, 100, 150},
    {"   ", 0, 3, 18},  {"xyz", 2, 7, 52},   {"q", 5, 0, 30},     {"qq", -1, 50, 50},
    {"W", 3, -40, -20}, {"12", 0, 315, 325}, {"go", 1, -30, -10},
};

TEST_F(DrawTextTest, AdvancesXByFivePlusFiveTimesSizePerCharacter) {
  LoadGameFont();
  for (const AdvanceCase& c : kAdvances) {
    SCOPED_TRACE(::testing::Message() << '"' << c.text << "\" size " << c.size << " from " << c.x);
    ClearScreen();
    std::int16_t x = S(c.x);
    DrawText(c.text, x, 40, kWhite, Size(c.size));
    EXPECT_EQ(x, c.after);
  }
}

TEST_F(DrawTextTest, SizesOtherThanZeroAndOneDrawNothing) {
  LoadGameFont();
  for (const int size : {2, 3, 7, -1, -2, 100}) {
    SCOPED_TRACE(size);
    ClearScreen();
    std::int16_t x = 20;
    // The game's font has ink for these letters and the place is on the screen, so a blank screen
    // can only come from the size.
    DrawText("Burger Stand 123", x, 50, kWhite, Size(size));
    EXPECT_TRUE(ScreenBlank());
  }
}

TEST_F(DrawTextTest, BlankGlyphDrawsNothingButAdvances) {
  SyntheticFont({{'B', 3, 2}});
  ClearScreen();
  std::int16_t x = 10;
  DrawText("AB", x, 30, Colour{6}, TextSize::kNormal);  // 'A' has no ink in this font
  EXPECT_EQ(x, 20);
  // The blank 'A' moves x from 10 to 15, so the ink of 'B' at row 3, column 2 lands at (17, 33).
  EXPECT_TRUE(OnlyLit({{15 + 2, 33}}, 6));
}

struct InkCase {
  int row, col, size, x, y;
  PixelSet lit;
};

// The first two rows take opposite corners of the glyph. For {6, 4} at double size from (10, 4)
// the block starts at 10 + 2 * 4 = 18 and 4 + 2 * 6 = 16.
const std::vector<InkCase> kInk = {
    // At 2:1 each font pixel is the 2 x 2 block at (x + 2c, y + 2r).
    {6, 4, 1, 10, 4, {{18, 16}, {19, 16}, {18, 17}, {19, 17}}},
    {0, 0, 1, 10, 4, {{10, 4}, {11, 4}, {10, 5}, {11, 5}}},
    {3, 1, 1, 0, 0, {{2, 6}, {3, 6}, {2, 7}, {3, 7}}},
    // At 1:1 it is the pixel (x + c, y + r).
    {6, 4, 0, 10, 4, {{14, 10}}},
    {0, 0, 0, 10, 4, {{10, 4}}},
    {2, 3, 0, 300, 190, {{303, 192}}},
};

TEST_F(DrawTextTest, InkPixelLandsAtItsPlace) {
  for (const InkCase& c : kInk) {
    SCOPED_TRACE(::testing::Message() << "row " << c.row << " col " << c.col << " size " << c.size);
    SyntheticFont({{'A', c.row, c.col}});
    ClearScreen();
    std::int16_t x = S(c.x);
    DrawText("A", x, S(c.y), Colour{9}, Size(c.size));
    EXPECT_TRUE(OnlyLit(c.lit, 9));
  }
}

TEST_F(DrawTextTest, EachCharacterUsesItsOwnGlyphAtItsOwnCell) {
  SyntheticFont({{'A', 0, 0}, {'B', 6, 4}, {'C', 3, 2}});
  ClearScreen();
  std::int16_t x = 50;
  DrawText("CAB", x, 60, Colour{12}, TextSize::kNormal);
  // The cells start at 50, 55 and 60, in the order C, A, B: C's ink is at 50 + 2, A's at 55 + 0
  // and B's at 60 + 4.
  EXPECT_TRUE(OnlyLit({{52, 63}, {55, 60}, {64, 66}}, 12));
  ClearScreen();
  x = 50;
  DrawText("BA", x, 60, Colour{12}, TextSize::kDouble);
  EXPECT_TRUE(OnlyLit(
      {{58, 72}, {59, 72}, {58, 73}, {59, 73}, {60, 60}, {61, 60}, {60, 61}, {61, 61}}, 12));
}

TEST_F(DrawTextTest, CodesAbove127SelectTheirOwnGlyphs) {
  SyntheticFont({{200, 1, 1}, {255, 2, 2}, {0, 4, 4}});
  ClearScreen();
  std::int16_t x = 0;
  // Built from single characters so that the '\0' counts as the third one. Where char is signed,
  // 200 is held as -56, so it finds glyph 200 only if the drawing code indexes by unsigned value.
  const std::string text = {static_cast<char>(200), static_cast<char>(255), '\0'};
  DrawText(text, x, 0, Colour{5}, TextSize::kNormal);
  EXPECT_EQ(x, 15);
  EXPECT_TRUE(OnlyLit({{1, 1}, {7, 2}, {14, 4}}, 5));
}

TEST_F(DrawTextTest, AnyNonZeroByteIsInkAndTheCallerGivesTheColour) {
  for (const std::uint8_t value : {std::uint8_t{1}, std::uint8_t{15}, std::uint8_t{255}}) {
    SCOPED_TRACE(int{value});
    SyntheticFont({{'A', 2, 2}}, value);
    ClearScreen();
    std::int16_t x = 0;
    DrawText("A", x, 0, kRed, TextSize::kNormal);
    // kRed is 4, which is none of the byte values tried, so copying the font's byte to the screen
    // would fail.
    EXPECT_TRUE(OnlyLit({{2, 2}}, 4));
  }
}

TEST_F(DrawTextTest, TextRunningOffTheScreenIsCutOff) {
  // A glyph with all 35 pixels inked, so that the expected picture is a plain rectangle cut at the
  // screen's edges.
  std::vector<Ink> solid;
  for (int r = 0; r < 7; ++r) {
    for (int c = 0; c < 5; ++c) solid.push_back({'#', r, c});
  }
  SyntheticFont(solid);
  struct Case {
    int x, y, size;
  };
  // Two starts lie near the bottom right corner, two above and left of the origin. From (-3, -4)
  // at size 0 the text covers columns -3 to 6 and rows -4 to 2, leaving columns 0 to 6 of rows 0
  // to 2. Ink that wrapped to another row would show as a stray pixel.
  for (const Case& c : std::vector<Case>{{317, 196, 0}, {-3, -4, 0}, {312, 190, 1}, {-7, -9, 1}}) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " size " << c.size);
    ClearScreen();
    std::int16_t x = S(c.x);
    DrawText("##", x, S(c.y), Colour{8}, Size(c.size));
    const int scale = c.size + 1;
    PixelSet lit;
    for (int py = c.y; py < c.y + 7 * scale; ++py) {
      for (int px = c.x; px < c.x + 10 * scale; ++px) {
        if (px >= 0 && py >= 0 && px < kScreenWidth && py < kScreenHeight) lit.insert({px, py});
      }
    }
    EXPECT_TRUE(OnlyLit(lit, 8));
  }
}

TEST_F(DrawTextTest, IsTransparentAndRedrawingChangesNothing) {
  LoadGameFont();
  const std::string text = "Burger Stand $4.95";
  for (const int size : {0, 1}) {
    SCOPED_TRACE(size);
    // A patterned background shows whether blank glyph pixels leave what was there; on a cleared
    // screen, painting them 0 would go unseen.
    FillScreenWithPattern();
    std::int16_t x = 12;
    DrawText(text, x, 30, kRed, Size(size));
    const BitmapFont& font = TheFont();
    const int scale = size + 1;
    int inkCount = 0;
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int px = 0; px < kScreenWidth; ++px) {
        bool ink = false;
        const int cx = px - 12;
        const int cy = y - 30;
        // The bounds come before the division, which rounds towards zero and would put cx = -1
        // into the first character; they also keep the index inside the text.
        if (cx >= 0 && cy >= 0 && cy < 7 * scale &&
            cx < static_cast<int>(text.size()) * 5 * scale) {
          const auto g =
              static_cast<unsigned char>(text[static_cast<std::size_t>(cx / (5 * scale))]);
          // Goes back from the screen to the font. At size 1, cx = 23 and cy = 7 give character 23
          // / 10 = 2, column 3 / 2 = 1 and row 7 / 2 = 3.
          ink = font[g * kGlyphBytes + 5 * (cy / scale) + (cx % (5 * scale)) / scale] != 0;
        }
        inkCount += ink;
        // ASSERT ends the test at the first wrong pixel, where EXPECT could report thousands.
        ASSERT_EQ(ScreenPixel(px, y), ink ? 4 : PatternColour(px, y)) << px << "," << y;
      }
    }
    // With a blank font every pixel would match the pattern and the loop above would prove
    // nothing.
    EXPECT_GT(inkCount, 0);
    const ScreenPixels before = TheScreen();
    // The first draw moved x on, so it goes back to 12 for the second to cover the same pixels.
    x = 12;
    DrawText(text, x, 30, kRed, Size(size));
    EXPECT_TRUE(TheScreen() == before);
  }
}

TEST_F(DrawTextTest, GameFontTextIsFoundByItsInk) {
  LoadGameFont();
  ClearScreen();
  std::int16_t x = 20;
  DrawText("MAIN MENU", x, 10, kWhite, TextSize::kDouble);
  EXPECT_TRUE(TextOnScreen("MAIN MENU", 20, 10, 15, 1));
  x = 20;
  DrawText("tovani inc.", x, 50, kGreen, TextSize::kNormal);
  EXPECT_TRUE(TextOnScreen("tovani inc.", 20, 50, 10, 0));
}

// Rows 0 and 1 stay blank: a button draws its caption with row 0 on the frame's top
// line, and row 1 keeps the ink one row away from it.
TEST(GameFont, PrintableGlyphsKeepRowsZeroAndOneAndColumnFourBlank) {
  LoadGameFont();
  const BitmapFont& font = TheFont();
  for (int g = 32; g <= 126; ++g) {
    for (int r = 0; r < 2; ++r) {
      for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(font[g * kGlyphBytes + 5 * r + c], 0) << "glyph " << g << " row " << r;
      }
    }
    // Cells touch, with no space added between characters, so the blank column 4 is what keeps
    // neighbouring letters apart.
    for (int r = 0; r < 7; ++r) {
      EXPECT_EQ(font[g * kGlyphBytes + 5 * r + 4], 0) << "glyph " << g << " column 4";
    }
  }
}

// Characters that a small font easily draws alike stay apart: every two of a group
// differ in at least two pixels.
TEST(GameFont, LookalikesDifferInAtLeastTwoPixels) {
  LoadGameFont();
  const BitmapFont& font = TheFont();
  for (const std::string group : {"MNWH", "O0DQ", "1Il", "5S", "8B", "gq9", "pP", "yv", "uU"}) {
    for (std::size_t i = 0; i < group.size(); ++i) {
      // Starting at i + 1 takes each pair once: "MNWH" gives 6 pairs.
      for (std::size_t j = i + 1; j < group.size(); ++j) {
        const std::size_t a = static_cast<unsigned char>(group[i]) * std::size_t{kGlyphBytes};
        const std::size_t b = static_cast<unsigned char>(group[j]) * std::size_t{kGlyphBytes};
        int differ = 0;
        // Compares ink with no ink, not the bytes themselves, since any non-zero byte draws the
        // same.
        for (int p = 0; p < kGlyphBytes; ++p) differ += (font[a + p] != 0) != (font[b + p] != 0);
        EXPECT_GE(differ, 2) << group[i] << " and " << group[j];
      }
    }
  }
}

// How many of the 35 pixels two glyphs of the font draw differently.
int DifferingPixels(const BitmapFont& font, char a, char b) {
  const std::size_t first = static_cast<unsigned char>(a) * std::size_t{kGlyphBytes};
  const std::size_t second = static_cast<unsigned char>(b) * std::size_t{kGlyphBytes};
  int differ = 0;
  for (std::size_t p = 0; p < kGlyphBytes; ++p) {
    differ += (font[first + p] != 0) != (font[second + p] != 0);
  }
  return differ;
}

// A reader tells a character from another by the pixels where they differ: each glyph
// of `these` differs from each other glyph of `those` in at least `fewest` pixels.
struct ApartRule {
  const char* what;
  std::string these;
  std::string those;
  int fewest;
};

constexpr const char* kCapitalsAndDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// The first rule sets one list against itself, so each pair is met in both orders. The second asks
// one pixel more of four letters against H.
const ApartRule kApartRules[] = {
    {"every two capitals or digits", kCapitalsAndDigits, kCapitalsAndDigits, 3},
    {"M, N, W and X from H, whose stems they share", "MNWX", "H", 4},
};

TEST(GameFont, CapitalsAndDigitsStandApart) {
  LoadGameFont();
  const BitmapFont& font = TheFont();
  for (const ApartRule& rule : kApartRules) {
    SCOPED_TRACE(rule.what);
    for (const char a : rule.these) {
      for (const char b : rule.those) {
        // A glyph differs from itself in 0 pixels, which would fail any rule.
        if (a == b) continue;
        EXPECT_GE(DifferingPixels(font, a, b), rule.fewest) << a << " and " << b;
      }
    }
  }
}

TEST(GameFont, VisibleCharactersHaveInk) {
  LoadGameFont();
  const BitmapFont& font = TheFont();
  // Starts at 33 because 32 is the space, which has no ink to find.
  for (int g = 33; g <= 126; ++g) {
    int ink = 0;
    for (int i = 0; i < kGlyphBytes; ++i) ink += font[g * kGlyphBytes + i] != 0;
    EXPECT_GT(ink, 0) << "glyph " << g << " ('" << static_cast<char>(g) << "')";
  }
}

TEST_F(LoadFontTest, MissingFileIsFileNotFound) {
  // The new directory is empty, and LoadFont looks for its file in the current one.
  InTempDir dir;
  ExpectStop(LoadFont, "File not found");
}

TEST_F(LoadFontTest, ShortFileStopsTheProgram) {
  // An empty file, a single glyph, and one byte too few, which catches a length check that is off
  // by one.
  for (const std::size_t size : {std::size_t{0}, std::size_t{35}, kFontBytes - 1}) {
    SCOPED_TRACE(size);
    InTempDir dir;
    WriteFile("system1.fnt", std::vector<std::uint8_t>(size, 1));
    EXPECT_THROW(LoadFont(), FatalError);
  }
}

// 8960 is 256 glyphs of 35 bytes. The pass with 100 extra bytes shows that a longer file is
// accepted and its tail ignored.
TEST_F(LoadFontTest, ReadsTheFirst8960BytesOfTheFile) {
  for (const std::size_t extra : {std::size_t{0}, std::size_t{100}}) {
    SCOPED_TRACE(extra);
    InTempDir dir;
    std::vector<std::uint8_t> bytes(kFontBytes + extra);
    // Neighbouring bytes differ (7, 38, 69), and the sequence repeats only after 256 bytes, so
    // data read from a slightly wrong offset would not match.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 31 + 7);
    WriteFile("system1.fnt", bytes);
    // Both passes expect the same first 8960 bytes, so without this a second load that did nothing
    // would still pass.
    TheFont().fill(0);
    LoadFont();
    const BitmapFont& font = TheFont();
    for (std::size_t i = 0; i < kFontBytes; ++i) ASSERT_EQ(font[i], bytes[i]) << i;
  }
}

}  // namespace
