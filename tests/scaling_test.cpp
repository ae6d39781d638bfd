/*
 * Checks how the 320 x 200 game screen is fitted into a window as a 4:3 picture, and how window
 * positions lead back to screen pixels. The first tests compare the picture area and the window
 * sizes with worked figures. The later ones run over a shared list of window sizes and check rules
 * that must hold at each: even weights per screen pixel, the same answer from the mouse mapping as
 * from the drawing, and partial redraws equal to full ones. A scaler has to be given its size
 * before its area is read or anything is drawn.
 */
#include "platform/scaling.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using platform::AxisTaps;
using platform::EvenScaler;
using platform::Frame;
using platform::PackedColours;
using platform::PictureArea;
using platform::Rect;
using platform::ScreenPoint;
using platform::Size;
using platform::Tap;

// Window sizes: the default on a 1280 x 1024 desktop, the old default, sizes wider and
// taller than 4:3, the smallest window, whole-number sizes and odd ones.
const std::vector<Size> kWindowSizes = {{1280, 960}, {960, 720},  {1000, 700}, {1280, 1024},
                                        {1200, 800}, {1000, 900}, {320, 240},  {1600, 1200},
                                        {641, 481},  {333, 1000}, {3840, 2160}};

TEST(PictureArea, IsTheLargestCentredFourToThreeAreaInWholePixels) {
  struct Case {
    Size window;
    Rect area;
  };
  // Fractions are cut, both in the size and in the offset. For 1000 x 700 the width is 700 x 4 / 3
  // = 933.3, so 933, and the left bar is (1000 - 933) / 2 = 33.5, so 33. For 321 x 240 the one
  // spare column goes to the right, and a window without width gives an empty area.
  const Case cases[] = {
      {{960, 720}, {0, 0, 960, 720}},    {{1280, 1024}, {0, 32, 1280, 960}},
      {{1000, 700}, {33, 0, 933, 700}},  {{1200, 800}, {67, 0, 1066, 800}},
      {{1000, 900}, {0, 75, 1000, 750}}, {{320, 240}, {0, 0, 320, 240}},
      {{321, 240}, {0, 0, 320, 240}},    {{1920, 1080}, {240, 0, 1440, 1080}},
      {{0, 500}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PictureArea(c.window), c.area) << c.window.width << " x " << c.window.height;
  }
}

// Both resize calls return true only if something changed. Which of the two was called counts as
// well: Resize after ResizeToFill reports a change although the size is the same, because the area
// goes from 1001 to 1000 pixels wide.
TEST(EvenScaler, FillsATargetThatIsThePictureItselfWithoutBars) {
  EvenScaler scaler;
  EXPECT_TRUE(scaler.ResizeToFill({1001, 750}));
  EXPECT_EQ(scaler.Area(), (Rect{0, 0, 1001, 750}));
  EXPECT_FALSE(scaler.ResizeToFill({1001, 750}));
  // The same size as a window has its letterbox again.
  EXPECT_TRUE(scaler.Resize({1001, 750}));
  EXPECT_EQ(scaler.Area(), (Rect{0, 0, 1000, 750}));
}

TEST(DefaultWindowSize, PrefersWholeNumberScalesThenTheLargestThatFits) {
  struct Case {
    Size desktop;
    Size window;
  };
  // 1600 x 1200 is the smallest 4:3 size with whole-number scales, 5 across and 6 down. Where it
  // does not fit, the size is the largest exact multiple of 4 x 3: a height of 1199 allows 399
  // steps, which is 1596 x 1197. A desktop smaller than 320 x 240 still gets that smallest window.
  const Case cases[] = {
      {{1920, 1200}, {1600, 1200}}, {{3840, 2400}, {3200, 2400}}, {{3200, 2400}, {3200, 2400}},
      {{1280, 1024}, {1280, 960}},  {{1920, 1080}, {1440, 1080}}, {{1366, 768}, {1024, 768}},
      {{1600, 1199}, {1596, 1197}}, {{200, 100}, {320, 240}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::DefaultWindowSize(c.desktop), c.window)
        << c.desktop.width << " x " << c.desktop.height;
  }
}

