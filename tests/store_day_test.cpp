// Whole business days played in the same process: a player that reads the game
// state and clicks what the ticket needs, and one that clicks wrong on purpose.

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "backends/headless/driven_script.h"
#include "core/game_state.h"
#include "core/game_state_fields.h"
#include "harness/replay_run.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/services.h"
#include "referee/rules_model.h"
#include "referee/screen_probe.h"
#include "store/assembly.h"
#include "store/day_end.h"
#include "store/tickets.h"
#include "test_support.h"
#include "toolkit/buttons.h"
#include "toolkit/rounding.h"

namespace {

std::string ClickLabel(const std::string& label) {
  const HotspotTable& table = Hotspots();
  for (int i = 1; i <= table.count; ++i) {
    const Hotspot& h = table.entry[i];
    if (h.label == label) {
      return "click " + std::to_string(h.x + h.w / 2) + " " + std::to_string(h.y + h.h / 2);
    }
  }
  return {};
}

std::string LineButton(int ingredient) {
  return ClickLabel("LINE" + std::to_string(ingredient));
}

// Runs the game from the assets folder with a player that decides each next line; a
// day that does not end within the steps fails the test.
int Play(DrivenScript::NextLines player, std::string* output = nullptr) {
  constexpr int kStepLimit = 20000;
  InDirectory assets(BURGERSTAND_ASSETS);
  DrivenScript driver(WithStepLimit(std::move(player), kStepLimit));
  std::istream script(&driver);
  std::ostringstream out, err;
  const int status = RunReplay(script, out, err);
  EXPECT_EQ(err.str(), "");
  if (output != nullptr) *output = out.str();
  return status;
}

// The store is between operations (not inside a message's pause) when its message
// line asks for the next ingredient.
bool StoreSettled() {
  return game.storeOpen == 0 || referee::ReadScreenText(18, 30, 15, 9) == "You Need ";
}

TEST(StoreDay, AGoodPlayerCompletesTicketsUntilTheStockRunsOut) {
  LoadGameFont();
  referee::RulesModel model;
  int step = 0;
  bool closed = false;
  GameState atClose;

  const int status = Play([&]() -> std::string {
    ++step;
    if (step == 1) return "wait 3";
    if (step == 2) {
      model.StartUp();
      model.Clicked("OPEN STORE");
      return ClickLabel("OPEN STORE");
    }
    if (!StoreSettled()) return "wait 0.25";
    // Every settled step agrees with the rules: stock, sold counts, allowance,
    // orders, income, the ticket's value and sequence.
    const std::string broken = model.Compare(game, -1, false);
    EXPECT_EQ(broken, "") << "step " << step;
    if (!broken.empty()) return {};
    if (game.storeOpen == 0) {
      closed = true;
      atClose = game;
      return {};
    }
    const std::int16_t need = model.Needed();
    if (need == 0 || game.Ingredient[need].stock == 0) return "wait 1";  // nothing left to do
    model.Clicked("LINE" + std::to_string(need));
    return LineButton(need);
  });

  EXPECT_EQ(status, 0);
  ASSERT_TRUE(closed);
  EXPECT_GT(atClose.orderNumber, 0);
  EXPECT_LT(atClose.ticketTimeLimit, 15);
  EXPECT_EQ(atClose.currentDay, 2);
  EXPECT_EQ(atClose.viewingDay, 2);
  // Settled on every order since start-up.
  const referee::ClosingFigures f =
      referee::Closing(atClose.orderNumber, 1.0f, atClose.todaysIncome);
  EXPECT_EQ(atClose.utilitiesCost, f.utilities);
  EXPECT_EQ(atClose.payroll, f.payroll);
  EXPECT_EQ(atClose.dailyProfit, f.profit);
  EXPECT_EQ(atClose.bankBalance, 20.0f + f.profit);
  EXPECT_EQ(atClose.totalSales, atClose.todaysIncome);
  EXPECT_EQ(atClose.storeOpen, 0);
  EXPECT_EQ(Hotspots().count, 1);  // the report's MAIN MENU
  EXPECT_EQ(model.CompareScreen("report"), "");
}

TEST(StoreDay, WrongClicksWasteAUnitAndTheLastOneClosesTheStore) {
  int step = 0;
  std::int16_t wrong = 0;
  std::string seen;
  int clicks = 0;
  GameState afterFirst;
  bool sawIncorrect = false, sawRanOut = false, sawClosed = false;
  LoadGameFont();
  const int status = Play([&]() -> std::string {
    ++step;
    if (step == 1) return "wait 3";
    if (step == 2) return ClickLabel("OPEN STORE");
    if (TextOnScreen("Incorrect...", 18, 30, 15)) sawIncorrect = true;
    if (wrong != 0 && TextOnScreen("You ran out of " + game.Ingredient[wrong].name, 18, 30, 15)) {
      sawRanOut = true;
    }
    if (TextOnScreen("The store is closed.", 18, 38, 15)) sawClosed = true;
    if (game.storeOpen == 0) return {};
    if (clicks == 1 && afterFirst.currentDay == 0) afterFirst = game;
    if (clicks == 2) return "wait 0.5";
    // O-rings are never the first thing a ticket needs.
    wrong = 12;
    EXPECT_NE(SequenceStep(game.recipeStep), wrong);
    ++clicks;
    return LineButton(wrong) + (clicks == 1 ? "\nwait 2" : "\nwait 0.5");
  });
  EXPECT_EQ(status, 0);
  // The first wrong click took one unit of o-rings and replaced the ticket.
  EXPECT_EQ(afterFirst.Ingredient[wrong].stock, 1);
  EXPECT_EQ(afterFirst.ticketTimeLimit, 15);
  EXPECT_EQ(afterFirst.orderNumber, 0);
  EXPECT_EQ(afterFirst.storeOpen, 1);
  // The second took the last unit: the two messages, then the day's closing.
  EXPECT_TRUE(sawIncorrect);
  EXPECT_TRUE(sawRanOut);
  EXPECT_TRUE(sawClosed);
  EXPECT_EQ(game.Ingredient[wrong].stock, 0);
  EXPECT_EQ(game.currentDay, 2);
  EXPECT_EQ(game.storeOpen, 0);
  EXPECT_EQ(game.bankBalance, 20);  // no order yet: nothing to charge
}

TEST(StoreDay, ADayWithoutAClickEndsWhenTheFirstItemsTimeIsUp) {
  int step = 0;
  float lastOpen = 0;
  float closedAfter = -1;
  int widestBar = 0;
  const int status = Play([&]() -> std::string {
    ++step;
    if (step == 1) return "wait 3";
    if (step == 2) return ClickLabel("OPEN STORE");
    if (step == 3) {
      EXPECT_EQ(game.timerBarWidth, 20);  // an item starts with a bar 20 pixels wide
      return "wait 14.8";
    }
    if (game.storeOpen == 1) {
      lastOpen = game.itemElapsed;
      widestBar = game.timerBarWidth;
      return "frames 1";
    }
    closedAfter = game.itemElapsed;
    return {};
  });
  EXPECT_EQ(status, 0);
  // Open while the elapsed time is within the allowance, closed on the first pass past it.
  EXPECT_LE(lastOpen, 15.0f);
  EXPECT_GT(closedAfter, 15.0f);
  EXPECT_LT(closedAfter, 15.0f + 2.0f / 70);
  EXPECT_GE(widestBar, 194);
  EXPECT_LE(widestBar, 195);
  EXPECT_EQ(game.currentDay, 2);
  EXPECT_EQ(game.dailyProfit, 0);
  EXPECT_EQ(game.bankBalance, 20);
}

// One store operation at a time, on a freshly started game with time to spare.
class StoreStep : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadGameFont();
    game = GameState{};
    InitGameState();
  }

 private:
  ScriptedMachine machine_{"wait 100"};
};

