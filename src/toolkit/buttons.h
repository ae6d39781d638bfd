#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "toolkit/colour.h"

// Buttons and the hotspot table that the screen loop hit-tests.

constexpr int kMaxHotspots = 300;

// What a button draws: a white frame with the caption inside its top edge, the
// caption alone, nothing (an invisible click area), or a box filled with a colour
// and outlined in black with the caption as in a frame.
enum class ButtonKind { kFrame, kLabelOnly, kHotspotOnly, kFilled };

struct ButtonStyle {
  ButtonKind kind = ButtonKind::kFrame;
  Colour fill{};  // a filled button's colour; any of the 256
};

inline constexpr ButtonStyle kFrame{ButtonKind::kFrame};
inline constexpr ButtonStyle kLabelOnly{ButtonKind::kLabelOnly};
inline constexpr ButtonStyle kHotspotOnly{ButtonKind::kHotspotOnly};
constexpr ButtonStyle Filled(Colour fill) {
  return {ButtonKind::kFilled, fill};
}

// Whether a button is added to the hotspot table.
enum class Register { kNo, kYes };

struct Hotspot {
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t w = 0;
  std::int16_t h = 0;
  std::string label;
};

struct HotspotTable {
  std::int16_t count = 0;
  std::array<Hotspot, kMaxHotspots + 1> entry{};  // entries 1..count; 0 is never used
};

HotspotTable& Hotspots();

// Empties the table: every screen does this before it draws.
void ResetHotspots();

// Draws the rectangle (x, y)-(x + w, y + h) in `style` with its caption in
// `textColour`, and with Register::kYes adds it to the hotspot table under the label.
// A 301st hotspot stops with "Subscript out of range".
void DrawButton(std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h,
                const std::string& label, ButtonStyle style, Colour textColour, Register reg);

// Whether the point lies strictly inside hotspot i: its border lines are outside.
bool HotspotContains(const Hotspot& spot, std::int16_t px, std::int16_t py);
