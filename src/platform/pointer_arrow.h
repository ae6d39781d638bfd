#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The classic small arrow pointer that the windowed backends show, tip at the top
// left, one character a pixel: B black edge, W white, . clear.
constexpr int kArrowWidth = 11;
constexpr int kArrowHeight = 19;
constexpr const char* kArrow =
    "B.........."
    "BB........."
    "BWB........"
    "BWWB......."
    "BWWWB......"
    "BWWWWB....."
    "BWWWWWB...."
    "BWWWWWWB..."
    "BWWWWWWWB.."
    "BWWWWWWWWB."
    "BWWWWWWWWWB"
    "BWWWWWWBBBB"
    "BWWWBWWB..."
    "BWWB.BWWB.."
    "BWB..BWWB.."
    "BB....BWWB."
    "B.....BWWB."
    ".......BWWB"
    "........BB.";
static_assert(std::char_traits<char>::length(kArrow) == kArrowWidth * kArrowHeight);

constexpr char ArrowPixel(int x, int y) {
  return kArrow[y * kArrowWidth + x];
}

// The arrow at the size of the screen's pixels on the host (`pixelWidth` x
// `pixelHeight` of the host's units for one screen pixel), nearest-neighbour, at most
// `largest` across and down. Its pixels are 32-bit words, row by row: 0xFF000000
// black, 0xFFFFFFFF white, 0 clear, which read the same as ARGB words and as
// little-endian RGBA bytes.
struct ScaledArrow {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};
ScaledArrow ScaleArrow(double pixelWidth, double pixelHeight, int largest);