// The closing's arithmetic on the figures of a known day.
TEST_F(StoreStep, ClosingSettlesUtilitiesPayrollAndProfit) {
  struct Day {
    std::int16_t orders;
    float income;
    float utilities, payroll, profit, balance;
  };
  const Day days[] = {{10, 40, 2.7f, 1.3f, 36, 56}, {15, 20, 4.05f, 1.95f, 14, 70}};
  for (const Day& d : days) {
    game.orderNumber = d.orders;
    game.todaysIncome = d.income;
    game.storeOpen = 1;
    CloseDay();
    EXPECT_FLOAT_EQ(game.utilitiesCost, d.utilities);
    EXPECT_FLOAT_EQ(game.payroll, d.payroll);
    EXPECT_FLOAT_EQ(game.dailyProfit, d.profit);
    EXPECT_FLOAT_EQ(game.bankBalance, d.balance);
    EXPECT_EQ(game.storeOpen, 0);
  }
  EXPECT_EQ(game.currentDay, 3);
  EXPECT_FLOAT_EQ(game.totalSales, 60);
  EXPECT_FLOAT_EQ(game.totalPayroll, 3.25f);
  EXPECT_TRUE(TextOnScreen("Viewing Day: 3", 10, 32, 15));
  EXPECT_TRUE(TextOnScreen("daily Profit: 14", 10, 82, 15));
}

