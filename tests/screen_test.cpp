/*
 * Draws pixels, boxes and blocks on the game's screen and compares the result with what a plain
 * rule gives for each pixel. The drawing calls share one global screen, so a case first clears it
 * or fills it with a colour or a known pattern; the pattern shows where a call touched pixels it
 * should have left alone. Boxes and single points are cut off at the screen's edge, while blocks
 * that do not fit are refused with an error. A block is a four-byte header, width times eight and
 * then height, low byte first, followed by its pixels row by row.
 */
#include "platform/screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/fatal_error.h"
#include "test_support.h"

namespace {

using Predicate = std::function<bool(int, int)>;

// Every pixel where `inside` holds has `colour`, every other pixel has `background`.
::testing::AssertionResult ScreenIs(const Predicate& inside, int colour, int background = 0) {
  // Stops at the first wrong pixel, going row by row from the top, so a failure names one point
  // and not thousands.
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const int expected = inside(x, y) ? colour : background;
      if (ScreenPixel(x, y) != expected) {
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is "
                                             << int{ScreenPixel(x, y)} << ", expected " << expected;
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// Two opposite corners in either order, both belonging to the rectangle. {30, 40, 10, 20} covers x
// from 10 to 30 and y from 20 to 40. This is the tests' own model of a box, kept apart from the
// drawing code.
struct Rect {
  int x1, y1, x2, y2;
  int Left() const { return std::min(x1, x2); }
  int Right() const { return std::max(x1, x2); }
  int Top() const { return std::min(y1, y2); }
  int Bottom() const { return std::max(y1, y2); }
  bool Covers(int x, int y) const {
    return x >= Left() && x <= Right() && y >= Top() && y <= Bottom();
  }
  // The edges stay where the corners put them, on the screen or off it. An edge at x = -10
  // therefore matches no screen pixel, which is just what the clipping tests expect. In a box one
  // pixel wide or high every pixel is an edge.
  bool OnEdge(int x, int y) const {
    return Covers(x, y) && (x == Left() || x == Right() || y == Top() || y == Bottom());
  }
};

// The tables hold int while the drawing calls take 16-bit arguments, so a value must lie between
// -32768 and 32767 to arrive unchanged.
std::int16_t S(int v) {
  return static_cast<std::int16_t>(v);
}

void Box(const Rect& r, int colour) {
  DrawBox(S(r.x1), S(r.y1), S(r.x2), S(r.y2), S(colour));
}
void Fill(const Rect& r, int colour) {
  FillBox(S(r.x1), S(r.y1), S(r.x2), S(r.y2), S(colour));
}

// A block of w x h pixels as CopyBlock writes it.
BlockBuffer MakeBlock(int w, int h, const std::vector<std::uint8_t>& pixels) {
  // The size fields come from w and h alone and are not compared with the number of pixels. Tests
  // use this to build blocks whose header claims more or less than the buffer holds.
  BlockBuffer b(4 + pixels.size());
  b[0] = static_cast<std::uint8_t>((w * 8) & 0xFF);
  b[1] = static_cast<std::uint8_t>((w * 8) >> 8);
  b[2] = static_cast<std::uint8_t>(h & 0xFF);
  b[3] = static_cast<std::uint8_t>(h >> 8);
  std::copy(pixels.begin(), pixels.end(), b.begin() + 4);
  return b;
}

// Consecutive values, distinct up to 256 of them, so that a pixel put in the wrong place shows.
// Past 255 they go on from 0.
std::vector<std::uint8_t> Counting(int n, int start) {
  std::vector<std::uint8_t> v(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(start + i);
  return v;
}

void ExpectIllegalFunctionCall(const std::function<void()>& call) {
  ExpectStop(call, "Illegal function call");
}

TEST(ClearScreen, SetsEveryPixelToZero) {
  // Without a pattern first, a screen that was already zero would pass even if nothing were
  // cleared.
  FillScreenWithPattern();
  ClearScreen();
  EXPECT_TRUE(ScreenIs([](int, int) { return false; }, 0));
}

TEST(PlotPixel, SetsOnePixelOnTheScreen) {
  // The four corners, where an offset wrong by one shows first, and one point inside.
  const std::vector<std::pair<int, int>> points = {
      {0, 0}, {319, 0}, {0, 199}, {319, 199}, {160, 77}};
  for (const auto& point : points) {
    // Plain variables: clang 14 lets no lambda capture a structured binding.
    const int px = point.first;
    const int py = point.second;
    SCOPED_TRACE(std::to_string(px) + "," + std::to_string(py));
    ClearScreen();
    PlotPixel(S(px), S(py), 9);
    EXPECT_TRUE(ScreenIs([&](int x, int y) { return x == px && y == py; }, 9));
  }
}

TEST(PlotPixel, PointOffTheScreenIsIgnored) {
  // Points one step outside each side catch a missing range check: with y * 320 + x alone, (320,
  // 0) would land on (0, 1). The others try the ends of the 16-bit range.
  const std::vector<std::pair<int, int>> points = {{-1, 0},     {320, 0},   {0, -1},
                                                   {0, 200},    {-1, -1},   {320, 200},
                                                   {-32768, 5}, {5, 32767}, {32767, -32768}};
  for (const auto& point : points) {
    // Plain variables: clang 14 lets no lambda capture a structured binding.
    const int px = point.first;
    const int py = point.second;
    SCOPED_TRACE(std::to_string(px) + "," + std::to_string(py));
    FillScreenWithPattern();
    PlotPixel(S(px), S(py), 0);
    // Gathers the whole comparison into one flag, so a bad point gives a single failure.
    bool unchanged = true;
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x)
        unchanged = unchanged && ScreenPixel(x, y) == PatternColour(x, y);
    }
    EXPECT_TRUE(unchanged);
  }
}

// Boxes wholly on the screen, with their corners given in every order.
const std::vector<Rect> kBoxes = {
    {10, 20, 30, 40}, {30, 40, 10, 20}, {30, 20, 10, 40},   {10, 40, 30, 20},     {0, 0, 319, 199},
    {5, 5, 5, 5},     {7, 3, 7, 50},    {4, 100, 200, 100}, {318, 198, 319, 199},
};

// The list has boxes of one pixel, one column and one row, where opposite edges fall together, and
// one of two by two pixels that has no inside.
TEST(DrawBox, DrawsExactlyTheFourEdges) {
  for (const Rect& r : kBoxes) {
    SCOPED_TRACE(std::to_string(r.x1) + "," + std::to_string(r.y1) + "-" + std::to_string(r.x2) +
                 "," + std::to_string(r.y2));
    ClearScreen();
    Box(r, 12);
    EXPECT_TRUE(ScreenIs([&](int x, int y) { return r.OnEdge(x, y); }, 12));
  }
}

TEST(DrawBox, FullScreenBoxLeavesTheInsideAlone) {
  FillScreenWithPattern();
  DrawBox(0, 0, 319, 199, 15);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const bool border = x == 0 || y == 0 || x == 319 || y == 199;
      // ASSERT leaves the test at the first wrong pixel instead of reporting up to 64000.
      ASSERT_EQ(ScreenPixel(x, y), border ? 15 : PatternColour(x, y)) << x << "," << y;
    }
  }
}

