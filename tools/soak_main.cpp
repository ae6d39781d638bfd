// burgerstand-soak: a seeded random player that plays the real game in this process
// for hours of virtual time, through the replay harness, and checks the game's
// bookkeeping after every step.
//
//   burgerstand-soak [--seed N] [--hours H] [--assets DIR] [--script PREFIX]
//
// The player looks at the game state before each step and chooses what to do: it
// clicks buttons and random points on every screen, types digits, letters, signs,
// points, exponents, blanks and editing keys into the purchase and price entries,
// and plays store days well (the ingredient the recipe needs) and badly (any
// other). It seldom quits; when the game ends it starts a fresh run.
//
// After every step it checks that the hotspot table stays within 300 entries, that
// no stock is below 0, that the menu price total is the sum of the nine prices
// whenever no price entry is open, that the bank balance moves only at a purchase or
// a closing and by exactly what that step computes, that the day and the running
// totals move only at a closing and as it says, and that the order count never
// falls. The first broken rule stops the soak with the seed and the step; the same
// seed plays the same game again, and --script writes each run's script
// (PREFIX<run>.txt) for burgerstand-replay.

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "harness/replay_run.h"
#include "toolkit/buttons.h"
#include "toolkit/platform/headless/driven_script.h"
#include "toolkit/platform/headless/replay_script.h"
#include "toolkit/platform/screen.h"
#include "toolkit/rounding.h"
#include "toolkit/text_value.h"

