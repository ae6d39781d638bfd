/*
 * Checks what DrawButton paints, what it adds to the hotspot table, and which points
 * HotspotContains accepts. The drawing tests build the expected picture in a buffer of their own,
 * one pixel at a time, call DrawButton on the shared screen, and compare the two over the whole
 * screen, so a stray pixel anywhere fails. The registration tests read the shared table, whose
 * entries count from 1. Screen, font and table are global, so the fixture sets them up before each
 * of its tests. The HotspotContains tests work on local values and need none of that state.
 */
#include "toolkit/buttons.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/fatal_error.h"
#include "platform/screen.h"
#include "test_support.h"
#include "toolkit/font_text.h"

namespace {

std::int16_t S(int v) {
  return static_cast<std::int16_t>(v);
}

Colour C(int index) {
  return Colour{static_cast<std::uint8_t>(index)};
}

// Values run from 100 to 149, for example 110 at (60, 0). No test here draws in a colour of that
// range, so a pixel left alone can't be mistaken for a drawn one.
std::uint8_t Pattern(int x, int y) {
  return static_cast<std::uint8_t>(((x + 2 * y) % 50) + 100);
}

ScreenPixels PatternScreen() {
  ScreenPixels s{};
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) s[y * kScreenWidth + x] = Pattern(x, y);
  }
  return s;
}

// Points off the screen are dropped. Without the check, an x just past the right edge would index
// the first pixel of the next row, and the expected picture of a button that runs off the screen
// would be wrong.
void Set(ScreenPixels& s, int x, int y, int colour) {
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return;
  s[y * kScreenWidth + x] = static_cast<std::uint8_t>(colour);
}

// What the screen should look like, drawn pixel by pixel.
void ExpectOutline(ScreenPixels& s, int x1, int y1, int x2, int y2, int colour) {
  // Both ends are included, so a box from x to x + w is w + 1 pixels wide. The corners are set
  // twice, with the same colour.
  for (int x = x1; x <= x2; ++x) {
    Set(s, x, y1, colour);
    Set(s, x, y2, colour);
  }
  for (int y = y1; y <= y2; ++y) {
    Set(s, x1, y, colour);
    Set(s, x2, y, colour);
  }
}

void ExpectFill(ScreenPixels& s, int x1, int y1, int x2, int y2, int colour) {
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) Set(s, x, y, colour);
  }
}

// Row r, column c of a glyph is byte 5r + c, and character i starts 5i pixels to the right of x.
// Only ink is written, so whatever was expected underneath shows through the gaps. The callers
// therefore add the caption last.
void ExpectCaption(ScreenPixels& s, const std::string& text, int x, int y, int colour) {
  const BitmapFont& font = TheFont();
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Where char is signed, a code above 127 would give a negative index without this cast.
    const auto g = static_cast<unsigned char>(text[i]);
    for (int r = 0; r < 7; ++r) {
      for (int c = 0; c < 5; ++c) {
        if (font[g * kGlyphBytes + 5 * r + c] != 0) {
          Set(s, x + static_cast<int>(i) * 5 + c, y + r, colour);
        }
      }
    }
  }
}

::testing::AssertionResult ScreenEquals(const ScreenPixels& expected) {
  const ScreenPixels& actual = TheScreen();
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      // Held as int because a std::uint8_t would be printed as a character in the failure message,
      // not as a number.
      const int a = actual[y * kScreenWidth + x];
      const int e = expected[y * kScreenWidth + x];
      if (a != e) {
        return ::testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") is " << a << ", expected " << e;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// A colour, a style and the register flag are three types: passing them in another
// order, or as bare numbers, does not compile.
using Position = std::int16_t;
// This asks whether a call with these argument types would compile, without making the call. A
// wrong order can so be stated as false instead of breaking the build.
template <typename Fill, typename Ink, typename Reg>
constexpr bool kButtonTakes = std::is_invocable_v<decltype(&DrawButton), Position, Position,
                                                  Position, Position, std::string, Fill, Ink, Reg>;
// The one that must be true keeps the others honest: if the parameter list changed, the false ones
// would still hold, but this one would stop the build.
static_assert(kButtonTakes<ButtonStyle, Colour, Register>);
static_assert(!kButtonTakes<Colour, ButtonStyle, Register>);
static_assert(!kButtonTakes<ButtonStyle, Register, Colour>);
static_assert(!kButtonTakes<int, int, int>);
static_assert(!kButtonTakes<ButtonStyle, int, Register>);
static_assert(!kButtonTakes<ButtonStyle, Colour, int>);

class ButtonsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadGameFont();
    ClearScreen();
    ResetHotspots();
  }
};

