/*
 * Changes chosen pixels in a copy of a screen and checks which rectangles ChangedBands gives for
 * the pair. Neighbouring changed rows join into one band, as wide as their outermost changes, and
 * an unchanged row between them starts a new band. Rectangles are written as x, y, width, height.
 * Further tests limit the comparison to a range of rows, both ends included, and change the whole
 * screen.
 */
#include "platform/screen_changes.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using platform::ChangedBands;
using platform::Rect;

struct Pixel {
  int x;
  int y;
};

// Flipping the lowest bit makes a pixel differ whatever its colour was. A point listed twice would
// be flipped back.
ScreenPixels WithChanged(const ScreenPixels& screen, const std::vector<Pixel>& pixels) {
  ScreenPixels changed = screen;
  for (const Pixel& p : pixels) changed[static_cast<std::size_t>(p.y * kScreenWidth + p.x)] ^= 1;
  return changed;
}

TEST(ChangedBands, OneRectangleForEachRunOfChangedRows) {
  struct Case {
    const char* what;
    std::vector<Pixel> changed;
    std::vector<Rect> bands;
  };
  // In the joined case the columns run from 40 to 100, so the width is 61.
  const std::vector<Case> cases = {
      {"nothing", {}, {}},
      {"one pixel", {{5, 7}}, {{5, 7, 1, 1}}},
      {"the corners", {{0, 0}, {319, 199}}, {{0, 0, 1, 1}, {319, 199, 1, 1}}},
      {"two rows apart", {{10, 3}, {20, 5}}, {{10, 3, 1, 1}, {20, 5, 1, 1}}},
      {"adjacent rows, columns joined", {{40, 6}, {100, 7}, {60, 8}}, {{40, 6, 61, 3}}},
      {"a row's ends", {{0, 120}, {319, 120}}, {{0, 120, 320, 1}}},
  };
  ScreenPixels screen{};
  for (std::size_t i = 0; i < screen.size(); ++i) screen[i] = static_cast<std::uint8_t>(i % 251);
  for (const Case& c : cases) {
    EXPECT_EQ(ChangedBands(screen, WithChanged(screen, c.changed)), c.bands) << c.what;
  }
}

// Where only some rows can differ, only they are compared: changes outside them are
// not looked for.
TEST(ChangedBands, WithinRowsComparesOnlyThose) {
  ScreenPixels before{};
  const ScreenPixels after = WithChanged(before, {{3, 0}, {8, 10}, {9, 11}, {4, 199}});
  EXPECT_EQ(ChangedBands(before, after, 10, 11), (std::vector<Rect>{{8, 10, 2, 2}}));
  EXPECT_EQ(ChangedBands(before, after, 1, 9), (std::vector<Rect>{}));
  EXPECT_EQ(ChangedBands(before, after, 11, 199),
            (std::vector<Rect>{{9, 11, 1, 1}, {4, 199, 1, 1}}));
  EXPECT_EQ(ChangedBands(before, after, 0, kScreenHeight - 1), ChangedBands(before, after));
}

TEST(ChangedBands, ANewScreenIsOneWholeRectangle) {
  ScreenPixels before{};
  ScreenPixels after{};
  after.fill(15);
  EXPECT_EQ(ChangedBands(before, after), (std::vector<Rect>{{0, 0, kScreenWidth, kScreenHeight}}));
}

}  // namespace