TEST(StoreDay, TicketsFollowTheirRules) {
  LoadGameFont();
  bool sawEmptyExtras = false;
  std::map<int, int> itemCounts;
  for (int second = 0; second < 3000; ++second) {
    const int h = 8 + second / 3600, mi = (second / 60) % 60, s = second % 60;
    char clock[64];
    std::snprintf(clock, sizeof clock, "clock %02d:%02d:%02d.%02d\nwait 100000", h, mi, s,
                  second % 100);
    ScriptedMachine m(clock);
    game = GameState{};
    InitGameState();
    ResetHotspots();
    // Dear menus order one item at a time.
    game.menuPriceTotal = second % 2 == 0 ? 25.0f : 5.0f;
    game.ticketTimeLimit = 15;
    NewTicket();
    ASSERT_GE(game.ticketItemCount, 1);
    ASSERT_LE(game.ticketItemCount, second % 2 == 0 ? 1 : 4);
    ++itemCounts[game.ticketItemCount];
    if (game.ticketItemCount != 1) continue;
    const int item = game.ticketItems[1];
    const MenuItemRow& row = game.MenuItem[item];
    EXPECT_EQ(game.variantRecipe[item], referee::VariantWithout(row.recipe, game.omittedPosition))
        << "item " << item << " omitting " << game.omittedPosition;
    EXPECT_FLOAT_EQ(game.ticketValue, row.price);
    if (item == 9) {
      EXPECT_GE(game.extraIngredient, 1);
      EXPECT_LE(game.extraIngredient, 20);
    }
    if (game.orderNumber == 1) {
      // The first ticket was an "Extras" whose only step was left out: nothing to
      // assemble, so it was done at once and this is the next ticket.
      sawEmptyExtras = true;
      EXPECT_EQ(game.MenuItem[9].soldTotal, 1);
      EXPECT_EQ(game.orderNumber, 1);
      EXPECT_FLOAT_EQ(game.todaysIncome, 0.25f);
      EXPECT_FLOAT_EQ(game.ticketTimeLimit, 14);
    } else {
      EXPECT_EQ(game.orderNumber, 0);
      EXPECT_EQ(game.recipeStep, 1);
      EXPECT_EQ(game.neededIngredient, SequenceStep(1));
      EXPECT_TRUE(
          TextOnScreen("You Need " + game.Ingredient[game.neededIngredient].name, 18, 30, 15));
      EXPECT_TRUE(TextOnScreen("ORDER # 0", 193, 30, 7));
    }
  }
  EXPECT_TRUE(sawEmptyExtras);
  EXPECT_GT(itemCounts[4], 0);  // cheap menus bring big orders
}

}  // namespace

