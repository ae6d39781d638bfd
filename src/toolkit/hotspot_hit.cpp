#include "toolkit/hotspot_hit.h"

#include <algorithm>
#include <cstdint>

namespace {

// The hotspot's inner pixel nearest to (px, py): its border lines are outside.
void NearestInside(const Hotspot& spot, std::int16_t px, std::int16_t py, std::int16_t& x,
                   std::int16_t& y) {
  x = static_cast<std::int16_t>(std::clamp<int>(px, spot.x + 1, spot.x + spot.w - 1));
  y = static_cast<std::int16_t>(std::clamp<int>(py, spot.y + 1, spot.y + spot.h - 1));
}

// The square of the distance between two pixels on the glass, in fifths of a column.
std::int64_t GlassDistanceSquared(int x0, int y0, int x1, int y1) {
  const std::int64_t dx = static_cast<std::int64_t>(x1 - x0) * kColumnFifths;
  const std::int64_t dy = static_cast<std::int64_t>(y1 - y0) * kRowFifths;
  return dx * dx + dy * dy;
}

// Whether the hotspot has a pixel inside its border lines at all.
bool HasInside(const Hotspot& spot) {
  return spot.w >= 2 && spot.h >= 2;
}

}  // namespace

HotspotHit HitAt(const HotspotTable& table, std::int16_t px, std::int16_t py, int reach) {
  const int count = table.count;
  for (int i = 1; i <= count; ++i) {
    if (HotspotContains(table.entry[i], px, py)) return {i, px, py};
  }
  HotspotHit hit{0, px, py};
  if (reach <= 0) return hit;
  // changed: A finger is not a pointer's tip
  const std::int64_t reachFifths = static_cast<std::int64_t>(reach) * kColumnFifths;
  std::int64_t best = reachFifths * reachFifths + 1;  // nearer than this is in reach
  bool tied = false;
  for (int i = 1; i <= count; ++i) {
    const Hotspot& spot = table.entry[i];
    if (!HasInside(spot)) continue;
    std::int16_t x = 0, y = 0;
    NearestInside(spot, px, py, x, y);
    const std::int64_t d = GlassDistanceSquared(px, py, x, y);
    if (d < best) {
      hit = {i, x, y};
      best = d;
      tied = false;
    } else if (d == best && (x != hit.x || y != hit.y)) {
      // At the same pixel the first registered is pressed, as a mouse there presses it.
      tied = true;
    }
  }
  if (tied) return {0, px, py};
  return hit;
}