TEST(FittedWindow, LeavesRoomForTheFrameAndLiesOnTheWorkArea) {
  struct Case {
    Rect workArea;
    Frame frame;
    Rect window;
  };
  // The expected rectangles are the window without its frame, centred in what the frame leaves
  // free. In the second case 1080 - 23 - 4 = 1053 rows remain, which gives a width of 1404; x is 1
  // + (1918 - 1404) / 2 = 258, and y is the 23 rows of the title bar.
  const Case cases[] = {
      // No frame: the default size, centred.
      {{0, 0, 1920, 1080}, {}, {240, 0, 1440, 1080}},
      // A title bar and borders: the next smaller 4:3 size, the frame on the screen.
      {{0, 0, 1920, 1080}, {23, 1, 4, 1}, {258, 23, 1404, 1053}},
      // A panel above: the work area starts lower; whole-number scales where they fit.
      {{0, 32, 1920, 1250}, {20, 2, 2, 2}, {160, 66, 1600, 1200}},
      {{0, 32, 1920, 1168}, {30, 2, 2, 2}, {204, 63, 1512, 1134}},
      // Too small for the smallest window: at the work area's corner, inside the frame.
      {{100, 50, 300, 200}, {20, 4, 4, 4}, {104, 70, 320, 240}},
  };
  for (const Case& c : cases) {
    const Rect w = platform::FittedWindow(c.workArea, c.frame);
    EXPECT_EQ(w, c.window) << c.workArea.width << " x " << c.workArea.height << ", frame top "
                           << c.frame.top << ": " << w.x << ", " << w.y << ", " << w.width << " x "
                           << w.height;
  }
}

// The total weight, in 256ths of a window pixel, that each screen pixel gets on an axis.
std::vector<int> WeightPerScreenPixel(const std::vector<Tap>& taps, int screenPixels) {
  std::vector<int> total(static_cast<std::size_t>(screenPixels), 0);
  for (const Tap& t : taps) {
    // A tap blends the pixel "first" with its right or lower neighbour, and the two shares add up
    // to 256. The neighbour is touched only when it has a share, because for the last screen pixel
    // it would lie past the end of the vector.
    total[t.first] += 256 - t.secondWeight;
    if (t.secondWeight > 0) total[t.first + 1u] += t.secondWeight;
  }
  return total;
}

TEST(AxisTaps, GiveEveryScreenPixelTheSameWeightAtEverySize) {
  for (const Size& window : kWindowSizes) {
    const Rect area = PictureArea(window);
    for (const auto& [screen, length] :
         {std::pair{kScreenWidth, area.width}, std::pair{kScreenHeight, area.height}}) {
      const std::vector<Tap> taps = AxisTaps(screen, length);
      ASSERT_EQ(taps.size(), static_cast<std::size_t>(length));
      const std::vector<int> total = WeightPerScreenPixel(taps, screen);
      // At 1280 pixels for 320 columns this is 1024, the weight of four whole window pixels.
      // Uneven totals would make some screen columns look wider or brighter than others.
      const double expected = 256.0 * length / screen;
      int blended = 0;
      for (int s = 0; s < screen; ++s) {
        // Each of the at most three taps that touch a screen pixel rounds by half a unit.
        EXPECT_NEAR(total[static_cast<std::size_t>(s)], expected, 1.5)
            << window.width << " x " << window.height << ", axis of " << screen << ", pixel " << s;
      }
      for (const Tap& t : taps) blended += t.secondWeight > 0 ? 1 : 0;
      // Sharp edges: at most one blended window pixel per edge between screen pixels.
      EXPECT_LT(blended, screen) << window.width << " x " << window.height;
    }
  }
}

// When the length is a multiple of the screen size, no window pixel crosses an edge, so nothing
// may be blended. From 320 to 1600, window pixel 7 takes screen pixel 7 x 320 / 1600 = 1 alone.
TEST(AxisTaps, AreWholePixelsAtWholeNumberScales) {
  for (const auto& [screen, length] :
       {std::pair{320, 1600}, std::pair{200, 1200}, std::pair{320, 960}, std::pair{200, 200}}) {
    const std::vector<Tap> taps = AxisTaps(screen, length);
    for (int i = 0; i < length; ++i) {
      const Tap& t = taps[static_cast<std::size_t>(i)];
      EXPECT_EQ(t.first, i * screen / length) << screen << " to " << length << ", pixel " << i;
      EXPECT_EQ(t.secondWeight, 0) << screen << " to " << length << ", pixel " << i;
    }
  }
}

TEST(WindowToScreen, MapsPixelCentresThroughTheLetterbox) {
  const Rect area = PictureArea({1280, 1024});  // (0, 32) 1280 x 960: 4 across, 4.8 down
  struct Case {
    int x;
    int y;
    ScreenPoint screen;
  };
  // Row 36 is the fifth row of the picture; its centre is 4.5 / 4.8 = 0.94, still screen row 0,
  // while row 37 gives 5.5 / 4.8 = 1.15, so row 1. Points in the bars or outside the window are
  // moved to the nearest edge pixel.
  const Case cases[] = {
      {0, 32, {0, 0}}, {3, 36, {0, 0}},          {4, 37, {1, 1}},        {1279, 991, {319, 199}},
      {0, 0, {0, 0}},  {1279, 1023, {319, 199}}, {640, 512, {160, 100}}, {-5, 2000, {0, 199}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::WindowToScreen(area, c.x, c.y), c.screen) << c.x << ", " << c.y;
  }
}

