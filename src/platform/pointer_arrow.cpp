/*
 * Builds the scaled arrow by taking, for each output pixel, the arrow pixel under its centre.
 */
#include "platform/pointer_arrow.h"

#include <algorithm>
#include <cmath>

ScaledArrow ScaleArrow(double pixelWidth, double pixelHeight, int largest) {
  ScaledArrow arrow;
  // A tiny scale could round to 0; the clamp keeps one pixel, and needs `largest` to be at least
  // 1.
  arrow.width = std::clamp(static_cast<int>(std::lround(kArrowWidth * pixelWidth)), 1, largest);
  arrow.height = std::clamp(static_cast<int>(std::lround(kArrowHeight * pixelHeight)), 1, largest);
  arrow.pixels.resize(static_cast<std::size_t>(arrow.width) * arrow.height);
  for (int y = 0; y < arrow.height; ++y) {
    // The row's centre in whole numbers: at height 38, row 3 gives 7 * 19 / 76 = 1.
    const int arrowY = std::min((2 * y + 1) * kArrowHeight / (2 * arrow.height), kArrowHeight - 1);
    for (int x = 0; x < arrow.width; ++x) {
      const int arrowX = std::min((2 * x + 1) * kArrowWidth / (2 * arrow.width), kArrowWidth - 1);
      const char code = ArrowPixel(arrowX, arrowY);
      arrow.pixels[static_cast<std::size_t>(y) * arrow.width + x] = code == 'B'   ? 0xFF000000u
                                                                    : code == 'W' ? 0xFFFFFFFFu
                                                                                  : 0u;
    }
  }
  return arrow;
}