namespace {

// ---------------------------------------------------------------------------
// The player's own random numbers: splitmix64, the same sequence on every machine.

class Dice {
 public:
  explicit Dice(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // 0 .. n-1
  int Below(int n) { return n <= 1 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
  // lo .. hi
  int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
  // true with probability percent / 100
  bool Chance(double percent) {
    return static_cast<double>(Next() >> 11) * 0x1p-53 * 100.0 < percent;
  }
  template <typename T>
  const T& Pick(const std::vector<T>& v) {
    return v[static_cast<std::size_t>(Below(static_cast<int>(v.size())))];
  }

 private:
  std::uint64_t state_;
};

// ---------------------------------------------------------------------------
// What the player sees.

enum class Screen {
  kStarting,  // the title card, or a run that has not drawn its main menu yet
  kMainMenu,
  kOrderFood,
  kPurchase,  // the purchase dialog (its entry, or the message after it)
  kMenuPrices,
  kPriceEntry,  // the nine prices being typed
  kStore,
  kClosing,  // the store has closed and the day's end is being settled
  kReport,   // sales report, bank account, employees: a MAIN MENU button
};

const char* ScreenName(Screen s) {
  switch (s) {
    case Screen::kStarting:
      return "starting";
    case Screen::kMainMenu:
      return "main menu";
    case Screen::kOrderFood:
      return "order food";
    case Screen::kPurchase:
      return "purchase dialog";
    case Screen::kMenuPrices:
      return "menu prices";
    case Screen::kPriceEntry:
      return "price entry";
    case Screen::kStore:
      return "store";
    case Screen::kClosing:
      return "closing";
    case Screen::kReport:
      return "report";
  }
  return "?";
}

const Hotspot* FindHotspot(const std::string& label) {
  const HotspotTable& table = Hotspots();
  for (int i = 1; i <= table.count && i <= kMaxHotspots; ++i) {
    if (table.entry[i].label == label) return &table.entry[i];
  }
  return nullptr;
}

// The price entry writes its prompt above the first row of prices; the screen that
// follows the entry has nothing there.
bool PricePromptShown() {
  const ScreenPixels& screen = TheScreen();
  for (int y = 40; y <= 45; ++y) {
    for (int x = 80; x < 250; ++x) {
      if (screen[static_cast<std::size_t>(y * kScreenWidth + x)] == 15) return true;
    }
  }
  return false;
}

// A purchase dialog's label: an ingredient number of one or two characters.
bool IngredientLabel(const std::string& label) {
  return label.size() <= 2 && TextValue(label) > 0;
}

bool Same(float a, float b) {
  return a == b || (std::isnan(a) && std::isnan(b));
}

std::string Show(float v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
  return text;
}

// The figures the checks follow from step to step.
struct Snapshot {
  bool valid = false;
  Screen screen = Screen::kStarting;
  float bankBalance = 0;
  std::int16_t currentDay = 0;
  float totalSales = 0;
  float totalPayroll = 0;
  std::int16_t orderNumber = 0;
  std::int16_t storeOpen = 0;
  std::array<std::int16_t, kIngredientCount + 1> stock{};
  std::array<float, kMenuItemCount + 1> price{};
  std::array<std::int16_t, kMenuItemCount + 1> soldTotal{};
};

Snapshot Take(Screen screen) {
  Snapshot s;
  s.valid = true;
  s.screen = screen;
  s.bankBalance = game.bankBalance;
  s.currentDay = game.currentDay;
  s.totalSales = game.totalSales;
  s.totalPayroll = game.totalPayroll;
  s.orderNumber = game.orderNumber;
  s.storeOpen = game.storeOpen;
  for (int i = 1; i <= kIngredientCount; ++i) s.stock[i] = game.Ingredient[i].stock;
  for (int i = 1; i <= kMenuItemCount; ++i) {
    s.price[i] = game.MenuItem[i].price;
    s.soldTotal[i] = game.MenuItem[i].soldTotal;
  }
  return s;
}

struct Totals {
  std::int64_t steps = 0;
  std::int64_t units = 0;  // virtual time played, 1/70000 s
  int runs = 0;
  int days = 0;
  int orders = 0;
  int purchases = 0;
  int refusedPurchases = 0;
  int beyondStockRange = 0;  // affordable, but past the largest count a stock holds
  int priceEntries = 0;
  int pricesChanged = 0;
  std::int64_t storeClicks = 0;
  std::int64_t wrongClicks = 0;
};

// ---------------------------------------------------------------------------
// The player.

class Player {
 public:
  Player(std::uint64_t seed, std::int64_t budgetUnits) : dice_(seed), budget_(budgetUnits) {}

  void StartRun(std::ostream* script) {
    ++totals_.runs;
    base_ = Snapshot{};
    firstStep_ = true;
    dialogDone_ = false;
    purchasePending_ = false;
    purchaseItem_ = 0;
    buysThisVisit_ = 0;
    script_ = script;
  }

  // The script's next lines; empty ends the run.
  std::string Next() {
    if (!failure_.empty() || Done()) return {};
    ++totals_.steps;
    const Screen screen = Classify();
    Check(screen);
    if (!failure_.empty()) {
      failure_ += std::string(" (seen on the ") + ScreenName(screen) + " screen)";
      return {};
    }
    if (Done()) return {};
    out_.clear();
    if (firstStep_) {
      firstStep_ = false;
      StartClock();
    }
    Act(screen);
    if (script_ != nullptr) *script_ << "# step " << totals_.steps << '\n' << out_;
    return out_;
  }

  bool Done() const { return totals_.units >= budget_; }
  const std::string& Failure() const { return failure_; }
  void Fail(const std::string& why) {
    if (failure_.empty()) failure_ = why;
  }
  const Totals& totals() const { return totals_; }

 private:
  // --- what is on the screen -------------------------------------------------

  Screen Classify() const {
    if (Hotspots().count == 0) {
      // CloseDay empties the table before it draws the sales report.
      if (base_.valid && base_.storeOpen == 1 && game.storeOpen == 0) return Screen::kClosing;
      if (base_.valid && game.storeOpen == 0 && IngredientLabel(game.clickedLabel)) {
        return Screen::kPurchase;
      }
      return Screen::kStarting;
    }
    if (FindHotspot("ORDER FOOD") != nullptr) return Screen::kMainMenu;
    if (FindHotspot("CHANGE PRICES") != nullptr) {
      return game.clickedLabel == "CHANGE PRICES" && PricePromptShown() ? Screen::kPriceEntry
                                                                        : Screen::kMenuPrices;
    }
    if (FindHotspot("1") != nullptr) return Screen::kOrderFood;
    if (FindHotspot("LINE1") != nullptr) return Screen::kStore;
    return Screen::kReport;
  }

  // --- the checks ---------------------------------------------------------------

  void Check(Screen screen) {
    if (Hotspots().count > kMaxHotspots) {
      return Fail("the hotspot table holds " + std::to_string(Hotspots().count) + " entries");
    }
    if (!base_.valid) {
      // Start-up: the state is settled once the main menu is drawn.
      if (screen == Screen::kMainMenu) base_ = Take(screen);
      return;
    }
    if (screen == Screen::kStarting && game.storeOpen == 1) return;  // the store is opening
    if (screen == Screen::kClosing) return;  // judged when the closing has finished

    for (int i = 1; i <= kIngredientCount; ++i) {
      if (game.Ingredient[i].stock < 0) {
        return Fail("stock of " + game.Ingredient[i].name + " is " +
                    std::to_string(game.Ingredient[i].stock));
      }
    }
    if (screen != Screen::kPriceEntry) {
      float sum = 0;
      for (int i = 1; i <= kMenuItemCount; ++i) sum += game.MenuItem[i].price;
      if (!Same(sum, game.menuPriceTotal)) {
        return Fail("menuPriceTotal is " + Show(game.menuPriceTotal) + ", the prices add up to " +
                    Show(sum));
      }
    }

    const Snapshot now = Take(screen);
    const bool closed = base_.storeOpen == 1 && game.storeOpen == 0;
    if (closed) {
      CheckClosing();
    } else {
      if (now.currentDay != base_.currentDay) {
        return Fail("currentDay went from " + std::to_string(base_.currentDay) + " to " +
                    std::to_string(now.currentDay) + " without a closing");
      }
      if (!Same(now.totalSales, base_.totalSales) || !Same(now.totalPayroll, base_.totalPayroll)) {
        return Fail("the running totals moved without a closing");
      }
      if (purchasePending_) {
        CheckPurchase(now);
      } else if (!Same(now.bankBalance, base_.bankBalance)) {
        return Fail("bankBalance went from " + Show(base_.bankBalance) + " to " +
                    Show(now.bankBalance) + " without a purchase or a closing");
      }
    }
    if (!failure_.empty()) return;
    purchasePending_ = false;

    const bool storeStep = base_.storeOpen == 1 || now.storeOpen == 1;
    for (int i = 1; i <= kIngredientCount; ++i) {
      if (now.stock[i] < base_.stock[i] && !storeStep) {
        return Fail("stock of " + game.Ingredient[i].name + " fell outside the store");
      }
    }
    if (now.orderNumber < base_.orderNumber) {
      return Fail("orderNumber fell from " + std::to_string(base_.orderNumber) + " to " +
                  std::to_string(now.orderNumber));
    }
    totals_.orders += now.orderNumber - base_.orderNumber;
    for (int i = 1; i <= kMenuItemCount; ++i) {
      if (now.soldTotal[i] < base_.soldTotal[i]) {
        return Fail("soldTotal of " + game.MenuItem[i].name + " fell");
      }
      const bool entry = base_.screen == Screen::kPriceEntry || screen == Screen::kPriceEntry;
      if (!Same(now.price[i], base_.price[i]) && !entry) {
        return Fail("price of " + game.MenuItem[i].name + " changed outside the price entry");
      }
    }
    if (base_.screen == Screen::kPriceEntry && screen != Screen::kPriceEntry) {
      ++totals_.priceEntries;
      for (int i = 1; i <= kMenuItemCount; ++i) {
        if (!Same(now.price[i], pricesAtEntry_[i])) ++totals_.pricesChanged;
      }
    }
    if (base_.screen != Screen::kPriceEntry && screen == Screen::kPriceEntry) {
      pricesAtEntry_ = base_.price;
    }
    base_ = now;
  }

  // CloseDay: one more day, utilities and payroll on every order so far, the profit
  // into the bank and the day's figures into the running totals.
  void CheckClosing() {
    ++totals_.days;
    const std::int16_t expectedDay = base_.currentDay == std::numeric_limits<std::int16_t>::max()
                                         ? base_.currentDay
                                         : static_cast<std::int16_t>(base_.currentDay + 1);
    if (game.currentDay != expectedDay) {
      return Fail("the closing took currentDay from " + std::to_string(base_.currentDay) + " to " +
                  std::to_string(game.currentDay));
    }
    const float orders = static_cast<float>(game.orderNumber);
    const float utilities = orders * 0.27f;
    const float payroll = orders * game.employeeCount * 0.13f;
    const float profit = game.todaysIncome - utilities - payroll;
    if (!Same(game.utilitiesCost, utilities) || !Same(game.payroll, payroll) ||
        !Same(game.dailyProfit, profit)) {
      return Fail("the closing computed utilities " + Show(game.utilitiesCost) + ", payroll " +
                  Show(game.payroll) + ", profit " + Show(game.dailyProfit) + " for " +
                  std::to_string(game.orderNumber) + " orders and income " +
                  Show(game.todaysIncome));
    }
    const float bank = base_.bankBalance + game.dailyProfit;
    if (!Same(game.bankBalance, bank)) {
      return Fail("the closing took bankBalance from " + Show(base_.bankBalance) + " to " +
                  Show(game.bankBalance) + ", not by the profit " + Show(game.dailyProfit));
    }
    if (!Same(game.totalSales, base_.totalSales + game.todaysIncome) ||
        !Same(game.totalPayroll, base_.totalPayroll + game.payroll)) {
      return Fail("the closing's running totals are not the old ones plus the day's figures");
    }
  }

  // The purchase dialog's entry ended in the last step: it bought q units of the
  // ingredient for q x the unit cost when that was below the balance, and nothing
  // otherwise (a negative or non-numeric quantity buys nothing).
  void CheckPurchase(const Snapshot& now) {
    const int n = purchaseItem_;
    const double q = TextValue(game.editBuffer);
    const double cost = q * static_cast<double>(game.Ingredient[n].unitCost);
    const bool allowed = std::isfinite(q) && std::isfinite(cost) && q >= 0 &&
                         cost < static_cast<double>(base_.bankBalance);
    const double stock = std::nearbyint(static_cast<double>(base_.stock[n]) + q);
    const bool fits = allowed && stock <= std::numeric_limits<std::int16_t>::max();
    const float bank = static_cast<float>(static_cast<double>(base_.bankBalance) - cost);
    for (int i = 1; i <= kIngredientCount; ++i) {
      if (i != n && now.stock[i] != base_.stock[i]) {
        return Fail("buying " + game.Ingredient[n].name + " changed the stock of " +
                    game.Ingredient[i].name);
      }
    }
    const bool unchanged =
        now.stock[n] == base_.stock[n] && Same(now.bankBalance, base_.bankBalance);
    const std::string what = "purchase of '" + game.editBuffer + "' " + game.Ingredient[n].name +
                             " at balance " + Show(base_.bankBalance) + ", stock " +
                             std::to_string(base_.stock[n]);
    if (!allowed) {
      ++totals_.refusedPurchases;
      if (!unchanged) {
        return Fail(what + ": should be refused, but stock is " + std::to_string(now.stock[n]) +
                    " and balance " + Show(now.bankBalance));
      }
      return;
    }
    if (fits) {
      ++totals_.purchases;
      if (now.stock[n] != static_cast<std::int16_t>(stock) || !Same(now.bankBalance, bank)) {
        return Fail(what + ": stock is " + std::to_string(now.stock[n]) + " (expected " +
                    std::to_string(static_cast<long>(stock)) + "), balance " +
                    Show(now.bankBalance) + " (expected " + Show(bank) + ")");
      }
      return;
    }
    // Past what the stock can count: refused, or stopped at the largest count.
    ++totals_.refusedPurchases;
    ++totals_.beyondStockRange;
    const bool clamped =
        now.stock[n] == std::numeric_limits<std::int16_t>::max() && Same(now.bankBalance, bank);
    if (!unchanged && !clamped) {
      return Fail(what + ": beyond the stock's range, yet stock is " +
                  std::to_string(now.stock[n]));
    }
  }

  // --- the script lines -------------------------------------------------------

  void Line(const std::string& line) { out_ += line + '\n'; }
  void WaitMs(int ms) {
    Line("wait " + std::to_string(ms / 1000) + "." + std::to_string(1000 + ms % 1000).substr(1));
    totals_.units += static_cast<std::int64_t>(ms) * kUnitsPerMillisecond;
  }
  void Frames(int n) {
    Line("frames " + std::to_string(n));
    totals_.units += n * kUnitsPerFrame;
  }
  void ClickAt(int x, int y) {
    Line("click " + std::to_string(x) + " " + std::to_string(y));
    totals_.units += 4 * kUnitsPerFrame;
  }
  // A point strictly inside the hotspot.
  void ClickOn(const Hotspot& h) {
    const int x = h.w > 1 ? dice_.Between(h.x + 1, h.x + h.w - 1) : h.x;
    const int y = h.h > 1 ? dice_.Between(h.y + 1, h.y + h.h - 1) : h.y;
    ClickAt(x, y);
  }
  bool ClickLabel(const std::string& label) {
    const Hotspot* h = FindHotspot(label);
    if (h == nullptr) return false;
    ClickOn(*h);
    return true;
  }
  void ClickAnywhere() { ClickAt(dice_.Between(-1, 319), dice_.Between(-1, 199)); }
  void Key(const std::string& name) { Line("key " + name); }
  void Type(const std::string& text) { Line("type " + text); }

  void StartClock() {
    // Now and then start just before midnight, so that the store runs across it.
    int h = dice_.Between(0, 23), m = dice_.Between(0, 59);
    if (dice_.Chance(20)) h = 23, m = 59;
    char text[32];
    std::snprintf(text, sizeof text, "clock %02d:%02d:%02d.%02d", h, m, dice_.Between(0, 59),
                  dice_.Between(0, 99));
    Line(text);
  }

  // Now and then something that no screen asks for: a key, the right button, a drag.
  void Stray() {
    switch (dice_.Below(6)) {
      case 0:
        Key(dice_.Pick(kStrayKeys));
        break;
      case 1:
        Type(std::string(1, static_cast<char>(dice_.Between('!', '~'))));
        break;
      case 2:
        Line("rpress");
        Frames(dice_.Between(1, 5));
        Line("rrelease");
        break;
      case 3:
        Line("move " + std::to_string(dice_.Between(-1, 319)) + " " +
             std::to_string(dice_.Between(-1, 199)));
        Line("press");
        Frames(dice_.Between(1, 10));
        Line("move " + std::to_string(dice_.Between(-1, 319)) + " " +
             std::to_string(dice_.Between(-1, 199)));
        Line("release");
        break;
      default:
        ClickAnywhere();
        break;
    }
  }

  // The ways a run ends on purpose: rare.
  bool MaybeLeave(double quitPercent) {
    if (dice_.Chance(quitPercent)) {
      ClickLabel("QUIT");
      WaitMs(100);
      return true;
    }
    if (dice_.Chance(quitPercent / 4)) {
      Key("esc");
      WaitMs(100);
      return true;
    }
    return false;
  }

  // What a player types into a 5-character entry: sensible numbers mostly, and every
  // kind of character the editor can meet, with its editing keys among them.
  std::string EntryText(bool quantity) {
    if (dice_.Chance(55)) {
      if (quantity) return std::to_string(sensibleQuantity_);
      char text[16];
      std::snprintf(text, sizeof text, "%.2f", dice_.Between(25, 999) / 100.0);
      return text;
    }
    if (dice_.Chance(50)) return dice_.Pick(kOddEntries);
    std::string text;
    const int n = dice_.Between(0, 7);
    for (int i = 0; i < n; ++i) text += kEntryCharacters[dice_.Below(sizeof kEntryCharacters - 1)];
    return text;
  }

  void TypeEntry(bool quantity) {
    const std::string text = EntryText(quantity);
    if (dice_.Chance(70)) {
      if (!text.empty()) Type(text);
    } else {
      // The same text typed in pieces with editing keys between them.
      std::size_t at = 0;
      while (at < text.size()) {
        const std::size_t piece = static_cast<std::size_t>(dice_.Between(1, 3));
        Type(text.substr(at, piece));
        at += piece;
        if (dice_.Chance(60)) Key(dice_.Pick(kEditingKeys));
      }
      if (dice_.Chance(30)) Key(dice_.Pick(kEditingKeys));
    }
    const int end = dice_.Below(100);
    Key(end < 70 ? "enter" : end < 90 ? "tab" : "esc");
  }

  // --- the screens ---------------------------------------------------------------

  void Act(Screen screen) {
    if (screen != Screen::kPurchase) dialogDone_ = false;
    if (screen != Screen::kOrderFood && screen != Screen::kPurchase) buysThisVisit_ = 0;
    switch (screen) {
      case Screen::kStarting:
      case Screen::kClosing:
        if (dice_.Chance(3)) Stray();
        WaitMs(dice_.Between(50, 600));
        return;
      case Screen::kMainMenu:
        return MainMenu();
      case Screen::kOrderFood:
        return OrderFood();
      case Screen::kPurchase:
        return Purchase();
      case Screen::kMenuPrices:
        return MenuPrices();
      case Screen::kPriceEntry:
        TypeEntry(false);
        WaitMs(dice_.Between(30, 300));
        return;
      case Screen::kStore:
        return Store();
      case Screen::kReport:
        if (dice_.Chance(8)) {
          Stray();
        } else if (dice_.Chance(80)) {
          ClickLabel("MAIN MENU");
        }
        WaitMs(dice_.Between(50, 1500));
        return;
    }
  }

  bool LowStock() const {
    for (int i = 1; i <= kIngredientCount; ++i) {
      if (game.Ingredient[i].stock < 4) return true;
    }
    return false;
  }

  void MainMenu() {
    const bool broke = game.bankBalance < 2;
    if (!MaybeLeave(broke ? 3 : 0.15)) {
      const int r = dice_.Below(100);
      if (r < 4) {
        Stray();
      } else if (r < 50 && LowStock() && !broke) {
        ClickLabel("ORDER FOOD");
      } else if (r < 55) {
        ClickLabel("ORDER FOOD");
      } else if (r < 80) {
        ClickLabel("OPEN STORE");
        dayStyle_ = dice_.Below(100);
      } else if (r < 88) {
        ClickLabel("MENU PRICES");
      } else {
        ClickLabel(dice_.Pick(kMinorButtons));
      }
    }
    WaitMs(dice_.Between(50, 800));
  }

  void OrderFood() {
    if (dice_.Chance(5)) {
      Stray();
    } else if (buysThisVisit_ >= 8 || dice_.Chance(LowStock() ? 3 : 25)) {
      ClickLabel("MAIN MENU");
    } else {
      // Mostly the ingredient that is running out (the first of them from a random
      // place, so that ties do not always go to the same one).
      int n = dice_.Between(1, kIngredientCount);
      if (dice_.Chance(75)) {
        const int from = n;
        for (int j = 0; j < kIngredientCount; ++j) {
          const int i = (from - 1 + j) % kIngredientCount + 1;
          if (game.Ingredient[i].stock < game.Ingredient[n].stock) n = i;
        }
      }
      ClickLabel(std::to_string(n));
    }
    WaitMs(dice_.Between(50, 700));
  }

  void Purchase() {
    if (dialogDone_) {  // the message after the entry: let it pass
      WaitMs(dice_.Between(200, 2500));
      return;
    }
    const std::int16_t n = RoundToInt16(TextValue(game.clickedLabel));
    if (n < 1 || n > kIngredientCount) return Fail("a purchase dialog for " + game.clickedLabel);
    // What 40% of the balance buys, 5 to 40 units of it; 1 when the bank is empty
    // (or holds no finite amount).
    const double affordable = static_cast<double>(game.bankBalance) * 0.4 /
                              static_cast<double>(game.Ingredient[n].unitCost);
    const int wanted = dice_.Between(5, 40);
    sensibleQuantity_ =
        affordable >= 1 ? static_cast<int>(std::min<double>(wanted, affordable)) : 1;
    TypeEntry(true);
    dialogDone_ = true;
    purchasePending_ = true;
    purchaseItem_ = n;
    ++buysThisVisit_;
    WaitMs(dice_.Between(50, 300));
  }

  void MenuPrices() {
    if (dice_.Chance(5)) {
      Stray();
    } else if (dice_.Chance(45)) {
      ClickLabel("CHANGE PRICES");
    } else {
      ClickLabel("MAIN MENU");
    }
    WaitMs(dice_.Between(50, 800));
  }

  void Store() {
    if (MaybeLeave(0.02)) return;
    // Most days are played well, some sloppily, some badly.
    const double wrongPercent = dayStyle_ < 60 ? 2 : dayStyle_ < 85 ? 25 : 80;
    const int step = game.recipeStep;
    const std::int16_t needed = step >= 1 && step <= kRecipeSteps ? game.itemSequence[step] : 0;
    const bool outOfIt = needed >= 1 && needed <= kIngredientCount &&
                         game.Ingredient[needed].stock < 1 && dice_.Chance(80);
    if (outOfIt) {
      // Nothing to do but wait for the time to run out.
      WaitMs(dice_.Between(1000, 5000));
      return;
    }
    if (dice_.Chance(2)) {
      Stray();
    } else if (dice_.Chance(wrongPercent) || needed < 1 || needed > kIngredientCount) {
      ++totals_.storeClicks;
      const int k = dice_.Between(1, kIngredientCount);
      if (k != needed) ++totals_.wrongClicks;
      ClickLabel("LINE" + std::to_string(k));
    } else {
      ++totals_.storeClicks;
      ClickLabel("LINE" + std::to_string(needed));
    }
    // Now and then a long look away: the item's time runs out.
    WaitMs(dice_.Chance(3) ? dice_.Between(2000, 20000) : dice_.Between(30, 900));
  }

  inline static const std::vector<std::string> kStrayKeys = {
      "enter", "tab", "backspace", "left", "right", "up",  "down", "home", "end", "delete",
      "space", "f1",  "f5",        "f10",  "f11",   "f12", "a",    "7",    "."};
  inline static const std::vector<std::string> kEditingKeys = {
      "backspace", "left", "right", "home", "end", "delete", "up", "down", "f1", "f12", "space"};
  inline static const std::vector<std::string> kMinorButtons = {"SALES REPORT", "BANK ACCOUNT",
                                                                "EMPLOYEES", "OPTIONS", "HELP"};
  inline static const std::vector<std::string> kOddEntries = {
      "",      "0",    "-5",    "-0",    "abc",  "1E99", "1D308", "1E400", "99999", "32767",
      "3e4",   "&HFF", "&hFFF", "&o17",  ".5",   "2.5",  "4.5",   " 7",    "+3",    "1e-9",
      "12abc", "1E+",  "1E39",  "-1E39", "1e30", "-.01", "  ",    "9E-46", "0.001", "."};
  static constexpr char kEntryCharacters[] = "0123456789+-.eEdD &HhOoxz";

  Dice dice_;
  std::int64_t budget_;
  Totals totals_;
  std::string failure_;
  std::string out_;
  std::ostream* script_ = nullptr;

  Snapshot base_;
  bool firstStep_ = true;
  bool dialogDone_ = false;
  bool purchasePending_ = false;
  int purchaseItem_ = 0;
  int buysThisVisit_ = 0;
  int sensibleQuantity_ = 1;
  int dayStyle_ = 0;
  std::array<float, kMenuItemCount + 1> pricesAtEntry_{};
};

// ---------------------------------------------------------------------------

// The largest and the current resident set of this process, in kB.
std::string MemoryLine() {
  std::ifstream status("/proc/self/status");
  std::string line, peak = "?", now = "?";
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) peak = line.substr(6);
    if (line.rfind("VmRSS:", 0) == 0) now = line.substr(6);
  }
  auto trim = [](std::string s) {
    s.erase(0, s.find_first_not_of(" \t"));
    return s;
  };
  return "max RSS " + trim(peak) + ", RSS " + trim(now);
}

int Usage() {
  std::cerr << "usage: burgerstand-soak [--seed N] [--hours H] [--assets DIR] [--script PREFIX]\n"
               "  plays H hours of virtual time (default 1) with seed N (default 1), reading\n"
               "  the game's files from DIR (default: the current directory); --script writes\n"
               "  each run's script to PREFIX<run>.txt for burgerstand-replay\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t seed = 1;
  double hours = 1;
  std::string assets;
  std::string scriptPrefix;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return Usage();
    const std::string value = argv[++i];
    char* end = nullptr;
    if (arg == "--seed") {
      seed = std::strtoull(value.c_str(), &end, 10);
      if (end == value.c_str() || *end != '\0') return Usage();
    } else if (arg == "--hours") {
      hours = std::strtod(value.c_str(), &end);
      if (end == value.c_str() || *end != '\0' || !(hours > 0) || hours > 1e5) return Usage();
    } else if (arg == "--assets") {
      assets = value;
    } else if (arg == "--script") {
      scriptPrefix = value;
    } else {
      return Usage();
    }
  }
  // Script files are named from where the soak was started, not from the assets folder.
  if (!scriptPrefix.empty() && scriptPrefix.front() != '/') {
    char here[4096];
    if (getcwd(here, sizeof here) == nullptr) return Usage();
    scriptPrefix = std::string(here) + "/" + scriptPrefix;
  }
  if (!assets.empty() && chdir(assets.c_str()) != 0) {
    std::cerr << "burgerstand-soak: cannot change to " << assets << ": " << std::strerror(errno)
              << '\n';
    return 2;
  }

