#pragma once

#include <array>
#include <cstdint>

// The default 256-colour palette of the VGA's 320 x 200 mode, as 8-bit red, green,
// blue. The game never changes a colour.
using Palette = std::array<std::array<std::uint8_t, 3>, 256>;

const Palette& DefaultPalette();