// The screen pixel that covers more than half of a window pixel; -1 when the two
// are so near a half each that rounding may decide.
int MostCovering(const Tap& t) {
  // The weight counts 256ths, so 128 is an exact half; one unit on either side is left undecided.
  if (t.secondWeight < 127) return t.first;
  if (t.secondWeight > 129) return t.first + 1;
  return -1;
}

// Ties the mouse mapping to the drawing: a point in the window must lead to the screen pixel that
// is mostly seen there. Each axis is walked alone, with the other coordinate held at the picture's
// edge.
TEST(WindowToScreen, AgreesWithThePixelThatCoversMostOfTheWindowPixel) {
  for (const Size& window : kWindowSizes) {
    const Rect area = PictureArea(window);
    const std::vector<Tap> columns = AxisTaps(kScreenWidth, area.width);
    const std::vector<Tap> rows = AxisTaps(kScreenHeight, area.height);
    for (int i = 0; i < area.width; ++i) {
      const int expected = MostCovering(columns[static_cast<std::size_t>(i)]);
      const int x = platform::WindowToScreen(area, area.x + i, area.y).x;
      if (expected >= 0) {
        EXPECT_EQ(x, expected) << window.width << ": column " << i;
      }
    }
    for (int i = 0; i < area.height; ++i) {
      const int expected = MostCovering(rows[static_cast<std::size_t>(i)]);
      const int y = platform::WindowToScreen(area, area.x, area.y + i).y;
      if (expected >= 0) {
        EXPECT_EQ(y, expected) << window.height << ": row " << i;
      }
    }
  }
}

// The third argument is the second colour's share of 256, and the top byte is mixed like the
// others. In the last case 255 x 192 / 256 = 191.25 gives BF and 255 x 64 / 256 = 63.75 gives 40,
// so results are rounded to the nearest whole number.
TEST(Mix, MixesEachByteOnItsOwn) {
  EXPECT_EQ(platform::Mix(0x00FF8040u, 0x00FF8040u, 77), 0x00FF8040u);
  EXPECT_EQ(platform::Mix(0x11223344u, 0xFFFFFFFFu, 0), 0x11223344u);
  EXPECT_EQ(platform::Mix(0x00FF0000u, 0x0000FF00u, 128), 0x00808000u);
  EXPECT_EQ(platform::Mix(0xFF000000u, 0x000000FFu, 64), 0xBF000040u);
}

// A picture of the window as 32-bit pixels, with one red byte per pixel read back.
struct Picture {
  // The pixels start at a value other than 0, so a black bar can only come from Draw having
  // painted it.
  explicit Picture(Size s) : size(s), pixels(static_cast<std::size_t>(s.width * s.height), 7u) {}
  // The target points into this picture's own pixels, so it must not outlive the picture. The
  // middle value is the length of a row in bytes, four per pixel.
  platform::Target AsTarget() { return {pixels.data(), size.width * 4, size}; }
  std::uint32_t At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y * size.width + x)];
  }
  Size size;
  std::vector<std::uint32_t> pixels;
};

PackedColours GreyColours() {
  PackedColours colours{};
  // The index is repeated in the three low bytes, so the lowest byte of a drawn pixel reads back
  // as its brightness: 255 becomes 0x00FFFFFF.
  for (int i = 0; i < 256; ++i) colours[static_cast<std::size_t>(i)] = 0x00010101u * i;
  return colours;
}