  const std::string memoryAtStart = MemoryLine();
  Player player(seed, std::llround(hours * 3600.0 * static_cast<double>(kUnitsPerSecond)));
  std::string lastEnd;
  while (player.Failure().empty() && !player.Done()) {
    std::unique_ptr<std::ofstream> script;
    if (!scriptPrefix.empty()) {
      const std::string path = scriptPrefix + std::to_string(player.totals().runs + 1) + ".txt";
      script = std::make_unique<std::ofstream>(path);
      if (!*script) {
        std::cerr << "burgerstand-soak: cannot write " << path << '\n';
        return 2;
      }
    }
    player.StartRun(script.get());
    DrivenScript lines([&player] { return player.Next(); });
    std::istream in(&lines);
    std::ostringstream out, err;
    const int status = RunReplay(in, out, err);
    const std::string printed = out.str();
    lastEnd =
        printed.substr(printed.rfind("end:") == std::string::npos ? 0 : printed.rfind("end:"));
    if (!lastEnd.empty() && lastEnd.back() == '\n') lastEnd.pop_back();
    if (status != 0) {
      player.Fail("the run ended with status " + std::to_string(status) + ": " + lastEnd +
                  err.str());
    } else if (lastEnd != "end: exit" && lastEnd != "end: script") {
      player.Fail("the run ended with '" + lastEnd + "'");
    } else if (lastEnd == "end: script" && player.Failure().empty() && !player.Done()) {
      player.Fail("the script ended before the soak did");
    }
  }

