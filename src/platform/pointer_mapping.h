#pragma once

#include <cstdint>

#include "platform/machine.h"

// The mouse service's readings for a pointer on a screen pixel: CX on the 640-wide
// grid, two units a column, and DX one unit a row.
namespace platform {

struct MouseReading {
  std::int16_t cx = 0;
  std::int16_t dx = 0;
  std::int16_t buttons = 0;  // bit 0 left, bit 1 right
  // How far the finger of the last left press reaches, in screen columns; 0 when a
  // mouse pressed it (Input::reach).
  std::int16_t reach = 0;
};

// The pixel is taken within -1..319 and -1..199.
MouseReading ReadingAt(PointerPixel pixel, int buttons);

}  // namespace platform