namespace {

// An item started just before midnight still times out after it.
TEST(StoreDay, AnItemStartedBeforeMidnightTimesOutAfterIt) {
  int step = 0;
  float closedAfter = -1;
  float startedAt = 0;
  const int status = Play([&]() -> std::string {
    ++step;
    if (step == 1) return "clock 23:59:50.00\nwait 3";
    if (step == 2) return ClickLabel("OPEN STORE");
    if (step == 3) startedAt = game.ticketStartTime;
    if (game.storeOpen == 1) return "wait 1";
    closedAfter = game.itemElapsed;
    return {};
  });
  EXPECT_EQ(status, 0);
  EXPECT_GT(startedAt, 86390.0f);
  EXPECT_GT(closedAfter, 15.0f);
  EXPECT_LT(closedAfter, 16.5f);
  EXPECT_EQ(game.currentDay, 2);
}

TEST_F(StoreStep, NoAllowanceLeftDrawsAFullBarAndEndsTheDayOnTheNextTick) {
  game.storeOpen = 1;
  game.ticketTimeLimit = 0;
  game.ticketStartTime = ClockSeconds();
  EXPECT_FALSE(StoreTick());  // no time has passed yet: not over the allowance
  EXPECT_EQ(game.timerBarWidth, 195);
  // red inside its black outline, as far as x 226
  for (int y = 7; y <= 11; ++y) EXPECT_EQ(TheScreen()[y * kScreenWidth + 226], 4) << y;
  EXPECT_EQ(TheScreen()[9 * kScreenWidth + 227], 0);
  WaitRetrace();
  WaitRetrace();
  EXPECT_TRUE(StoreTick());
  EXPECT_EQ(game.storeOpen, 0);
  EXPECT_EQ(game.currentDay, 2);
}

// The time-out edge: at an elapsed time equal to the allowance the item's time is not
// up yet; it is on the first pass after.
TEST_F(StoreStep, AtTheAllowanceTheStoreStaysOpenAndClosesOnTheNextPass) {
  game.storeOpen = 1;
  game.ticketTimeLimit = 15;
  game.ticketStartTime = ClockSeconds();
  for (int frame = 0; frame < 15 * 70; ++frame) WaitRetrace();
  EXPECT_FALSE(StoreTick());
  EXPECT_EQ(game.itemElapsed, 15.0f);
  EXPECT_EQ(game.storeOpen, 1);
  EXPECT_EQ(game.timerBarWidth, 195);
  EXPECT_EQ(game.currentDay, 1);
  WaitRetrace();
  EXPECT_TRUE(StoreTick());
  EXPECT_GT(game.itemElapsed, 15.0f);
  EXPECT_EQ(game.storeOpen, 0);
  EXPECT_EQ(game.currentDay, 2);
}

// Counts that the game keeps in 16 bits stop at their largest value.
TEST_F(StoreStep, CountsStopAtTheirLargestValue) {
  game.orderNumber = 32767;
  game.currentDay = 32767;
  game.ticketItems[1] = 3;
  game.ticketItemIndex = 1;
  game.MenuItem[3].soldTotal = 32767;
  game.MenuItem[3].soldToday = 32767;
  CompleteItem();
  CompleteTicket();
  EXPECT_EQ(game.orderNumber, 32767);
  EXPECT_EQ(game.MenuItem[3].soldTotal, 32767);
  EXPECT_EQ(game.MenuItem[3].soldToday, 32767);
  CloseDay();
  EXPECT_EQ(game.currentDay, 32767);
}

}  // namespace