TEST(FillBox, SetsEveryPixelOfTheRectangleBorderIncluded) {
  for (const Rect& r : kBoxes) {
    SCOPED_TRACE(std::to_string(r.x1) + "," + std::to_string(r.y1) + "-" + std::to_string(r.x2) +
                 "," + std::to_string(r.y2));
    ClearScreen();
    Fill(r, 200);
    EXPECT_TRUE(ScreenIs([&](int x, int y) { return r.Covers(x, y); }, 200));
  }
}

// Boxes that reach off the screen draw their on-screen pixels only.
const std::vector<Rect> kClipped = {
    {-10, -10, 10, 10},        {300, 190, 400, 250},      {-5, 100, 400, 100},
    {50, -20, 50, 20},         {-1, -1, 320, 200},        {-50, 20, -1, 40},
    {320, 0, 400, 199},        {10, 200, 20, 300},        {-32768, -32768, 32767, 32767},
    {100, -32768, 100, 32767}, {-32768, 150, 32767, 150},
};

// An edge off the screen must vanish, not move to the border. {-10, -10, 10, 10} shows only its
// right and bottom edges, and {-1, -1, 320, 200} shows nothing, since all four of its edges lie
// just outside.
TEST(Clipping, DrawBoxDrawsTheVisiblePartOfItsEdges) {
  for (const Rect& r : kClipped) {
    SCOPED_TRACE(std::to_string(r.x1) + "," + std::to_string(r.y1) + "-" + std::to_string(r.x2) +
                 "," + std::to_string(r.y2));
    ClearScreen();
    Box(r, 7);
    EXPECT_TRUE(ScreenIs([&](int x, int y) { return r.OnEdge(x, y); }, 7));
  }
}

