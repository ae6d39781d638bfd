#include "recorded_game/state_dump.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <version>

#include "core/game_state.h"
#include "core/game_state_fields.h"
#include "recorded_game/json_line.h"
#include "toolkit/buttons.h"

namespace {

using json_line::Array;
using json_line::Integer;
using json_line::Object;

// The shortest decimal that reads back as the same single-precision value.
std::string Single(float v) {
  if (!std::isfinite(v)) return "null";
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
  return json_line::Double(std::strtod(text, nullptr));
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
  return json_line::String(out);
}

template <typename List>
std::string Numbers(const List& values) {
  Array list;
  for (const auto v : values) list.Add(Integer(v));
  return list.Text();
}

std::string Ingredients(const GameState& g) {
  Array list;
  for (const IngredientRow& row : g.Ingredient) {
    list.Add(Object()
                 .Add("name", Text(row.name))
                 .Add("stock", Integer(row.stock))
                 .Add("unitCost", Single(row.unitCost))
                 .Text());
  }
  return list.Text();
}

std::string MenuItems(const GameState& g) {
  Array list;
  for (const MenuItemRow& row : g.MenuItem) {
    list.Add(Object()
                 .Add("name", Text(row.name))
                 .Add("price", Single(row.price))
                 .Add("recipe", Text(row.recipe))
                 .Add("soldTotal", Integer(row.soldTotal))
                 .Add("soldToday", Integer(row.soldToday))
                 .Text());
  }
  return list.Text();
}

std::string Variants(const GameState& g) {
  Array list;
  for (const std::string& v : g.variantRecipe) list.Add(Text(v));
  return list.Text();
}

std::string HotspotList() {
  Array list;
  const HotspotTable& table = Hotspots();
  for (int i = 1; i <= table.count; ++i) {
    const Hotspot& h = table.entry[i];
    list.Add(Object()
                 .Add("x", Integer(h.x))
                 .Add("y", Integer(h.y))
                 .Add("w", Integer(h.w))
                 .Add("h", Integer(h.h))
                 .Add("label", Text(h.label))
                 .Text());
  }
  return list.Text();
}

}  // namespace

// Written field by field: the harness writes a state at every `state` command, and a
// tree of JSON values took most of its time on store days.
std::string StateJson(const platform::MachineFacts& machine) {
  const GameState& g = game;
  Object s;
  for (const auto& field : kSingleFields) s.Add(field.name, Single(g.*field.member));
  for (const auto& field : kCountFields) s.Add(field.name, Integer(g.*field.member));
  for (const auto& field : kTextFields) s.Add(field.name, Text(g.*field.member));
  s.Add("Ingredient", Ingredients(g));
  s.Add("MenuItem", MenuItems(g));
  s.Add("ticketItems", Numbers(g.ticketItems));
  s.Add("variantRecipe", Variants(g));
  s.Add("expandedRecipe", Numbers(g.expandedRecipe));
  s.Add("itemSequence", Numbers(g.itemSequence));
  s.Add("hotspots", HotspotList());
  s.Add("clock", json_line::Double(machine.ClockSeconds()));
  s.Add("pointerVisible", json_line::Bool(machine.pointerVisible));
  s.Add("tones", Integer(machine.tones));
  return s.Text();
}