// Adds up the brightness across each line's thickness. However the line falls on the window
// pixels, the sum must be 255 times the scale: at 960 rows for 200 it is 255 x 4.8 = 1224.
TEST(EvenScaler, DrawsOnePixelLinesEquallyBrightAcrossTheirThickness) {
  ScreenPixels screen{};
  const int lineRows[] = {20, 21 + 30, 77, 131, 199};
  const int lineColumns[] = {0, 30, 101, 250};
  for (int y : lineRows) {
    for (int x = 0; x < kScreenWidth; ++x)
      screen[static_cast<std::size_t>(y * kScreenWidth + x)] = 255;
  }
  for (int x : lineColumns) {
    for (int y = 0; y < kScreenHeight; ++y)
      screen[static_cast<std::size_t>(y * kScreenWidth + x)] = 255;
  }
  const PackedColours colours = GreyColours();
  for (const Size& window : kWindowSizes) {
    EvenScaler scaler;
    scaler.Resize(window);
    Picture picture(window);
    scaler.Draw(screen, colours, {0, 0, window.width, window.height}, picture.AsTarget());
    const Rect area = scaler.Area();
    // A column and a row of the window that cross no line.
    const int clearX = area.x + area.width * 200 / kScreenWidth;
    // Screen column 200 and row 100 are more than 20 pixels from the nearest line, so only the
    // line being measured adds light.
    const int clearY = area.y + area.height * 100 / kScreenHeight;
    const double rowWeight = 255.0 * area.height / kScreenHeight;
    const double columnWeight = 255.0 * area.width / kScreenWidth;
    for (int line : lineRows) {
      int sum = 0;
      for (int y = area.y; y < area.y + area.height; ++y) {
        // Neighbouring screen pixels are included because a blended window pixel at the line's
        // edge may be mapped to them. The lines stand at least 26 pixels apart, so no other line
        // gets into the sum.
        if (std::abs(platform::WindowToScreen(area, clearX, y).y - line) <= 1) {
          sum += static_cast<int>(picture.At(clearX, y) & 0xFF);
        }
      }
      EXPECT_NEAR(sum, rowWeight, rowWeight * 0.02)
          << window.width << " x " << window.height << ", row " << line;
    }
    for (int line : lineColumns) {
      int sum = 0;
      for (int x = area.x; x < area.x + area.width; ++x) {
        if (std::abs(platform::WindowToScreen(area, x, clearY).x - line) <= 1) {
          sum += static_cast<int>(picture.At(x, clearY) & 0xFF);
        }
      }
      EXPECT_NEAR(sum, columnWeight, columnWeight * 0.02)
          << window.width << " x " << window.height << ", column " << line;
    }
    // The bars are black.
    if (area.x > 0) {
      EXPECT_EQ(picture.At(area.x - 1, clearY), 0u) << window.width;
    }
    if (area.y > 0) {
      EXPECT_EQ(picture.At(clearX, area.y - 1), 0u) << window.width;
    }
  }
}

TEST(EvenScaler, RedrawingTheWindowRectOfAChangeGivesTheWholePicture) {
  ScreenPixels before{};
  // The values wrap at 256 and differ between neighbours, by 7 across and by 192 down, so a pixel
  // taken from the wrong place shows up.
  for (std::size_t i = 0; i < before.size(); ++i) before[i] = static_cast<std::uint8_t>(i * 7);
  const Rect changes[] = {{0, 0, 1, 1},     {319, 199, 1, 1}, {32, 6, 176, 6},
                          {150, 0, 1, 200}, {0, 100, 320, 1}, {77, 33, 15, 21}};
  const PackedColours colours = GreyColours();
  for (const Size& window : kWindowSizes) {
    EvenScaler scaler;
    scaler.Resize(window);
    const Rect whole{0, 0, window.width, window.height};
    for (const Rect& change : changes) {
      ScreenPixels after = before;
      for (int y = change.y; y < change.y + change.height; ++y) {
        for (int x = change.x; x < change.x + change.width; ++x) {
          // An exclusive or with a value other than 0 changes every pixel of the rectangle,
          // whatever it held before.
          after[static_cast<std::size_t>(y * kScreenWidth + x)] ^= 0x5A;
        }
      }
      Picture partial(window);
      scaler.Draw(before, colours, whole, partial.AsTarget());
      // Blending carries a change into window pixels shared with its neighbours. If this rectangle
      // were too small, old pixels would stay at its border and the comparison with the full
      // drawing would fail.
      const Rect redrawn = scaler.WindowRectOf(change);
      scaler.Draw(after, colours, redrawn, partial.AsTarget());
      Picture full(window);
      scaler.Draw(after, colours, whole, full.AsTarget());
      EXPECT_EQ(partial.pixels, full.pixels) << window.width << " x " << window.height
                                             << ", change at " << change.x << ", " << change.y;
      // Only a neighbourhood of the change is redrawn.
      EXPECT_LE(redrawn.width, (change.width + 2) * window.width / kScreenWidth + 2);
      // The limit allows one more screen pixel on each side and two window pixels for rounding:
      // one changed row at 960 window rows may redraw 3 x 960 / 200 + 2 = 16. Without it, a
      // rectangle of the whole window would pass too.
      EXPECT_LE(redrawn.height, (change.height + 2) * window.height / kScreenHeight + 2);
    }
  }
}

}  // namespace