// Here {-1, -1, 320, 200} fills the whole screen. The box from -32768 to 32767 is 65536 wide, more
// than 16 bits can count, so a size worked out in 16 bits would fail.
TEST(Clipping, FillBoxFillsTheVisiblePart) {
  for (const Rect& r : kClipped) {
    SCOPED_TRACE(std::to_string(r.x1) + "," + std::to_string(r.y1) + "-" + std::to_string(r.x2) +
                 "," + std::to_string(r.y2));
    ClearScreen();
    Fill(r, 7);
    EXPECT_TRUE(ScreenIs([&](int x, int y) { return r.Covers(x, y); }, 7));
  }
}

// The colour passed to the call and the palette index it must leave on the screen.
struct ColourCase {
  int argument;
  int index;
};

// Only the low 8 bits select the index; -1 is the default colour 15.
const std::vector<ColourCase> kColours = {
    {-1, 15},       {0, 0},     {15, 15},   {255, 255}, {256, 0},
    {0x1234, 0x34}, {-2, 0xFE}, {511, 255}, {-256, 0},
};

// The default applies to exactly -1. Its low byte is 255, yet it gives 15, while 255 and 511 do
// give 255, and -2 gives 0xFE like any other number.
TEST(Colour, BoxesUseTheLowByteAndMinusOneIsWhite) {
  using Draw = std::function<void(int)>;
  const std::vector<std::pair<const char*, Draw>> ops = {
      {"DrawBox", [](int c) { DrawBox(5, 5, 5, 5, S(c)); }},
      {"FillBox", [](int c) { FillBox(5, 5, 5, 5, S(c)); }},
  };
  for (const auto& [name, draw] : ops) {
    for (const ColourCase& c : kColours) {
      SCOPED_TRACE(std::string(name) + " colour " + std::to_string(c.argument));
      // 99 is the expected result of none of the cases, so a box that was not drawn cannot pass.
      // The pixel beside it must keep this colour.
      TheScreen().fill(99);
      draw(c.argument);
      EXPECT_EQ(ScreenPixel(5, 5), c.index);
      EXPECT_EQ(ScreenPixel(6, 5), 99);
    }
  }
}

TEST(Colour, PlotPixelUsesTheLowByte) {
  for (const ColourCase& c : kColours) {
    if (c.argument == -1) continue;  // the default colour is a matter of lines and boxes
    SCOPED_TRACE(c.argument);
    ClearScreen();
    PlotPixel(8, 9, S(c.argument));
    EXPECT_EQ(ScreenPixel(8, 9), c.index);
  }
}

// Six by eight pixels take 4 + 48 = 52 bytes, and the width field holds 6 * 8 = 48. The copy
// starts at the upper left pixel whichever corners are named.
TEST(CopyBlock, SixByEightBlockLayout) {
  FillScreenWithPattern();
  // The same rectangle, its corners named in all four orders.
  const std::vector<Rect> corners = {
      {10, 20, 15, 27}, {15, 27, 10, 20}, {15, 20, 10, 27}, {10, 27, 15, 20}};
  for (const Rect& r : corners) {
    SCOPED_TRACE(std::to_string(r.x1) + "," + std::to_string(r.y1) + "-" + std::to_string(r.x2) +
                 "," + std::to_string(r.y2));
    // The filler shows up in the checks below if the copy leaves a byte unwritten.
    BlockBuffer buffer(52, 0xEE);
    CopyBlock(S(r.x1), S(r.y1), S(r.x2), S(r.y2), buffer);
    ASSERT_EQ(buffer.size(), 52u);
    EXPECT_EQ(buffer[0], 48);
    EXPECT_EQ(buffer[1], 0);
    EXPECT_EQ(buffer[2], 8);
    EXPECT_EQ(buffer[3], 0);
    for (int row = 0; row < 8; ++row) {
      for (int col = 0; col < 6; ++col) {
        ASSERT_EQ(buffer[4 + row * 6 + col], PatternColour(10 + col, 20 + row))
            << col << "," << row;
      }
    }
  }
}

// 320 * 8 is 2560, or 0x0A00: the low byte is 0 and the high byte 10. Narrow blocks leave the high
// byte at zero, so only a wide one shows that it is stored.
TEST(CopyBlock, WideBlockStoresBothBytesOfTheWidthField) {
  FillScreenWithPattern();
  BlockBuffer buffer(4 + 320 * 2);
  CopyBlock(0, 198, 319, 199, buffer);
  EXPECT_EQ(buffer[0] | (buffer[1] << 8), 320 * 8);
  EXPECT_EQ(buffer[2] | (buffer[3] << 8), 2);
  EXPECT_EQ(buffer[4], PatternColour(0, 198));
  EXPECT_EQ(buffer[4 + 319], PatternColour(319, 198));
  // The second row follows the first at once, with no padding between them.
  EXPECT_EQ(buffer[4 + 320], PatternColour(0, 199));
  EXPECT_EQ(buffer.back(), PatternColour(319, 199));
}

