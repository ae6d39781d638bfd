#pragma once

#include <string>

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
