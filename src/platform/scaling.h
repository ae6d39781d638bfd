#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/screen.h"

// How the 320 x 200 screen fills a window of any size with even pixels: the shape of a
// monitor of the time (4:3, each pixel 1.2 times as high as wide), centred, with black
// bars on the rest; every screen pixel row and column covering the same share of the
// window, so that a one-pixel line is as bright and as thick as the next one at every
// size. Portable: the window and the page both show the screen through it.
namespace platform {

// The 200 rows are shown 240 units high: 4:3.
constexpr int kShownWidth = kScreenWidth;
constexpr int kShownHeight = 240;

struct Size {
  int width = 0;
  int height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool Empty() const { return width <= 0 || height <= 0; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct ScreenPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// The 4:3 area of a window of `window` pixels: as large as fits, centred, whole pixels.
Rect PictureArea(Size window);

// The window size to open on a desktop of `desktop` usable pixels: the largest 4:3 size
// at which the screen is enlarged by whole numbers both ways (1600 x 1200: five times
// across, six times down) that fits; else the largest 4:3 size that fits, and never
// less than the smallest window, 320 x 240.
Size DefaultWindowSize(Size desktop);

// The widths of the frame that a window manager draws around a window: title bar
// (top), borders.
struct Frame {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
};

// Where a window opens on a desktop whose work area is `workArea`, as the rectangle of
// its inside: the DefaultWindowSize of the room that the work area leaves inside the
// window's `frame`, centred so that the window with its frame lies on the work area
// (at its top-left corner if even the smallest window does not fit).
Rect FittedWindow(const Rect& workArea, const Frame& frame);

// The screen pixel that the centre of window pixel (x, y) falls in, for a picture shown
// in `area`; a pixel on a bar gives the nearest edge pixel of the screen.
ScreenPoint WindowToScreen(const Rect& area, int x, int y);

// How one window pixel along an axis of the picture mixes the screen's pixels: `first`
// alone, or `first` and the next one with `secondWeight` parts in 256 of the next. The
// weights are the share of the window pixel that each screen pixel covers, so every
// screen pixel (but the first and last, which may lose a rounding) carries the same
// total weight along the axis: area / screen pixels.
struct Tap {
  std::uint16_t first = 0;
  std::uint16_t secondWeight = 0;
};

// One tap per window pixel of an axis `areaPixels` long showing `screenPixels`.
std::vector<Tap> AxisTaps(int screenPixels, int areaPixels);

// Packed 32-bit colours of the 256 indices in the target's own pixel format. Every
// channel must be 8 bits wide: the scaler mixes the four bytes independently.
using PackedColours = std::array<std::uint32_t, 256>;

// A 32-bit picture the scaler writes into: `pixels` is the window's top-left pixel.
struct Target {
  std::uint32_t* pixels = nullptr;
  int pitchBytes = 0;
  Size size;
};

// Scales the screen into windows of one size.
class EvenScaler {
 public:
  // Prepares for a window of `window` pixels; returns whether the size changed.
  bool Resize(Size window);
  // The same for a target that is the picture's area itself (a page's canvas sized
  // to 4:3 by the page), without bars: the picture fills it.
  bool ResizeToFill(Size target);
  const Rect& Area() const { return area_; }
  Size WindowSize() const { return window_; }

  // The window rectangle whose pixels depend on the screen rectangle `changed`.
  Rect WindowRectOf(const Rect& changed) const;
  // Draws the window pixels of `windowRect` (from WindowRectOf, or the whole window)
  // from `screen`; bars are black.
  void Draw(const ScreenPixels& screen, const PackedColours& colours, const Rect& windowRect,
            const Target& target) const;

 private:
  bool Prepare(Size window, const Rect& area);
  void DrawRow(const ScreenPixels& screen, const PackedColours& colours, int areaRow, int left,
               int right, std::uint32_t* out) const;

  Size window_;
  Rect area_;
  std::vector<Tap> columns_;
  std::vector<Tap> rows_;
};

// Mixes two packed colours, `weight` parts in 256 of `b`, byte by byte.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b, unsigned weight);

}  // namespace platform