TEST(CopyBlock, WholeScreenRoundTrip) {
  FillScreenWithPattern();
  BlockBuffer buffer(4 + 320 * 200);
  CopyBlock(319, 199, 0, 0, buffer);
  // Clearing in between proves that the pixels come back from the buffer and were not simply left
  // standing.
  ClearScreen();
  PutBlock(0, 0, buffer, PutMode::kReplace);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x)
      ASSERT_EQ(ScreenPixel(x, y), PatternColour(x, y)) << x << "," << y;
  }
}

// Colour zero is a colour like the others and not a transparent one: the zeros in the block must
// replace the 9 beneath them.
TEST(PutBlock, ReplaceWritesTheWholeRectangleColourZeroIncluded) {
  // 3 x 2 block with zeros in it, put on a screen of colour 9.
  const std::vector<std::uint8_t> pixels = {0, 1, 2, 3, 0, 250};
  const BlockBuffer block = MakeBlock(3, 2, pixels);
  TheScreen().fill(9);
  PutBlock(100, 50, block, PutMode::kReplace);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const bool inside = x >= 100 && x <= 102 && y >= 50 && y <= 51;
      const int expected = inside ? pixels[static_cast<std::size_t>((y - 50) * 3 + (x - 100))] : 9;
      ASSERT_EQ(ScreenPixel(x, y), expected) << x << "," << y;
    }
  }
}

TEST(PutBlock, ExclusiveOrCombinesAndTwiceRestores) {
  const BlockBuffer block = MakeBlock(5, 4, Counting(20, 0x30));
  // Two opposite corners and a place inside. At (315, 196) the 5 by 4 block ends exactly at the
  // last column and row.
  const std::vector<std::pair<int, int>> places = {{0, 0}, {315, 196}, {40, 60}};
  for (const auto& [bx, by] : places) {
    SCOPED_TRACE(std::to_string(bx) + "," + std::to_string(by));
    FillScreenWithPattern();
    PutBlock(S(bx), S(by), block, PutMode::kExclusiveOr);
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        const bool inside = x >= bx && x < bx + 5 && y >= by && y < by + 4;
        const int expected =
            inside
                ? PatternColour(x, y) ^ block[static_cast<std::size_t>(4 + (y - by) * 5 + (x - bx))]
                : PatternColour(x, y);
        ASSERT_EQ(ScreenPixel(x, y), expected) << x << "," << y;
      }
    }
    // Combining with the same bytes again cancels the first put, so a block can be drawn and taken
    // away without saving what was under it.
    PutBlock(S(bx), S(by), block, PutMode::kExclusiveOr);
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x)
        ASSERT_EQ(ScreenPixel(x, y), PatternColour(x, y)) << x << "," << y;
    }
  }
}

// The buffer holds a third pixel, 7, which would appear at x = 12 if the width were rounded up.
TEST(PutBlock, WidthFieldIsDividedByEightRoundingDown) {
  BlockBuffer block = MakeBlock(2, 1, {5, 6, 7});
  block[0] = 23;  // 23 / 8 = 2 pixels wide
  ClearScreen();
  PutBlock(10, 10, block, PutMode::kReplace);
  EXPECT_EQ(ScreenPixel(10, 10), 5);
  EXPECT_EQ(ScreenPixel(11, 10), 6);
  EXPECT_EQ(ScreenPixel(12, 10), 0);
}

// The header alone decides how much is drawn, so a buffer may be larger than its block. The 40
// extra bytes of 77 must appear nowhere.
TEST(PutBlock, BytesBeyondTheBlockAreNotDrawn) {
  BlockBuffer block = MakeBlock(2, 2, {1, 2, 3, 4});
  block.resize(block.size() + 40, 77);
  ClearScreen();
  PutBlock(0, 0, block, PutMode::kReplace);
  EXPECT_EQ(ScreenPixel(0, 0), 1);
  EXPECT_EQ(ScreenPixel(1, 0), 2);
  EXPECT_EQ(ScreenPixel(0, 1), 3);
  EXPECT_EQ(ScreenPixel(1, 1), 4);
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (x >= 2 || y >= 2) {
        ASSERT_EQ(ScreenPixel(x, y), 0) << x << "," << y;
      }
    }
  }
}