TEST_F(ButtonsTest, FrameStyleOutlinesInWhiteAndCaptionsThreeRight) {
  // The frame is white whatever the caption's colour.
  for (const int textColour : {15, 10, 0}) {
    SCOPED_TRACE(textColour);
    ClearScreen();
    DrawButton(45, 50, 70, 30, "BANK", kFrame, C(textColour), Register::kNo);
    ScreenPixels expected{};
    // The far corner is x + w and y + h: 45 + 70 = 115 and 50 + 30 = 80. The caption starts at 45
    // + 3 = 48, on the row of the top line itself.
    ExpectOutline(expected, 45, 50, 115, 80, 15);
    ExpectCaption(expected, "BANK", 48, 50, textColour);
    EXPECT_TRUE(ScreenEquals(expected));
    // Ink of colour 0 equals the cleared screen, so looking for it would prove nothing.
    if (textColour != 0) {
      EXPECT_TRUE(TextOnScreen("BANK", 48, 50, textColour));
    }
  }
}

TEST_F(ButtonsTest, FrameStyleLeavesTheInsideAsItWas) {
  // The pattern makes an erased inside visible, which a cleared screen would hide. The empty
  // caption leaves the frame as the only change.
  TheScreen() = PatternScreen();
  DrawButton(45, 50, 70, 30, "", kFrame, kWhite, Register::kNo);
  ScreenPixels expected = PatternScreen();
  ExpectOutline(expected, 45, 50, 115, 80, 15);
  EXPECT_TRUE(ScreenEquals(expected));
}

TEST_F(ButtonsTest, LabelOnlyDrawsTextFifteenRightAndNoBox) {
  TheScreen() = PatternScreen();
  DrawButton(75, 130, 60, 20, "SALES", kLabelOnly, kWhite, Register::kNo);
  ScreenPixels expected = PatternScreen();
  // 75 + 15 = 90, with y unchanged. The width and height leave no trace on the screen in this
  // style.
  ExpectCaption(expected, "SALES", 90, 130, 15);
  EXPECT_TRUE(ScreenEquals(expected));
}

TEST_F(ButtonsTest, HotspotOnlyChangesNoPixelAndRegisters) {
  TheScreen() = PatternScreen();
  DrawButton(10, 20, 50, 15, "QUIT", kHotspotOnly, kWhite, Register::kYes);
  EXPECT_TRUE(ScreenEquals(PatternScreen()));
  // An assertion that ends the test, so entry 1 is not examined when nothing was registered.
  ASSERT_EQ(Hotspots().count, 1);
  const Hotspot& h = Hotspots().entry[1];
  EXPECT_EQ(h.x, 10);
  EXPECT_EQ(h.y, 20);
  EXPECT_EQ(h.w, 50);
  EXPECT_EQ(h.h, 15);
  EXPECT_EQ(h.label, "QUIT");
}

struct FilledCase {
  int x, y, w, h;
  const char* label;
  int fill;
  int textColour;
};

// The corner of each case is (x + w, y + h), so "Edge" reaches to (340, 220). A width or height of
// 0 still covers one column or one row, because both ends belong to the box.
const std::vector<FilledCase> kFilled = {
    {20, 30, 60, 15, "Go", 4, 15},
    {100, 100, 0, 20, "", 4, 15},  // only the black outline shows
    {5, 5, 40, 9, "12.5", 0, 10},  // the erasing box of the screens
    {200, 150, 30, 0, "", 19, 15},
    {0, 0, 319, 199, "Full", 7, 15},
    {300, 190, 40, 30, "Edge", 10, 4},  // runs off the screen
    {50, 60, 20, 10, "Top", 255, 0},    // any of the 256 colours
};

TEST_F(ButtonsTest, FilledStyleFillsThenOutlinesInBlackThenCaptions) {
  for (const FilledCase& c : kFilled) {
    SCOPED_TRACE(::testing::Message()
                 << c.x << "," << c.y << " " << c.w << "x" << c.h << " fill " << c.fill);
    TheScreen() = PatternScreen();
    DrawButton(S(c.x), S(c.y), S(c.w), S(c.h), c.label, Filled(C(c.fill)), C(c.textColour),
               Register::kNo);
    ScreenPixels expected = PatternScreen();
    // The order matters: the fill covers the border pixels too, the black outline then replaces
    // them, and the caption goes over both. For "Go" the box runs from (20, 30) to (80, 45) and
    // the caption starts at (23, 30).
    ExpectFill(expected, c.x, c.y, c.x + c.w, c.y + c.h, c.fill);
    ExpectOutline(expected, c.x, c.y, c.x + c.w, c.y + c.h, 0);
    ExpectCaption(expected, c.label, c.x + 3, c.y, c.textColour);
    EXPECT_TRUE(ScreenEquals(expected));
  }
}

