/*
 * Draws buttons and records their click areas in the hotspot table of the current toolkit run.
 * DrawButton registers first and draws second, so a full table stops it before a pixel changes.
 * HotspotContains tests a point against one recorded area.
 */
#include "toolkit/buttons.h"

#include <algorithm>

#include "platform/fatal_error.h"
#include "platform/screen.h"
#include "toolkit/font_text.h"
#include "toolkit/toolkit_run_state.h"

HotspotTable& Hotspots() {
  return ToolkitRun().hotspots;
}

void ResetHotspots() {
  Hotspots().count = 0;
}

namespace {

void RegisterHotspot(std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h,
                     const std::string& label) {
  HotspotTable& table = Hotspots();
  if (table.count >= kMaxHotspots) throw FatalError("Subscript out of range");
  // The count rises first, so the first hotspot lands in entry 1 and the 300th in the last.
  table.count = static_cast<std::int16_t>(table.count + 1);
  table.entry[table.count] = Hotspot{x, y, w, h, label};
}

// The far edge of a rectangle, kept within the 16-bit range however wide it is.
std::int16_t Far(std::int16_t from, std::int16_t extent) {
  // The sum is made in int: 32000 + 1000 gives 32767 here, where a bare cast would wrap to -32536.
  return static_cast<std::int16_t>(std::clamp(from + extent, -32768, 32767));
}

}  // namespace

void DrawButton(std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h,
                const std::string& label, ButtonStyle style, Colour textColour, Register reg) {
  if (reg == Register::kYes) RegisterHotspot(x, y, w, h, label);
  const auto captionX = static_cast<std::int16_t>(x + 3);
  switch (style.kind) {
    case ButtonKind::kFrame:
      DrawBox(x, y, Far(x, w), Far(y, h), kDefaultColour);
      DrawTextAt(label, captionX, y, textColour, TextSize::kNormal);
      break;
    case ButtonKind::kLabelOnly:
      DrawTextAt(label, static_cast<std::int16_t>(x + 15), y, textColour, TextSize::kNormal);
      break;
    case ButtonKind::kHotspotOnly:
      break;
    case ButtonKind::kFilled:
      FillBox(x, y, Far(x, w), Far(y, h), style.fill.index);
      DrawBox(x, y, Far(x, w), Far(y, h), kBlack.index);
      DrawTextAt(label, captionX, y, textColour, TextSize::kNormal);
      break;
  }
}

bool HotspotContains(const Hotspot& spot, std::int16_t px, std::int16_t py) {
  // The sums are ints and cannot wrap. With x 10 and w 3, columns 11 and 12 are inside; a width
  // below 2 holds none.
  return spot.x < px && spot.x + spot.w > px && spot.y < py && spot.y + spot.h > py;
}
