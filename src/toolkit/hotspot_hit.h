#pragma once

#include <cstdint>

#include "toolkit/buttons.h"

// Which hotspot a press lands on. The mouse's press lands on the first registered
// hotspot that strictly contains the pointer, as ever. A finger's press that lands
// outside every hotspot presses the one whose nearest inner pixel lies within the
// finger's reach and nearer than any other's, as if it had come at that pixel.

// Screen rows are 1.2 times as tall as columns are wide (a 320 x 200 picture at 4:3):
// distances are measured on the glass, in fifths of a column, so a column counts 5 and
// a row 6.
constexpr int kColumnFifths = 5;
constexpr int kRowFifths = 6;

struct HotspotHit {
  int index = 0;       // the hotspot pressed, 0 for none
  std::int16_t x = 0;  // where the press counts: the pointer itself, or for a press
  std::int16_t y = 0;  // that reached a hotspot, that hotspot's nearest inner pixel
};

// The hotspot of `table` that a press at (px, py) lands on. `reach` is how far the
// finger that pressed reaches, in screen columns; 0 for a mouse, whose press must land
// inside. A press as near to two hotspots as it can be presses neither.
HotspotHit HitAt(const HotspotTable& table, std::int16_t px, std::int16_t py, int reach);