TEST_F(ButtonsTest, ZeroWidthRedButtonShowsOnlyBlack) {
  TheScreen() = PatternScreen();
  DrawButton(100, 40, 0, 20, "", Filled(kRed), kWhite, Register::kNo);
  // With width 0 the fill is the single column x = 100, rows 40 to 60, and the left and right
  // lines both fall on it. All 21 pixels end up black and no red is left. The pattern never holds
  // 4, so a 4 could only come from the button.
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const int p = TheScreen()[y * kScreenWidth + x];
      ASSERT_NE(p, 4) << x << "," << y;
      if (x == 100 && y >= 40 && y <= 60) {
        ASSERT_EQ(p, 0) << x << "," << y;
      } else {
        ASSERT_EQ(p, Pattern(x, y)) << x << "," << y;
      }
    }
  }
}

TEST_F(ButtonsTest, CaptionIsNotClippedByTheButton) {
  // A caption wider than its button runs on past the right edge.
  DrawButton(10, 10, 8, 10, "LONG CAPTION", kFrame, kRed, Register::kNo);
  ScreenPixels expected{};
  ExpectOutline(expected, 10, 10, 18, 20, 15);
  ExpectCaption(expected, "LONG CAPTION", 13, 10, 4);
  EXPECT_TRUE(ScreenEquals(expected));
  // "ION" is characters 9 to 11 of the caption, so it starts at 13 + 45 = 58, well past the
  // button's right edge at 18.
  EXPECT_TRUE(TextOnScreen("ION", 13 + 9 * 5, 10, 4));
}

TEST_F(ButtonsTest, RegistrationDoesNotDependOnTheStyle) {
  struct Entry {
    int x, y, w, h;
    const char* label;
    ButtonStyle style;
  };
  const std::vector<Entry> entries = {
      {45, 50, 70, 30, "ORDER FOOD", kFrame}, {75, 130, 60, 10, "label", kLabelOnly},
      {0, 0, 10, 10, "LINE7", kHotspotOnly},  {30, 40, 50, 12, "4", Filled(kGreen)},
      {1, 2, 3, 4, "", Filled(kBlack)},
  };
  // The buttons may overlap on the screen, since this test reads only the table.
  for (const Entry& e : entries)
    DrawButton(S(e.x), S(e.y), S(e.w), S(e.h), e.label, e.style, kWhite, Register::kYes);
  ASSERT_EQ(Hotspots().count, static_cast<int>(entries.size()));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(i + 1);
    // Entries keep the order of the calls, and entries[i] is found at i + 1.
    const Hotspot& h = Hotspots().entry[i + 1];
    EXPECT_EQ(h.x, entries[i].x);
    EXPECT_EQ(h.y, entries[i].y);
    EXPECT_EQ(h.w, entries[i].w);
    EXPECT_EQ(h.h, entries[i].h);
    EXPECT_EQ(h.label, entries[i].label);
  }
}

TEST_F(ButtonsTest, OnlyRegisterYesAddsAHotspot) {
  for (const ButtonStyle style : {kFrame, kLabelOnly, kHotspotOnly, Filled(kRed)}) {
    DrawButton(10, 10, 20, 20, "no", style, kWhite, Register::kNo);
  }
  EXPECT_EQ(Hotspots().count, 0);
  DrawButton(10, 10, 20, 20, "yes", kFrame, kWhite, Register::kYes);
  EXPECT_EQ(Hotspots().count, 1);
  // The label at entry 1 shows that the four calls before it did not use up a place.
  EXPECT_EQ(Hotspots().entry[1].label, "yes");
}

TEST_F(ButtonsTest, LabelIsACopy) {
  std::string label = "MENU PRICES";
  DrawButton(10, 10, 20, 20, label, kHotspotOnly, kWhite, Register::kYes);
  // The caller may change or drop its string after the call; the entry must keep the old text.
  label = "changed";
  EXPECT_EQ(Hotspots().entry[1].label, "MENU PRICES");
}

TEST_F(ButtonsTest, AfterAResetTheNextRegistrationIsEntryOne) {
  DrawButton(1, 1, 5, 5, "a", kHotspotOnly, kWhite, Register::kYes);
  DrawButton(2, 2, 5, 5, "b", kHotspotOnly, kWhite, Register::kYes);
  ResetHotspots();
  EXPECT_EQ(Hotspots().count, 0);
  // Two entries were there before the reset. The new one has to take place 1, not 3.
  DrawButton(3, 4, 5, 6, "c", kHotspotOnly, kWhite, Register::kYes);
  EXPECT_EQ(Hotspots().count, 1);
  EXPECT_EQ(Hotspots().entry[1].label, "c");
  EXPECT_EQ(Hotspots().entry[1].x, 3);
  EXPECT_EQ(Hotspots().entry[1].y, 4);
}