namespace {

// The single-precision fields of the game state (money, times), none of which may leave
// the number line.
::testing::AssertionResult MoneyIsFinite(const GameState& g) {
  for (const auto& field : kSingleFields) {
    const float value = g.*field.member;
    if (!std::isfinite(value)) {
      return ::testing::AssertionFailure() << field.name << " is " << value;
    }
  }
  return ::testing::AssertionSuccess();
}

bool HoldsNull(const nlohmann::json& j) {
  if (j.is_null()) return true;
  if (j.is_structured()) {
    for (const auto& element : j) {
      if (HoldsNull(element)) return true;
    }
  }
  return false;
}

using Step = std::function<std::string()>;

Step Click(const std::string& label) {
  return [label] { return ClickLabel(label) + "\nframes 3"; };
}

// From the main menu: nine prices typed on the menu prices screen, then the main menu.
std::vector<Step> TypePrices(const std::string& price) {
  std::vector<Step> steps = {Click("MENU PRICES"), Click("CHANGE PRICES")};
  for (int i = 1; i <= kMenuItemCount; ++i) {
    steps.push_back([price] { return "type " + price + "\nkey enter\nframes 2"; });
  }
  steps.push_back(Click("MAIN MENU"));
  return steps;
}

// Prices at the top of the single-precision range, then at its bottom: each day's
// money stops at the largest finite value of its sign instead of turning infinite and
// then not a number, the bank screen shows a figure, and purchases are judged by
// their cost against the balance as always.
TEST(StoreDay, MoneyAtTheEdgesOfTheRangeStaysANumber) {
  LoadGameFont();
  constexpr float kLargest = std::numeric_limits<float>::max();
  std::deque<Step> todo;
  auto add = [&todo](const std::vector<Step>& steps) {
    todo.insert(todo.end(), steps.begin(), steps.end());
  };
  struct Purchase {
    int n;
    int quantity;
    float balance;
    std::int16_t stock;
    double cost;
    std::size_t snapshot;  // the afterPurchases entry that shows its result
  };
  std::vector<Purchase> purchases;
  std::vector<GameState> afterPurchases;
  auto buy = [&purchases, &afterPurchases](int n, int quantity) -> Step {
    return [&purchases, &afterPurchases, n, quantity] {
      purchases.push_back({n, quantity, game.bankBalance, game.Ingredient[n].stock,
                           quantity * static_cast<double>(game.Ingredient[n].unitCost),
                           afterPurchases.size()});
      return ClickLabel(std::to_string(n)) + "\nframes 3\ntype " + std::to_string(quantity) +
             "\nkey enter\nwait 5";
    };
  };
  std::vector<GameState> closings;
  const Step noteStock = [&afterPurchases] {
    afterPurchases.push_back(game);
    return std::string("state -");
  };
  bool sawBankFigure = false;
  const Step readBank = [&sawBankFigure] {
    sawBankFigure =
        TextOnScreen("         You Have 3.402823E+38 in your bank account.", 20, 55, 15);
    return std::string("state -");
  };

  // 3 of every ingredient; day one at 3E38 a price; the bank, 20 of every ingredient,
  // and day two at -3E38; then one more purchase.
  add({[] { return std::string("wait 3"); }, Click("ORDER FOOD")});
  for (int n = 1; n <= kIngredientCount; ++n) add({buy(n, 3)});
  add({noteStock, Click("MAIN MENU")});
  add(TypePrices("3E38"));
  add({Click("OPEN STORE")});
  auto afterClosing = [&] {
    if (closings.size() == 1) {
      add({Click("MAIN MENU"), Click("BANK ACCOUNT"), readBank, Click("MAIN MENU"),
           Click("ORDER FOOD")});
      for (int n = 1; n <= kIngredientCount; ++n) add({buy(n, 20)});
      add({noteStock, Click("MAIN MENU")});
      add(TypePrices("-3E38"));
      add({Click("OPEN STORE")});
    } else {
      add({Click("MAIN MENU"), Click("ORDER FOOD"), buy(1, 1), noteStock});
    }
  };
  bool inStore = false;
  auto player = [&]() -> std::string {
    EXPECT_TRUE(MoneyIsFinite(game));
    if (!todo.empty()) {
      const Step next = todo.front();
      todo.pop_front();
      return next();
    }
    if (game.storeOpen == 1) {
      inStore = true;
      const std::int16_t need = SequenceStep(game.recipeStep);
      if (need == 0 || game.Ingredient[need].stock == 0) return "wait 1";
      return LineButton(need);
    }
    if (!inStore) return {};
    // The store has just closed: the sales report is up.
    inStore = false;
    closings.push_back(game);
    afterClosing();
    return "state -";
  };
  std::string output;
  const int status = Play(player, &output);

  EXPECT_EQ(status, 0);
  // The state as the harness writes it never holds null for a number.
  std::istringstream lines(output);
  int dumps = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] != '{') continue;
    ++dumps;
    EXPECT_FALSE(HoldsNull(nlohmann::json::parse(line))) << line;
  }
  EXPECT_EQ(dumps, 6);
  ASSERT_EQ(closings.size(), 2u);
  ASSERT_EQ(afterPurchases.size(), 3u);
  // Day one: tickets of 3E38 each; two of them already pass the range.
  const GameState& high = closings[0];
  ASSERT_GE(high.orderNumber, 2);
  EXPECT_EQ(high.menuPriceTotal, kLargest);
  EXPECT_EQ(high.todaysIncome, kLargest);
  EXPECT_EQ(high.dailyProfit, kLargest);
  EXPECT_EQ(high.totalSales, kLargest);
  EXPECT_EQ(high.bankBalance, kLargest);
  EXPECT_TRUE(sawBankFigure);
  // Day two: prices of -3E38 bring the balance back into the range instead of making
  // it not a number, and the totals keep what they can hold.
  const GameState& low = closings[1];
  EXPECT_GT(low.orderNumber, high.orderNumber);
  EXPECT_EQ(low.menuPriceTotal, -kLargest);
  EXPECT_LT(low.todaysIncome, -1e38f);
  EXPECT_EQ(low.totalSales, KeepMoney(static_cast<double>(kLargest) + low.todaysIncome));
  EXPECT_LT(low.bankBalance, 3e38f);
  // Every purchase was judged by cost < balance: bought when below it, refused when not.
  ASSERT_EQ(purchases.size(), 41u);
  for (std::size_t i = 0; i < purchases.size(); ++i) {
    const Purchase& p = purchases[i];
    const GameState& after = afterPurchases.at(p.snapshot);
    const bool bought = p.cost < static_cast<double>(p.balance);
    EXPECT_EQ(after.Ingredient[p.n].stock, bought ? p.stock + p.quantity : p.stock) << i;
  }
  EXPECT_NEAR(afterPurchases[0].bankBalance, 20 - 3 * 4.69, 1e-4);  // all 20 bought
  EXPECT_EQ(afterPurchases[1].bankBalance, kLargest);
  EXPECT_TRUE(MoneyIsFinite(game));
}

}  // namespace
