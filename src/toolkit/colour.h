#pragma once

#include <cstdint>

// An index into the 256-colour palette. A type of its own, so that a colour cannot
// be passed where a position, a size or a button style is wanted, nor the reverse.
struct Colour {
  std::uint8_t index = 0;

  friend constexpr bool operator==(Colour, Colour) = default;
};

// The colours the screens draw with (the default palette's first entries and its
// grey ramp).
inline constexpr Colour kBlack{0};
inline constexpr Colour kRed{4};
inline constexpr Colour kGrey{7};
inline constexpr Colour kGreen{10};
inline constexpr Colour kWhite{15};
inline constexpr Colour kDarkGrey{19};