  const Totals& t = player.totals();
  const double playedHours = static_cast<double>(t.units) / kUnitsPerSecond / 3600.0;
  std::printf(
      "burgerstand-soak: seed %llu, %.2f virtual hours in %lld steps over %d runs\n"
      "  days played %d, orders %d, purchases %d (refused %d, %d of them past the stock's "
      "range), price entries %d (%d prices changed)\n"
      "  store clicks %lld (%lld on a wrong ingredient)\n"
      "  memory at start: %s\n  memory at end:   %s\n",
      static_cast<unsigned long long>(seed), playedHours, static_cast<long long>(t.steps), t.runs,
      t.days, t.orders, t.purchases, t.refusedPurchases, t.beyondStockRange, t.priceEntries,
      t.pricesChanged, static_cast<long long>(t.storeClicks), static_cast<long long>(t.wrongClicks),
      memoryAtStart.c_str(), MemoryLine().c_str());
  if (!player.Failure().empty()) {
    std::printf(
        "burgerstand-soak: FAILED at step %lld (run %d, %.4f virtual hours in): %s\n"
        "  to play it again: burgerstand-soak --seed %llu --hours %.4f --script soak-run-\n"
        "  (soak-run-%d.txt is then the failing run's script for burgerstand-replay)\n",
        static_cast<long long>(t.steps), t.runs, playedHours, player.Failure().c_str(),
        static_cast<unsigned long long>(seed), hours, t.runs);
    return 1;
  }
  std::printf("burgerstand-soak: every check held\n");
  return 0;
}
