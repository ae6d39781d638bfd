#include "recorded_game/state_dump.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <version>

#include "core/game_state.h"
#include "core/game_state_fields.h"
#include "toolkit/buttons.h"

namespace {

using nlohmann::json;

// The shortest decimal that reads back as the same single-precision value.
json Single(float v) {
  if (!std::isfinite(v)) return nullptr;
  char text[64];
#if defined(__cpp_lib_to_chars)
  const auto result = std::to_chars(text, text + sizeof text, v);
  *result.ptr = '\0';
#else
  // The page's C++ library converts no floating-point value to its shortest text: the
  // fewest significant digits that read back as the same value serve instead.
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(v));
    if (std::strtof(text, nullptr) == v) break;
  }
#endif
  return std::strtod(text, nullptr);
}

// JSON strings must be UTF-8; the game's texts are bytes, shown here as Latin-1.
std::string Text(const std::string& bytes) {
  std::string out;
  for (const char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out += ch;
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

template <typename Array>
json Numbers(const Array& values) {
  json list = json::array();
  for (const auto v : values) list.push_back(v);
  return list;
}

}  // namespace

std::string StateJson(const platform::MachineFacts& machine) {
  const GameState& g = game;
  json s;
  for (const auto& field : kSingleFields) s[field.name] = Single(g.*field.member);
  for (const auto& field : kCountFields) s[field.name] = g.*field.member;
  for (const auto& field : kTextFields) s[field.name] = Text(g.*field.member);

  json ingredients = json::array();
  for (const IngredientRow& row : g.Ingredient) {
    ingredients.push_back(
        {{"name", Text(row.name)}, {"stock", row.stock}, {"unitCost", Single(row.unitCost)}});
  }
  s["Ingredient"] = ingredients;
  json menu = json::array();
  for (const MenuItemRow& row : g.MenuItem) {
    menu.push_back({{"name", Text(row.name)},
                    {"price", Single(row.price)},
                    {"recipe", Text(row.recipe)},
                    {"soldTotal", row.soldTotal},
                    {"soldToday", row.soldToday}});
  }
  s["MenuItem"] = menu;
  s["ticketItems"] = Numbers(g.ticketItems);
  json variants = json::array();
  for (const std::string& v : g.variantRecipe) variants.push_back(Text(v));
  s["variantRecipe"] = variants;
  s["expandedRecipe"] = Numbers(g.expandedRecipe);
  s["itemSequence"] = Numbers(g.itemSequence);

  json spots = json::array();
  const HotspotTable& table = Hotspots();
  for (int i = 1; i <= table.count; ++i) {
    const Hotspot& h = table.entry[i];
    spots.push_back({{"x", h.x}, {"y", h.y}, {"w", h.w}, {"h", h.h}, {"label", Text(h.label)}});
  }
  s["hotspots"] = spots;
  s["clock"] = machine.ClockSeconds();
  s["pointerVisible"] = machine.pointerVisible;
  s["tones"] = machine.tones;
  return s.dump();
}
