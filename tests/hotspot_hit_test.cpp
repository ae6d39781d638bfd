#include "toolkit/hotspot_hit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

std::int16_t S(int v) {
  return static_cast<std::int16_t>(v);
}

// Two buttons side by side with a gap of 9 columns between their border lines (the
// store's ingredient row has such gaps), a wide one under them, and a bar of one row
// that no press can land on.
HotspotTable Table() {
  HotspotTable table;
  const std::vector<Hotspot> spots = {
      {S(10), S(40), S(58), S(33), "LEFT"},    // inside: x 11..67, y 41..72
      {S(78), S(40), S(58), S(33), "RIGHT"},   // inside: x 79..135, y 41..72
      {S(10), S(100), S(200), S(20), "WIDE"},  // inside: x 11..209, y 101..119
      {S(250), S(5), S(60), S(1), "BAR"},      // no inside at all
  };
  for (const Hotspot& spot : spots) table.entry[++table.count] = spot;
  return table;
}

struct Case {
  const char* what;
  int px, py, reach;
  int index;  // 0: none
  int x, y;   // where the press counts
};

TEST(HitAt, APressLandsInsideOrWithinAFingersReach) {
  const HotspotTable table = Table();
  const Case cases[] = {
      // The mouse: strictly inside, nothing else.
      {"mouse inside", 30, 50, 0, 1, 30, 50},
      {"mouse on the border line", 10, 50, 0, 0, 10, 50},
      {"mouse a column beside", 9, 50, 0, 0, 9, 50},
      {"mouse in the gap", 72, 50, 0, 0, 72, 50},
      // A finger inside is the mouse's press.
      {"finger inside", 30, 50, 10, 1, 30, 50},
      {"finger inside the second", 100, 60, 10, 2, 100, 60},
      // Near one: the nearest inner pixel.
      {"finger on the border line", 10, 50, 10, 1, 11, 50},
      {"finger left of the first", 3, 50, 10, 1, 11, 50},
      {"finger above a corner", 5, 36, 10, 1, 11, 41},
      {"finger below the wide one", 150, 125, 10, 3, 150, 119},
      // Between two, the nearer; equally near, neither.
      {"gap, nearer the left", 72, 50, 10, 1, 67, 50},
      {"gap, nearer the right", 75, 50, 10, 2, 79, 50},
      {"gap, halfway between", 73, 63, 10, 0, 73, 63},
      {"between a button and the wide one, nearer the wide", 40, 90, 14, 3, 40, 101},
      {"between a button and the wide one, nearer the button", 40, 80, 14, 1, 40, 72},
      // Rows count 1.2 columns: a reach of 8 takes 8 columns, and only 6 rows.
      {"8 columns beside, reach 8", 3, 50, 8, 1, 11, 50},
      {"9 columns beside, reach 8", 2, 50, 8, 0, 2, 50},
      {"6 rows above, reach 8", 30, 35, 8, 1, 30, 41},
      {"7 rows above, reach 8", 30, 34, 8, 0, 30, 34},
      // Out of reach of any, and the bar that has no inside.
      {"far from all", 200, 20, 10, 0, 200, 20},
      {"on the bar", 280, 5, 10, 0, 280, 5},
  };
  for (const Case& c : cases) {
    const HotspotHit hit = HitAt(table, S(c.px), S(c.py), c.reach);
    EXPECT_EQ(hit.index, c.index) << c.what;
    EXPECT_EQ(hit.x, c.x) << c.what;
    EXPECT_EQ(hit.y, c.y) << c.what;
  }
}

TEST(HitAt, AtTheSamePixelTheFirstRegisteredIsPressed) {
  HotspotTable table;
  table.entry[++table.count] = {S(10), S(10), S(20), S(20), "FIRST"};
  table.entry[++table.count] = {S(10), S(10), S(20), S(20), "AGAIN"};
  EXPECT_EQ(HitAt(table, S(15), S(15), 0).index, 1);
  const HotspotHit near = HitAt(table, S(5), S(15), 10);
  EXPECT_EQ(near.index, 1);
  EXPECT_EQ(near.x, 11);
}

TEST(HitAt, AnEmptyTableTakesNoPress) {
  const HotspotTable table;
  EXPECT_EQ(HitAt(table, S(0), S(0), 320).index, 0);
  EXPECT_EQ(HitAt(table, S(-1), S(-1), 0).index, 0);
}

}  // namespace
