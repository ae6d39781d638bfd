/*
 * Writes the game's global state and the machine's facts as one JSON object. A table pairs each
 * member's name with a function that writes its value; it is filled from the field lists and a few
 * hand-written entries, sorted once by name, and then walked for each dump. Nested rows are not
 * sorted, so their keys must be written in byte order by hand. Texts and single-precision numbers
 * are converted first, so that they come out as valid UTF-8 and short decimals.
 */
#include "recorded_game/state_dump.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <vector>
#include <version>

#include "core/game_state.h"
#include "core/game_state_fields.h"
#include "recorded_game/json_line.h"
#include "toolkit/buttons.h"

namespace {

using json_line::Writer;

// The shortest decimal that reads back as the same single-precision value.
void Single(Writer& out, float v) {
  if (!std::isfinite(v)) {
    // Raw keeps the Writer's comma bookkeeping right, which appending to the text directly would
    // not.
    out.Raw("null");
    return;
  }
  char text[64];
#if defined(__cpp_lib_to_chars)
  // to_chars writes no terminator, and strtod below needs one; the shortest form of a float is far
  // shorter than the buffer, so there is room for it.
  const auto result = std::to_chars(text, text + sizeof text, v);
  *result.ptr = '\0';
#else
  // The page's C++ library converts no floating-point value to its shortest text: the
  // fewest significant digits that read back as the same value serve instead.
  for (int digits = 1; digits <= 9; ++digits) {
    // Nine significant digits are enough to tell any two floats apart, so the loop ends with a
    // text that reads back the same even if no shorter one does.
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(v));
    if (std::strtof(text, nullptr) == v) break;
  }
#endif
  // Going through the decimal text keeps the output short: 0.1f widened straight to double would
  // print as 0.10000000149011612, while "0.1" read as a double prints as 0.1.
  out.Double(std::strtod(text, nullptr));
}

