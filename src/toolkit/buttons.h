#pragma once

#include <array>
#include <cstdint>
#include <string>

// Buttons and the hotspot table that the screen loop hit-tests.

constexpr int kMaxHotspots = 300;

// Button styles; any other fill from 0 to 255 is the colour of a filled button.
constexpr std::int16_t kFrame = -1;
constexpr std::int16_t kLabelOnly = -2;
constexpr std::int16_t kHotspotOnly = -3;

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

// Draws the rectangle (x, y)-(x + w, y + h) in the style `fill` with its caption, and
// with register 1 adds it to the hotspot table under the label. A 301st hotspot
// stops with "Subscript out of range".
void DrawButton(std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h,
                const std::string& label, std::int16_t fill, std::int16_t textColour,
                std::int16_t reg);

// Whether the point lies strictly inside hotspot i: its border lines are outside.
bool HotspotContains(const Hotspot& spot, std::int16_t px, std::int16_t py);
