#pragma once

// How far a finger's press reaches on a display: about 2.5 mm on the glass, told to
// the game in screen columns (toolkit/hotspot_hit.h).
namespace platform {

constexpr double kFingerReachMillimetres = 2.5;
// A display that does not tell its density is taken at 96 dots an inch.
constexpr double kUsualDotsPerInch = 96.0;

// The reach in screen columns, 1..320, on a display of `dotsPerInch` (0 or less when it
// does not say) where a screen column is `dotsPerColumn` dots wide.
int FingerReach(double dotsPerInch, double dotsPerColumn);

}  // namespace platform
