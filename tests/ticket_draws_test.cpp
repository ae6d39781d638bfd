// The order in which a ticket draws its random numbers, pinned from fixed start
// clocks: the random player can only check that a ticket agrees with the draws the
// game made, not that they come in the order the ticket's rules give. Here a model of
// the generator and of that order (the count, then per line the item, a reseed, one
// draw thrown away, a reseed, the left-out step, and for "Extras" a reseed and the
// extra ingredient) says what each ticket must be.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/game_state.h"
#include "platform/platform_run_state.h"
#include "platform/random.h"
#include "platform/services.h"
#include "referee/rules_model.h"
#include "store/tickets.h"
#include "test_support.h"
#include "toolkit/buttons.h"

namespace {

// The 24-bit generator as its rules give it: x <- (x * 0xFD43FD + 0xC39EC3) mod 2^24
// from 0x050000; a reseed puts the exclusive-or of the seed's two most significant
// 16-bit words into bits 8..23.
class Generator {
 public:
  void Seed(double v) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    const std::uint32_t middle = static_cast<std::uint32_t>(((bits >> 48) ^ (bits >> 32)) & 0xFFFF);
    x_ = (x_ & 0xFF) | (middle << 8);
  }
  float Next() {
    x_ = static_cast<std::uint32_t>((std::uint64_t{x_} * 0xFD43FD + 0xC39EC3) % 0x1000000);
    return static_cast<float>(x_) / 16777216.0f;
  }
  // round(random() x spread + 1), in single precision, halves to even.
  std::int16_t Draw(int spread) {
    return static_cast<std::int16_t>(std::nearbyint(Next() * static_cast<float>(spread) + 1.0f));
  }

 private:
  std::uint32_t x_ = 0x050000;
};

struct Line {
  std::int16_t item = 0;
  std::int16_t omitted = 0;
  std::int16_t extra = 0;  // for "Extras"
};

// The ticket that the draws from a fresh generator make at clock reading `clock`.
std::vector<Line> ExpectedTicket(float clock, int spread) {
  Generator g;
  const double seed = clock;
  g.Seed(seed);
  std::vector<Line> lines(static_cast<std::size_t>(g.Draw(spread)));
  for (Line& line : lines) {
    line.item = g.Draw(8);
    g.Seed(seed);
    g.Next();
    g.Seed(seed);
    line.omitted = g.Draw(14);
    if (line.item == kMenuItemCount) {
      g.Seed(seed);
      line.extra = g.Draw(19);
    }
  }
  return lines;
}

struct Case {
  const char* clock;
  float priceTotal;
  int spread;
  // What that ticket is, worked out once by hand from the rules above.
  std::vector<Line> ticket;
  float value;
};

class TicketDraws : public ::testing::TestWithParam<Case> {};

TEST_P(TicketDraws, FollowTheirOrderFromTheStartClock) {
  const Case& c = GetParam();
  LoadGameFont();
  ScriptedMachine machine(std::string("clock ") + c.clock + "\nwait 1000");
  game = GameState{};
  InitGameState();
  ResetHotspots();
  PlatformRun().random = kRandomStart;
  game.menuPriceTotal = c.priceTotal;
  game.ticketTimeLimit = 15;
  NewTicket();

  const std::vector<Line> expected = ExpectedTicket(ClockSeconds(), c.spread);
  ASSERT_EQ(expected.size(), c.ticket.size()) << "the model of the draws disagrees with the case";
  ASSERT_EQ(game.ticketItemCount, static_cast<int>(expected.size()));
  float value = 0;
  int extraLines = 0;
  for (std::size_t t = 1; t <= expected.size(); ++t) {
    const Line& want = expected[t - 1];
    EXPECT_EQ(want.item, c.ticket[t - 1].item) << "line " << t;
    EXPECT_EQ(want.omitted, c.ticket[t - 1].omitted) << "line " << t;
    EXPECT_EQ(want.extra, c.ticket[t - 1].extra) << "line " << t;
    EXPECT_EQ(game.ticketItems[t], want.item) << "line " << t;
    const MenuItemRow& row = game.MenuItem[want.item];
    value += row.price;
    // The ticket line, its "- " line when the step left out is in the recipe, and its
    // "+ " line for "Extras", each pushing the lines below it down.
    const int top = 30 + 10 * (static_cast<int>(t) + extraLines);
    EXPECT_TRUE(TextOnScreen(row.name, 193, top, 15)) << "line " << t;
    const std::int16_t left = referee::SequenceOf(row.recipe)[want.omitted];
    if (left != 0) {
      ++extraLines;
      EXPECT_TRUE(TextOnScreen("- " + game.Ingredient[left].name, 193, top + 10, 4)) << t;
    }
    if (want.extra != 0) {
      ++extraLines;
      EXPECT_TRUE(TextOnScreen("+ " + game.Ingredient[want.extra].name, 193,
                               top + 10 * (left != 0 ? 2 : 1), 10))
          << t;
      EXPECT_EQ(game.extraIngredient, want.extra);
    }
    // Kept per item: the last line of an item decides its variant.
    bool later = false;
    for (std::size_t u = t + 1; u <= expected.size(); ++u)
      later = later || expected[u - 1].item == want.item;
    if (!later) {
      EXPECT_EQ(game.variantRecipe[want.item], referee::VariantWithout(row.recipe, want.omitted))
          << "line " << t;
    }
  }
  EXPECT_EQ(game.omittedPosition, expected.back().omitted);
  EXPECT_EQ(game.ticketValue, value);
  EXPECT_FLOAT_EQ(game.ticketValue, c.value);
}

// Start-up prices (total 17.4: one or two items), and a cheap menu (up to four).
INSTANTIATE_TEST_SUITE_P(
    FixedClocks, TicketDraws,
    ::testing::Values(
        // Iced Tea without its iced tea ("- icedtea"), then Potato Chips.
        Case{"08:00:00.66", 17.4f, 1, {{7, 2, 0}, {5, 15, 0}}, 2.0f},
        // Onion Rings without their delipaper, a Cheeseburger, French Fries, and
        // Extras with tomatoes on the side.
        Case{"08:00:35.00", 5.0f, 3, {{4, 2, 0}, {2, 15, 0}, {3, 13, 0}, {9, 13, 6}}, 8.7f},
        // Extras with chips on the side, Iced Tea without its iced tea, and Onion
        // Rings twice: both asked for without salt-pepper, the later line's variant.
        Case{"08:00:28.66", 5.0f, 3, {{9, 15, 16}, {7, 2, 0}, {4, 8, 0}, {4, 4, 0}}, 5.25f}));

}  // namespace
