/*
 * Compares two screens row by row and gathers each run of neighbouring changed rows into one
 * rectangle, as wide as the outermost changed columns of the run.
 */
#include "platform/screen_changes.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

// The first and one past the last changed column of row y; first == end when none.
std::pair<int, int> ChangedColumns(const ScreenPixels& before, const ScreenPixels& after, int y) {
  const std::uint8_t* a = before.data() + y * kScreenWidth;
  const std::uint8_t* b = after.data() + y * kScreenWidth;
  // Equal rows leave here, so a differing byte exists and both scans below stop inside the row.
  if (std::memcmp(a, b, kScreenWidth) == 0) return {0, 0};
  int first = 0;
  while (a[first] == b[first]) ++first;
  int end = kScreenWidth;
  while (a[end - 1] == b[end - 1]) --end;
  return {first, end};
}

}  // namespace

std::vector<Rect> ChangedBands(const ScreenPixels& before, const ScreenPixels& after) {
  return ChangedBands(before, after, 0, kScreenHeight - 1);
}

std::vector<Rect> ChangedBands(const ScreenPixels& before, const ScreenPixels& after, int from,
                               int to) {
  std::vector<Rect> bands;
  bool open = false;
  int left = 0;
  int right = 0;
  int top = 0;
  const int last = std::min(to, kScreenHeight - 1);
  // The extra pass at last + 1 compares nothing and counts as unchanged, which closes a run still
  // open: changes in rows 198 and 199 are pushed at y = 200 with height 2.
  for (int y = std::max(from, 0); y <= last + 1; ++y) {
    const auto [first, end] = y <= last ? ChangedColumns(before, after, y) : std::pair{0, 0};
    if (first < end) {
      if (!open) {
        open = true;
        top = y;
        left = first;
        right = end;
      }
      left = std::min(left, first);
      right = std::max(right, end);
    } else if (open) {
      bands.push_back({left, top, right - left, y - top});
      open = false;
    }
  }
  return bands;
}

}  // namespace platform