// JSON strings must be UTF-8; the game's texts are bytes, shown here as Latin-1.
void Text(Writer& out, const std::string& bytes) {
  // Plain ASCII is already valid UTF-8 and goes out without a copy.
  if (std::all_of(bytes.begin(), bytes.end(),
                  [](char ch) { return static_cast<unsigned char>(ch) < 0x80; })) {
    out.String(bytes);
    return;
  }
  std::string utf8;
  for (const char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      utf8 += ch;
    } else {
      // Two bytes hold any value from 0x80 to 0xFF: 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 =
      // 0xA9.
      utf8 += static_cast<char>(0xC0 | (c >> 6));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  out.String(utf8);
}

// Takes any list whose elements convert to a 64-bit integer; an empty one gives [].
template <typename List>
void Numbers(Writer& out, const List& values) {
  out.BeginArray();
  for (const auto v : values) out.Integer(v);
  out.EndArray();
}

// The rows' members in byte order.
void Ingredients(Writer& out, const GameState& g) {
  out.BeginArray();
  for (const IngredientRow& row : g.Ingredient) {
    out.BeginObject();
    out.Key("name");
    Text(out, row.name);
    out.Key("stock");
    out.Integer(row.stock);
    out.Key("unitCost");
    Single(out, row.unitCost);
    out.EndObject();
  }
  out.EndArray();
}

void MenuItems(Writer& out, const GameState& g) {
  out.BeginArray();
  for (const MenuItemRow& row : g.MenuItem) {
    // A new field has to go in at its place in byte order, since the Writer keeps the order of the
    // calls: soldToday stands before soldTotal because 'd' sorts before 't'.
    out.BeginObject();
    out.Key("name");
    Text(out, row.name);
    out.Key("price");
    Single(out, row.price);
    out.Key("recipe");
    Text(out, row.recipe);
    out.Key("soldToday");
    out.Integer(row.soldToday);
    out.Key("soldTotal");
    out.Integer(row.soldTotal);
    out.EndObject();
  }
  out.EndArray();
}

void Variants(Writer& out, const GameState& g) {
  out.BeginArray();
  for (const std::string& v : g.variantRecipe) Text(out, v);
  out.EndArray();
}

void HotspotList(Writer& out) {
  out.BeginArray();
  // The hotspots live in a table of their own outside GameState, which is why this function takes
  // no state.
  const HotspotTable& table = Hotspots();
  for (int i = 1; i <= table.count; ++i) {
    // Entries count from 1 up to and including table.count; entry 0 is not written.
    const Hotspot& h = table.entry[i];
    out.BeginObject();
    out.Key("h");
    out.Integer(h.h);
    out.Key("label");
    Text(out, h.label);
    out.Key("w");
    out.Integer(h.w);
    out.Key("x");
    out.Integer(h.x);
    out.Key("y");
    out.Integer(h.y);
    out.EndObject();
  }
  out.EndArray();
}

// One member of the state: its name and how its value is written.
struct Member {
  // A view, not a copy: the text it points to must live as long as the member table, which
  // StateJson keeps until the program ends.
  std::string_view name;
  std::function<void(Writer&, const GameState&, const platform::MachineFacts&)> write;
};

// The state's members in byte order of their names, as the line writes them.
std::vector<Member> MembersInKeyOrder() {
  // Only sizes the reservation: a count left behind after adding a member costs a reallocation,
  // not a wrong result.
  constexpr std::size_t kOtherMembers = 10;  // the lists, and the machine's three
  std::vector<Member> members;
  members.reserve(kSingleFields.size() + kCountFields.size() + kTextFields.size() + kOtherMembers);
  for (const auto& field : kSingleFields) {
    // The lambda copies the pointer to member, not the loop's reference, so it stays usable after
    // this function returns.
    members.push_back({field.name, [member = field.member](Writer& out, const GameState& g,
                                                           const platform::MachineFacts&) {
                         Single(out, g.*member);
                       }});
  }
  for (const auto& field : kCountFields) {
    members.push_back({field.name, [member = field.member](Writer& out, const GameState& g,
                                                           const platform::MachineFacts&) {
                         out.Integer(g.*member);
                       }});
  }
  for (const auto& field : kTextFields) {
    members.push_back({field.name, [member = field.member](Writer& out, const GameState& g,
                                                           const platform::MachineFacts&) {
                         Text(out, g.*member);
                       }});
  }
  using Facts = platform::MachineFacts;
  // From here on come the members that the three field lists do not supply. They may be added in
  // any order, because the sort below places them.
  members.push_back(
      {"Ingredient", [](Writer& out, const GameState& g, const Facts&) { Ingredients(out, g); }});
  members.push_back(
      {"MenuItem", [](Writer& out, const GameState& g, const Facts&) { MenuItems(out, g); }});
  members.push_back({"ticketItems", [](Writer& out, const GameState& g, const Facts&) {
                       Numbers(out, g.ticketItems);
                     }});
  members.push_back(
      {"variantRecipe", [](Writer& out, const GameState& g, const Facts&) { Variants(out, g); }});
  members.push_back({"expandedRecipe", [](Writer& out, const GameState& g, const Facts&) {
                       Numbers(out, g.expandedRecipe);
                     }});
  members.push_back({"itemSequence", [](Writer& out, const GameState& g, const Facts&) {
                       Numbers(out, g.itemSequence);
                     }});
  members.push_back(
      {"hotspots", [](Writer& out, const GameState&, const Facts&) { HotspotList(out); }});
  // The last three read the machine's facts rather than the game state.
  members.push_back({"clock", [](Writer& out, const GameState&, const Facts& machine) {
                       out.Double(machine.ClockSeconds());
                     }});
  members.push_back({"pointerVisible", [](Writer& out, const GameState&, const Facts& machine) {
                       out.Bool(machine.pointerVisible);
                     }});
  members.push_back({"tones", [](Writer& out, const GameState&, const Facts& machine) {
                       out.Integer(machine.tones);
                     }});
  // Bytes are compared, not letters, so capitals come first: "Ingredient" and "MenuItem" stand
  // before "clock". Two members of the same name would both be written, as nothing here drops
  // duplicates.
  std::sort(members.begin(), members.end(),
            [](const Member& a, const Member& b) { return a.name < b.name; });
  return members;
}

}  // namespace

// Written straight into one string: the harness writes a state at every `state`
// command, and building each value apart took most of its time on store days.
std::string StateJson(const platform::MachineFacts& machine) {
  // Built at the first call and kept, so the sorting and the function objects are paid for once.
  static const std::vector<Member> kMembers = MembersInKeyOrder();
  std::string text;
  // A starting size that saves early reallocations, not a limit; a longer state grows the string.
  text.reserve(4096);
  Writer out(text);
  out.BeginObject();
  for (const Member& member : kMembers) {
    out.Key(member.name);
    // Reads the global `game` as it stands at this moment, so the text describes the state at the
    // time of the call.
    member.write(out, game, machine);
  }
  out.EndObject();
  return text;
}
