// The purchase dialog at the edges of what it buys: the stock it would leave, and
// quantities below zero.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/game_state.h"
#include "screens/order_food.h"
#include "test_support.h"

namespace {

struct PurchaseCase {
  std::int16_t stock;
  std::string typed;
  std::int16_t stockAfter;  // the same stock when refused
  bool bought;
};

void PrintTo(const PurchaseCase& c, std::ostream* os) {
  *os << "'" << c.typed << "' at a stock of " << c.stock;
}

class PurchaseEdges : public ::testing::TestWithParam<PurchaseCase> {};

// Lettuce at .06 a unit, with money to spare: only the stock or the sign decides.
TEST_P(PurchaseEdges, AreJudgedByTheResultingStockAndTheSign) {
  const PurchaseCase& c = GetParam();
  LoadGameFont();
  ScriptedMachine machine("type " + c.typed + "\nkey enter\nwait 10");
  InDirectory assets(BURGERSTAND_ASSETS);
  game = GameState{};
  InitGameState();
  constexpr int kLettuce = 5;
  game.Ingredient[kLettuce].stock = c.stock;
  game.bankBalance = 100000;
  game.clickedLabel = std::to_string(kLettuce);
  BuyIngredient();
  EXPECT_EQ(game.Ingredient[kLettuce].stock, c.stockAfter);
  if (c.bought) {
    EXPECT_LT(game.bankBalance, 100000);
  } else {
    EXPECT_EQ(game.bankBalance, 100000);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PurchaseEdges,
    ::testing::Values(
        // The test is the resulting stock, rounded to even, not the quantity.
        PurchaseCase{32700, "67", 32767, true}, PurchaseCase{32700, "68", 32700, false},
        PurchaseCase{32760, "6.5", 32766, true},   // 32766.5 rounds to 32766
        PurchaseCase{32760, "7.5", 32760, false},  // 32767.5 rounds to 32768
        PurchaseCase{0, "32767", 32767, true}, PurchaseCase{1, "32767", 1, false},
        // Every negative quantity is refused, also a sell-back inside the stock.
        PurchaseCase{5, "-2", 5, false}, PurchaseCase{2, "-.5", 2, false}));

}  // namespace