TEST_F(ButtonsTest, ThreeHundredFitAndTheNextIsSubscriptOutOfRange) {
  for (int i = 1; i <= kMaxHotspots; ++i) {
    // The remainder keeps x between 0 and 299, and the label carries the number, so entry 300 can
    // be recognised by its text.
    DrawButton(S(i % 300), 0, 1, 1, std::to_string(i), kHotspotOnly, kWhite, Register::kYes);
  }
  ASSERT_EQ(Hotspots().count, 300);
  EXPECT_EQ(Hotspots().entry[300].label, "300");
  // The table is full here, so one more registration must stop the program instead of writing past
  // the last entry.
  ExpectStop([] { DrawButton(0, 0, 1, 1, "301", kHotspotOnly, kWhite, Register::kYes); },
             "Subscript out of range");
  // Buttons that do not register still draw.
  EXPECT_NO_THROW(DrawButton(0, 0, 1, 1, "", kFrame, kWhite, Register::kNo));
  // Setting the table back is enough to make room again after the stop.
  ResetHotspots();
  EXPECT_NO_THROW(DrawButton(0, 0, 1, 1, "again", kHotspotOnly, kWhite, Register::kYes));
  EXPECT_EQ(Hotspots().count, 1);
}

struct HitCase {
  int px, py;
  bool hit;
};

// A hit needs 45 < x < 115 and 50 < y < 80. The outermost points that hit are therefore (46, 51)
// and (114, 79), and the lines themselves belong to the outside.
TEST(HotspotContains, StrictlyInsideOnAllFourBorders) {
  const Hotspot spot{45, 50, 70, 30, "x"};  // border lines x 45 and 115, y 50 and 80
  const std::vector<HitCase> cases = {
      {46, 51, true},   {114, 79, true},  {80, 65, true},  {46, 79, true},  {114, 51, true},
      {45, 65, false},  {115, 65, false}, {80, 50, false}, {80, 80, false}, {44, 65, false},
      {116, 65, false}, {80, 49, false},  {80, 81, false}, {45, 50, false}, {115, 80, false},
      {-1, -1, false},  {0, 0, false},
  };
  for (const HitCase& c : cases) {
    EXPECT_EQ(HotspotContains(spot, S(c.px), S(c.py)), c.hit) << c.px << "," << c.py;
  }
}

// With width 1 a hit would need 100 < x < 101, which no whole number meets, and height 1 fails the
// same way. Width 0 and -5 leave even less.
TEST(HotspotContains, OnePixelWideOrHighCanNeverBeHit) {
  const std::vector<Hotspot> thin = {{100, 50, 1, 30, ""},
                                     {100, 50, 30, 1, ""},
                                     {100, 50, 0, 30, ""},
                                     {100, 50, 1, 1, ""},
                                     {100, 50, -5, 30, ""}};
  for (const Hotspot& h : thin) {
    SCOPED_TRACE(::testing::Message() << h.w << "x" << h.h);
    for (int y = 40; y <= 90; ++y) {
      for (int x = 90; x <= 140; ++x) ASSERT_FALSE(HotspotContains(h, S(x), S(y))) << x << "," << y;
    }
  }
  // Two pixels wide leaves one column that hits.
  const Hotspot two{100, 50, 2, 2, ""};
  // Each hit adds 1. Only x = 101 lies between 100 and 102, and only y = 51 between 50 and 52, so
  // the scan must find exactly one.
  int hits = 0;
  for (int y = 40; y <= 60; ++y) {
    for (int x = 90; x <= 110; ++x) hits += HotspotContains(two, S(x), S(y));
  }
  EXPECT_EQ(hits, 1);
  EXPECT_TRUE(HotspotContains(two, 101, 51));
}

TEST(HotspotContains, FarEdgesBeyondTheSixteenBitRangeDoNotWrap) {
  // The far edge is 32000 + 32000 = 64000. Kept in 16 bits it would wrap to -1536, and the point
  // 32767 would seem to lie beyond it.
  const Hotspot wide{32000, 32000, 32000, 32000, ""};
  EXPECT_TRUE(HotspotContains(wide, 32767, 32767));
  const Hotspot fromLeft{-32768, -32768, 32767, 32767, ""};
  // The far edge is -32768 + 32767 = -1, so -2 is the last coordinate inside and -1 is already the
  // border.
  EXPECT_TRUE(HotspotContains(fromLeft, -2, -2));
  EXPECT_FALSE(HotspotContains(fromLeft, -1, -2));
  EXPECT_FALSE(HotspotContains(fromLeft, 0, 0));
}

}  // namespace