struct Place {
  int x, y;
};

// Unlike boxes, blocks are not clipped. A block 6 wide and 8 high fits up to x = 314 and y = 192,
// and one step further in either direction is refused, in both modes.
TEST(PutBlock, BlockNotWhollyOnTheScreenIsIllegal) {
  const BlockBuffer block = MakeBlock(6, 8, Counting(48, 1));
  const std::vector<Place> off = {{-1, 0},  {0, -1},    {315, 0},    {0, 193},  {315, 193},
                                  {-6, -8}, {320, 200}, {-32768, 0}, {0, 32767}};
  for (const Place& p : off) {
    SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
    ClearScreen();
    for (const PutMode mode : {PutMode::kReplace, PutMode::kExclusiveOr}) {
      ExpectIllegalFunctionCall([&] { PutBlock(S(p.x), S(p.y), block, mode); });
    }
  }
  // The last places where it still fits.
  for (const Place& p : std::vector<Place>{{314, 192}, {0, 0}, {314, 0}, {0, 192}}) {
    SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
    EXPECT_NO_THROW(PutBlock(S(p.x), S(p.y), block, PutMode::kReplace));
    // The last of the 48 counted pixels, at offset (5, 7), has the value 48. Finding it shows that
    // the block was drawn down to its lower right corner.
    EXPECT_EQ(ScreenPixel(p.x + 5, p.y + 7), 48);
  }
}

// The header asks for 4 + 48 bytes and one is missing. The next cases have a full header with no
// pixel after it, and then buffers of 0 to 3 bytes, too short to hold the size fields at all.
TEST(PutBlock, BufferShorterThanItsHeaderClaimsIsIllegal) {
  BlockBuffer block = MakeBlock(6, 8, Counting(48, 1));
  block.pop_back();  // one pixel short
  ExpectIllegalFunctionCall([&] { PutBlock(0, 0, block, PutMode::kReplace); });
  ExpectIllegalFunctionCall([&] { PutBlock(0, 0, block, PutMode::kExclusiveOr); });
  const BlockBuffer headerOnly = MakeBlock(1, 1, {});
  ExpectIllegalFunctionCall([&] { PutBlock(0, 0, headerOnly, PutMode::kReplace); });
  for (std::size_t n = 0; n < 4; ++n) {
    SCOPED_TRACE(n);
    const BlockBuffer partHeader(n, 8);
    ExpectIllegalFunctionCall([&] { PutBlock(0, 0, partHeader, PutMode::kReplace); });
  }
}

// One corner off the screen is enough for a refusal, even when the rest of the rectangle is
// visible.
TEST(CopyBlock, RectangleNotWhollyOnTheScreenIsIllegal) {
  const std::vector<Rect> off = {{-1, 0, 5, 5},    {0, -1, 5, 5},        {0, 0, 320, 5},
                                 {0, 0, 5, 200},   {319, 199, 320, 199}, {-5, -5, -1, -1},
                                 {0, 0, 32767, 0}, {-32768, 0, 0, 0}};
  for (const Rect& r : off) {
    SCOPED_TRACE(std::to_string(r.x1) + "," + std::to_string(r.y1) + "-" + std::to_string(r.x2) +
                 "," + std::to_string(r.y2));
    // Large enough for every rectangle in the list, the widest being 32769 pixels in one row, so
    // the refusal can only come from the position.
    BlockBuffer buffer(4 + 64000 * 2);
    ExpectIllegalFunctionCall([&] { CopyBlock(S(r.x1), S(r.y1), S(r.x2), S(r.y2), buffer); });
  }
}

// The sizes are an empty buffer, part of a header, a header without pixels and one byte less than
// the 52 needed.
TEST(CopyBlock, BufferTooSmallIsIllegal) {
  FillScreenWithPattern();
  for (const std::size_t size : {std::size_t{0}, std::size_t{3}, std::size_t{4}, std::size_t{51}}) {
    SCOPED_TRACE(size);
    BlockBuffer buffer(size, 0);
    ExpectIllegalFunctionCall([&] { CopyBlock(10, 20, 15, 27, buffer); });
  }
  // Exactly enough is accepted, and the last byte then holds the lower right pixel.
  BlockBuffer exact(52, 0);
  EXPECT_NO_THROW(CopyBlock(10, 20, 15, 27, exact));
  EXPECT_EQ(exact[51], PatternColour(15, 27));
}

}  // namespace
