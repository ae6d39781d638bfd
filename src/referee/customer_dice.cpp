#include "referee/customer_dice.h"

#include <bit>
#include <cmath>

#include "referee/figure_text.h"
#include "referee/rules_model.h"

namespace referee {

namespace {

constexpr std::uint32_t kLowByte = 0xFF;
constexpr int kMenuItemRange = 8;     // items 1 .. 9
constexpr int kStepRange = 14;        // steps 1 .. 15
constexpr int kIngredientRange = 19;  // ingredients 1 .. 20
constexpr int kExtras = kMenuItemCount;
constexpr int kNameCells = 14;  // a 75-pixel box, its caption 3 pixels in
constexpr int kPriceCells = 6;  // a 35-pixel box

// The more the menu costs in all, the fewer items a customer orders; from 30 on the
// last ticket's range stays.
std::int16_t SpreadFor(float total, std::int16_t last) {
  if (total < 10) return 3;
  if (total < 15) return 2;
  if (total < 20) return 1;
  if (total < 30) return 0;
  return last;
}

}  // namespace

void CustomerDice::Reseed(float clockReading) {
  const auto bits = std::bit_cast<std::uint64_t>(static_cast<double>(clockReading));
  const auto top = static_cast<std::uint32_t>(bits >> 48);
  const auto second = static_cast<std::uint32_t>(bits >> 32) & 0xFFFF;
  state_ = ((top ^ second) << 8) | (state_ & kLowByte);
}

float CustomerDice::Roll() {
  state_ = static_cast<std::uint32_t>((std::uint64_t{state_} * 16598013u + 12820163u) % 16777216u);
  return static_cast<float>(state_) / 16777216.0f;
}

std::int16_t CustomerDice::Pick(int spread) {
  const float scaled = Roll() * static_cast<float>(spread) + 1.0f;
  return static_cast<std::int16_t>(std::nearbyint(scaled));
}

float ClockReading(std::int32_t hundredths) {
  return static_cast<float>(static_cast<double>(hundredths) / 100.0);
}

// A ticket: the range from the price total, the number of lines, then for each line
// its item, the step left out (after a reseed, a roll thrown away and a reseed) and,
// for "Extras", the extra ingredient (after a reseed). Every reseed reads the same
// clock: the ticket is made within one pass of the game.
RolledTicket RollTicket(CustomerDice& dice, float clockReading, std::int16_t lastSpread,
                        const GameState& ledger) {
  RolledTicket t;
  dice.Reseed(clockReading);
  t.spread = SpreadFor(ledger.menuPriceTotal, lastSpread);
  t.count = dice.Pick(t.spread);
  for (int line = 1; line <= t.count && line <= kTicketLines; ++line) {
    const std::int16_t m = dice.Pick(kMenuItemRange);
    const MenuItemRow& item = ledger.MenuItem[m];
    t.items[line] = m;
    t.value = static_cast<float>(static_cast<double>(t.value) + item.price);
    const int top = 30 + 10 * (line + t.sideLines);
    t.panel.push_back({193, top, 15, item.name, kNameCells});
    t.panel.push_back({273, top, 15, FigureText(item.price), kPriceCells});
    dice.Reseed(clockReading);
    dice.Roll();
    dice.Reseed(clockReading);
    t.omitted[line] = dice.Pick(kStepRange);
    // A step past the recipe's end leaves nothing out.
    const std::int16_t left = SequenceOf(item.recipe)[static_cast<std::size_t>(t.omitted[line])];
    if (left != 0) {
      t.panel.push_back({193, top + 10, 4, "- " + ledger.Ingredient[left].name, kNameCells});
      ++t.sideLines;
    }
    if (m == kExtras) {
      dice.Reseed(clockReading);
      t.extra[line] = dice.Pick(kIngredientRange);
      t.panel.push_back({193, 40 + 10 * (line + t.sideLines), 10,
                         "+ " + ledger.Ingredient[t.extra[line]].name, kNameCells});
      ++t.sideLines;
    }
    t.variant[m] = VariantWithout(item.recipe, t.omitted[line]);
  }
  return t;
}

}  // namespace referee
