#include "platform/pointer_mapping.h"

#include <algorithm>

namespace platform {

MouseReading ReadingAt(PointerPixel pixel, int buttons) {
  const int x = std::clamp(pixel.x, -1, kScreenWidth - 1);
  const int y = std::clamp(pixel.y, -1, kScreenHeight - 1);
  MouseReading reading;
  // changed: The pointer tests the pixel under the arrow's tip
  // The screen loop takes (CX / 2) - 1 and DX - 1: the pixel itself.
  reading.cx = static_cast<std::int16_t>(2 * (x + 1));
  reading.dx = static_cast<std::int16_t>(y + 1);
  reading.buttons = static_cast<std::int16_t>(buttons & (kLeftButton | kRightButton));
  return reading;
}

}  // namespace platform
