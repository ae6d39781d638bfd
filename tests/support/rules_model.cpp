#include "support/rules_model.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <sstream>

#include "support/screen_probe.h"
#include "support/typed_number.h"

namespace referee {

namespace {

constexpr std::int16_t kLargestCount = std::numeric_limits<std::int16_t>::max();
constexpr int kExtras = kMenuItemCount;  // the one item whose only step can be left out
constexpr double kFrameSeconds = 1.0 / 70;
constexpr double kClockSlack = 0.03;  // the clock reads hundredths, in single precision

std::int16_t Up(std::int16_t n) {
  return n == kLargestCount ? n : static_cast<std::int16_t>(n + 1);
}

std::string Show(double v) {
  std::ostringstream s;
  s.precision(9);
  s << v;
  return s.str();
}

// Money agrees to the last bit. A figure that leaves the single-precision range has
// two accepted results, the infinity of plain arithmetic or the largest finite value
// of its sign where the game stops money; the ledger then goes on from the game's.
bool MoneyAgrees(float& expected, float actual) {
  if (expected == actual || (std::isnan(expected) && std::isnan(actual))) return true;
  if (std::isinf(expected) && std::fabs(actual) == FLT_MAX &&
      std::signbit(actual) == std::signbit(expected)) {
    expected = actual;
    return true;
  }
  return false;
}

// The two digits of step j of a recipe text, read as the player reads a number.
std::int16_t Code(const std::string& recipe, int j) {
  const std::size_t at = static_cast<std::size_t>(2 * j - 2);
  if (at >= recipe.size()) return 0;
  return static_cast<std::int16_t>(std::nearbyint(ReadTypedNumber(recipe.substr(at, 2))));
}

std::string TwoDigits(std::int16_t c) {
  std::string digits = std::to_string(c);
  if (c < 10) digits.insert(digits.begin(), '0');
  return digits;
}

// The more the menu costs in all, the fewer items a customer orders; from 30 on the
// last ticket's range stays.
std::int16_t SpreadFor(float total, std::int16_t last) {
  if (total < 10) return 3;
  if (total < 15) return 2;
  if (total < 20) return 1;
  if (total < 30) return 0;
  return last;
}

bool AllZero(const std::array<std::int16_t, kRecipeSteps + 1>& a) {
  for (int j = 1; j <= kRecipeSteps; ++j) {
    if (a[j] != 0) return false;
  }
  return true;
}

}  // namespace

ClosingFigures Closing(std::int16_t orders, float employees, float income) {
  ClosingFigures f;
  const auto n = static_cast<float>(orders);
  f.utilities = n * kUtilitiesRate;
  f.payroll = n * employees * kWageRate;
  f.profit = income - f.utilities - f.payroll;
  return f;
}

double SecondsSince(double start, double now) {
  const double elapsed = now - start;
  // The game's clock reads hundredths in single precision, a little past the
  // player's own count near midnight: only a real turn of the day adds one.
  return elapsed < -1 ? elapsed + 86400 : std::max(elapsed, 0.0);
}

std::string VariantWithout(const std::string& recipe, int omitted) {
  std::string variant;
  for (int j = 1; j <= kRecipeSteps; ++j) {
    const std::int16_t c = Code(recipe, j);
    if (j != omitted) variant += TwoDigits(c);
    if (c == 0) break;
  }
  return variant;
}

std::array<std::int16_t, kRecipeSteps + 1> SequenceOf(const std::string& recipe) {
  std::array<std::int16_t, kRecipeSteps + 1> s{};
  for (int j = 1; j <= kRecipeSteps; ++j) {
    s[j] = Code(recipe, j);
    if (s[j] == 0) break;
  }
  return s;
}

// ---------------------------------------------------------------------------
// Events.

void RulesModel::StartUp() {
  *this = RulesModel{};
  GameState& l = ledger_;
  for (int i = 1; i <= kIngredientCount; ++i) l.Ingredient[i].stock = 2;
  l.bankBalance = 20;
  l.currentDay = 1;
  l.ticketTimeLimit = 15;
  l.employeeCount = 1;
}

void RulesModel::AdoptTables(const GameState& g) {
  for (int i = 1; i <= kIngredientCount; ++i) {
    ledger_.Ingredient[i].name = g.Ingredient[i].name;
    ledger_.Ingredient[i].unitCost = g.Ingredient[i].unitCost;
  }
  ledger_.menuPriceTotal = 0;
  for (int i = 1; i <= kMenuItemCount; ++i) {
    ledger_.MenuItem[i].name = g.MenuItem[i].name;
    ledger_.MenuItem[i].recipe = g.MenuItem[i].recipe;
    ledger_.MenuItem[i].price = g.MenuItem[i].price;
    ledger_.menuPriceTotal += g.MenuItem[i].price;
  }
  tablesKnown_ = true;
}

void RulesModel::Clicked(const std::string& label, double clock) {
  if (label == "OPEN STORE") return OpenStore();
  if (label == "SALES REPORT") {
    ledger_.viewingDay = ledger_.currentDay;
    return;
  }
  if (label == "CHANGE PRICES") {
    pricesEntered_ = 0;
    ledger_.menuPriceTotal = 0;
    return;
  }
  if (label.rfind("LINE", 0) == 0) {
    if (storeOpen_ == 1) {
      StoreClick(static_cast<std::int16_t>(std::stoi(label.substr(4))), clock);
    }
    return;
  }
  if (!label.empty() && label.size() <= 2 && ReadTypedNumber(label) > 0) {
    purchaseItem_ = std::stoi(label);
  }
}

// A purchase is made when its cost is strictly below the balance. The game refuses
// in the same silent way a negative quantity, one that is no finite number, and one
// that would take the stock past the largest count it holds.
void RulesModel::PurchaseEntry(const std::string& text) {
  lastEntry_ = text;
  entryThisStep_ = true;
  purchaseEntry_ = true;
  const int n = purchaseItem_;
  if (n < 1 || n > kIngredientCount) return;
  IngredientRow& row = ledger_.Ingredient[n];
  const double q = ReadTypedNumber(text);
  const double cost = q * static_cast<double>(row.unitCost);
  if (!std::isfinite(q) || !std::isfinite(cost) || q < 0) return;
  if (!(cost < static_cast<double>(ledger_.bankBalance))) return;
  const double stock = std::nearbyint(static_cast<double>(row.stock) + q);
  if (stock > kLargestCount) return;
  row.stock = static_cast<std::int16_t>(stock);
  ledger_.bankBalance = static_cast<float>(static_cast<double>(ledger_.bankBalance) - cost);
}

// Each price is stored as its entry ends, and the total is the sum so far; a price
// beyond single precision leaves the old one.
void RulesModel::PriceEntry(const std::string& text) {
  lastEntry_ = text;
  entryThisStep_ = true;
  purchaseEntry_ = false;
  if (pricesEntered_ >= kMenuItemCount) return;
  MenuItemRow& item = ledger_.MenuItem[++pricesEntered_];
  float typed = 0;
  if (TypedSingle(text, typed)) item.price = typed;
  ledger_.menuPriceTotal += item.price;
}

void RulesModel::OpenStore() {
  storeOpen_ = 1;
  ledger_.storeOpen = 1;
  ledger_.ticketTimeLimit = 15;
  ledger_.todaysIncome = 0;
  ledger_.ticketValue = 0;
  for (int i = 1; i <= kMenuItemCount; ++i) ledger_.MenuItem[i].soldToday = 0;
  ledger_.clickedIngredient = 0;
  ticketKnown_ = false;
  newTicket_ = true;
}

std::int16_t RulesModel::Needed() const {
  if (!ticketKnown_ || ticket_.step < 1 || ticket_.step > kRecipeSteps) return 0;
  return ticket_.sequence[ticket_.step];
}

void RulesModel::StoreClick(std::int16_t k, double clock) {
  clickThisStep_ = true;
  clickClock_ = clock;
  ledger_.clickedIngredient = k;
  if (!ticketKnown_) return;
  const bool inStock = k >= 1 && k <= kIngredientCount && ledger_.Ingredient[k].stock > 0;
  if (!inStock) return;  // the click stays pending, and changes nothing
  std::int16_t& stock = ledger_.Ingredient[k].stock;
  stock = static_cast<std::int16_t>(stock - 1);
  ledger_.clickedIngredient = 0;
  if (k == Needed()) {
    ++ticket_.step;
    if (Needed() == 0) {
      itemRestarted_ = true;
      CompleteItem(ticket_.items[ticket_.line]);
      NextItem();
    }
    return;
  }
  // A wrong ingredient: its unit is wasted and the ticket lost, or the day ends.
  if (stock < 1) {
    ledger_.clickedIngredient = k;
    CloseDay();
    return;
  }
  ticketKnown_ = false;
  newTicket_ = true;
  itemRestarted_ = true;
}

void RulesModel::CompleteItem(std::int16_t m) {
  ledger_.ticketTimeLimit -= 1;
  ledger_.MenuItem[m].soldTotal = Up(ledger_.MenuItem[m].soldTotal);
  ledger_.MenuItem[m].soldToday = Up(ledger_.MenuItem[m].soldToday);
}

// The next line of the ticket; an item with nothing to assemble is done at once, and
// a ticket with no line left is booked.
void RulesModel::NextItem() {
  for (++ticket_.line; ticket_.line <= ticket_.count; ++ticket_.line) {
    const std::int16_t m = ticket_.items[ticket_.line];
    ticket_.sequence = SequenceOf(ticket_.variant[m]);
    ticket_.step = 1;
    if (ticket_.sequence[1] != 0) return;
    CompleteItem(m);
  }
  ledger_.orderNumber = Up(ledger_.orderNumber);
  ledger_.todaysIncome += ticket_.value;
  ticketKnown_ = false;
  newTicket_ = true;
}

void RulesModel::CloseDay() {
  GameState& l = ledger_;
  l.currentDay = Up(l.currentDay);
  storeOpen_ = 0;
  l.storeOpen = 0;
  const ClosingFigures f = Closing(l.orderNumber, l.employeeCount, l.todaysIncome);
  l.utilitiesCost = f.utilities;
  l.payroll = f.payroll;
  l.dailyProfit = f.profit;
  l.totalSales += l.todaysIncome;
  l.bankBalance += l.dailyProfit;
  l.totalPayroll += l.payroll;
  l.viewingDay = l.currentDay;  // the sales report follows
  ticketKnown_ = false;
}

// ---------------------------------------------------------------------------
// The comparison.

std::string RulesModel::Compare(const GameState& g, double clockNow, bool orderScreen) {
  if (!tablesKnown_) AdoptTables(g);
  std::string failure;
  // The editor's text stays until the next entry starts: the purchase's, and the
  // last price's.
  const bool textStays = purchaseEntry_ || pricesEntered_ == kMenuItemCount;
  if (entryThisStep_ && textStays && g.editBuffer != lastEntry_) {
    failure = "entry: the editor holds \"" + g.editBuffer + "\", the keys typed make \"" +
              lastEntry_ + "\"";
  }
  entryThisStep_ = false;
  if (failure.empty() && newTicket_) failure = AccountForUnseenTickets(g);
  if (failure.empty()) failure = CompareTime(g, clockNow);
  if (failure.empty() && newTicket_ && storeOpen_ == 1 && g.storeOpen == 1) {
    failure = AdoptTicket(g);
  }
  if (failure.empty() && orderScreen) {
    // The order food screen sums the stock's value as it is drawn, in cell order.
    ledger_.inventoryValue = 0;
    for (int n = 1; n <= kIngredientCount; ++n) {
      const IngredientRow& row = ledger_.Ingredient[n];
      ledger_.inventoryValue += static_cast<float>(row.stock) * row.unitCost;
    }
  }
  if (failure.empty()) failure = CompareBooks(g);
  if (failure.empty() && storeOpen_ == 1 && ticketKnown_) failure = CompareStore(g, clockNow);
  itemStart_ = storeOpen_ == 1 && ticketKnown_ ? g.ticketStartTime : -1;
  clickThisStep_ = false;
  itemRestarted_ = false;
  return failure;
}

// Tickets the player never saw: the store made them and completed them at once,
// because every line was an "Extras" with its only step left out. Each such ticket
// booked its lines' prices and counted its items; what the game shows must be
// explained by some number of them, each of 1 to (spread + 1) lines.
std::string RulesModel::AccountForUnseenTickets(const GameState& g) {
  const int orders = g.orderNumber - ledger_.orderNumber;
  const int visible = g.storeOpen == 1 && storeOpen_ == 1 ? std::max(g.ticketItemIndex - 1, 0) : 0;
  const int sold = g.MenuItem[kExtras].soldTotal - ledger_.MenuItem[kExtras].soldTotal - visible;
  // A ticket abandoned at the day's end may have had its first lines done at once.
  const int abandoned = g.storeOpen == 0 ? spread_ : 0;
  if (orders == 0 && sold == 0) return {};
  if (ledger_.orderNumber == kLargestCount) return {};
  const int most = spread_ + 1;
  if (orders < 0 || sold < orders || sold > orders * most + abandoned || orders > 6) {
    return "orders: " + std::to_string(orders) + " more orders and " + std::to_string(sold) +
           " more Extras sold than the player's clicks account for (order count " +
           std::to_string(ledger_.orderNumber) + " to " + std::to_string(g.orderNumber) +
           ", ticket line " + std::to_string(g.ticketItemIndex) + ")";
  }
  const float price = ledger_.MenuItem[kExtras].price;
  float booked = ledger_.todaysIncome;
  std::function<bool(int, int, float)> fits = [&](int left, int items, float income) {
    if (left == 0) {
      if (items < 0 || items > abandoned) return false;
      float expected = income;
      if (!MoneyAgrees(expected, g.todaysIncome)) return false;
      booked = expected;
      return true;
    }
    for (int lines = 1; lines <= most && lines <= items; ++lines) {
      float value = 0;
      for (int i = 0; i < lines; ++i) value += price;
      if (fits(left - 1, items - lines, income + value)) return true;
    }
    return false;
  };
  if (!fits(orders, sold, ledger_.todaysIncome)) {
    return "income: " + Show(g.todaysIncome) + " is not the income " + Show(ledger_.todaysIncome) +
           " plus " + std::to_string(orders) + " tickets of Extras at " + Show(price);
  }
  for (int i = 0; i < orders; ++i) ledger_.orderNumber = Up(ledger_.orderNumber);
  for (int i = 0; i < sold; ++i) CompleteItem(kExtras);
  ledger_.todaysIncome = booked;
  return {};
}

// The day ends when an item's time is up, never before it; and while the store is
// open, the item's time is not yet up.
std::string RulesModel::CompareTime(const GameState& g, double clockNow) {
  const bool timedOut = storeOpen_ == 1 && g.storeOpen == 0;
  // The item that timed out started after the step's click when the click ended an
  // item or a ticket, else when the model last saw it.
  const double start = itemRestarted_ ? clickClock_ : itemStart_;
  if (timedOut && clockNow >= 0 && start >= 0) {
    const double elapsed = SecondsSince(start, clockNow);
    if (elapsed + kFrameSeconds + kClockSlack < ledger_.ticketTimeLimit) {
      return "time: the store closed " + Show(elapsed) + " s into an item with an allowance of " +
             Show(ledger_.ticketTimeLimit) + " s";
    }
  }
  if (timedOut) CloseDay();
  newTicket_ = newTicket_ && storeOpen_ == 1;
  return {};
}

// A new ticket: its draws cannot be foreseen, but the rules that bind them can be
// checked before the model takes it.
std::string RulesModel::AdoptTicket(const GameState& g) {
  spread_ = SpreadFor(ledger_.menuPriceTotal, spread_);
  newTicket_ = false;
  if (g.orderSizeSpread != spread_) {
    return "ticket: the order size range is " + std::to_string(g.orderSizeSpread) +
           " for a price total of " + Show(ledger_.menuPriceTotal) + ", not " +
           std::to_string(spread_);
  }
  Ticket t;
  t.count = g.ticketItemCount;
  if (t.count < 1 || t.count > spread_ + 1) {
    return "ticket: " + std::to_string(t.count) + " items with a range of " +
           std::to_string(spread_);
  }
  for (int line = 1; line <= kTicketLines; ++line) {
    const std::int16_t m = g.ticketItems[line];
    const bool onTicket = line <= t.count;
    if (onTicket ? (m < 1 || m > kMenuItemCount) : m != 0) {
      return "ticket: line " + std::to_string(line) + " holds item " + std::to_string(m) +
             " on a ticket of " + std::to_string(t.count);
    }
    t.items[line] = m;
    if (onTicket) t.value += ledger_.MenuItem[m].price;
  }
  if (!MoneyAgrees(t.value, g.ticketValue)) {
    return "ticket: its value is " + Show(g.ticketValue) + ", its lines' prices add up to " +
           Show(t.value);
  }
  if (g.omittedPosition < 1 || g.omittedPosition > kRecipeSteps) {
    return "ticket: step " + std::to_string(g.omittedPosition) + " left out";
  }
  bool extras = false;
  for (int m = 1; m <= kMenuItemCount; ++m) {
    int last = 0;
    for (int line = 1; line <= t.count; ++line) {
      if (t.items[line] == m) last = line;
    }
    const std::string& variant = g.variantRecipe[m];
    if (last == 0) {
      if (!variant.empty()) return "variant: item " + std::to_string(m) + " is not on the ticket";
      continue;
    }
    extras = extras || m == kExtras;
    const std::string& recipe = ledger_.MenuItem[m].recipe;
    bool follows = false;
    for (int p = 1; p <= kRecipeSteps && !follows; ++p) {
      const bool lastLine = last == t.count;
      follows = (!lastLine || p == g.omittedPosition) && variant == VariantWithout(recipe, p);
    }
    if (!follows) {
      return "variant: \"" + variant + "\" for " + ledger_.MenuItem[m].name +
             " is not its recipe \"" + recipe + "\" with one step left out" +
             (last == t.count ? " (step " + std::to_string(g.omittedPosition) + ")" : "");
    }
    t.variant[m] = variant;
  }
  if (extras && (g.extraIngredient < 1 || g.extraIngredient > kIngredientCount)) {
    return "ticket: extra ingredient " + std::to_string(g.extraIngredient);
  }
  if (!AllZero(g.expandedRecipe)) return "ticket: the expanded recipe was not cleared";
  // The lines before the current one had nothing to assemble.
  t.line = g.ticketItemIndex;
  if (t.line < 1 || t.line > t.count) {
    return "ticket: line " + std::to_string(t.line) + " of " + std::to_string(t.count);
  }
  for (int line = 1; line <= t.count; ++line) {
    const bool empty = SequenceOf(t.variant[t.items[line]])[1] == 0;
    if (line < t.line && !empty) return "ticket: line " + std::to_string(line) + " was skipped";
    if (line == t.line && empty) return "ticket: line " + std::to_string(line) + " has no step";
    if (line < t.line) CompleteItem(t.items[line]);
  }
  t.sequence = SequenceOf(t.variant[t.items[t.line]]);
  t.step = 1;
  ticket_ = t;
  ticketKnown_ = true;
  return {};
}

std::string RulesModel::CompareBooks(const GameState& g) {
  GameState& l = ledger_;
  for (int i = 1; i <= kIngredientCount; ++i) {
    if (g.Ingredient[i].stock != l.Ingredient[i].stock) {
      return "stock: " + l.Ingredient[i].name + " is " + std::to_string(g.Ingredient[i].stock) +
             ", the player's clicks and purchases leave " + std::to_string(l.Ingredient[i].stock);
    }
  }
  struct Money {
    const char* check;
    const char* name;
    float GameState::*field;
  };
  static const Money kMoney[] = {
      {"bank", "bankBalance", &GameState::bankBalance},
      {"income", "todaysIncome", &GameState::todaysIncome},
      {"closing", "utilitiesCost", &GameState::utilitiesCost},
      {"closing", "payroll", &GameState::payroll},
      {"closing", "dailyProfit", &GameState::dailyProfit},
      {"totals", "totalSales", &GameState::totalSales},
      {"totals", "totalPayroll", &GameState::totalPayroll},
      {"totals", "totalPurchases", &GameState::totalPurchases},
      {"totals", "totalFoodCost", &GameState::totalFoodCost},
      {"price total", "menuPriceTotal", &GameState::menuPriceTotal},
      {"inventory", "inventoryValue", &GameState::inventoryValue},
      {"allowance", "ticketTimeLimit", &GameState::ticketTimeLimit},
      {"employees", "employeeCount", &GameState::employeeCount},
  };
  for (const Money& m : kMoney) {
    if (!MoneyAgrees(l.*m.field, g.*m.field)) {
      return std::string(m.check) + ": " + m.name + " is " + Show(g.*m.field) +
             ", the ledger says " + Show(l.*m.field);
    }
  }
  for (int i = 1; i <= kMenuItemCount; ++i) {
    const MenuItemRow& a = g.MenuItem[i];
    const MenuItemRow& b = l.MenuItem[i];
    if (a.price != b.price) {
      return "price: " + b.name + " is " + Show(a.price) + ", typed " + Show(b.price);
    }
    if (a.soldTotal != b.soldTotal || a.soldToday != b.soldToday) {
      return "sold: " + b.name + " sold " + std::to_string(a.soldTotal) + " in all and " +
             std::to_string(a.soldToday) + " today, the ledger says " +
             std::to_string(b.soldTotal) + " and " + std::to_string(b.soldToday);
    }
  }
  struct Count {
    const char* check;
    const char* name;
    std::int16_t GameState::*field;
  };
  static const Count kCounts[] = {
      {"day", "currentDay", &GameState::currentDay},
      {"day", "viewingDay", &GameState::viewingDay},
      {"orders", "orderNumber", &GameState::orderNumber},
      {"store open", "storeOpen", &GameState::storeOpen},
  };
  for (const Count& c : kCounts) {
    if (g.*c.field != l.*c.field) {
      return std::string(c.check) + ": " + c.name + " is " + std::to_string(g.*c.field) +
             ", the ledger says " + std::to_string(l.*c.field);
    }
  }
  if (g.storeOpen == 1 && g.clickedIngredient != l.clickedIngredient) {
    return "click: clickedIngredient is " + std::to_string(g.clickedIngredient) +
           ", the ledger says " + std::to_string(l.clickedIngredient);
  }
  return {};
}

std::string RulesModel::CompareStore(const GameState& g, double clockNow) const {
  const Ticket& t = ticket_;
  float value = t.value;
  if (!MoneyAgrees(value, g.ticketValue)) {
    return "ticket: ticketValue is " + Show(g.ticketValue) + ", the ticket's prices " +
           Show(t.value);
  }
  if (g.ticketItemIndex != t.line) {
    return "ticket: on line " + std::to_string(g.ticketItemIndex) + ", the player is on line " +
           std::to_string(t.line);
  }
  for (int j = 1; j <= kRecipeSteps; ++j) {
    if (g.itemSequence[j] != t.sequence[j]) {
      return "sequence: step " + std::to_string(j) + " asks for ingredient " +
             std::to_string(g.itemSequence[j]) + ", the variant \"" + t.variant[t.items[t.line]] +
             "\" for " + std::to_string(t.sequence[j]);
    }
    if (t.sequence[j] == 0) break;
  }
  if (g.recipeStep != t.step || g.neededIngredient != Needed()) {
    return "step: at step " + std::to_string(g.recipeStep) + " needing " +
           std::to_string(g.neededIngredient) + ", the player's clicks make step " +
           std::to_string(t.step) + " needing " + std::to_string(Needed());
  }
  const double elapsed = SecondsSince(g.ticketStartTime, clockNow);
  if (clockNow >= 0 && elapsed > ledger_.ticketTimeLimit + kFrameSeconds + kClockSlack) {
    return "time: the store is still open " + Show(elapsed) +
           " s into an item with an allowance of " + Show(ledger_.ticketTimeLimit) + " s";
  }
  return {};
}

// ---------------------------------------------------------------------------
// The screens.

std::string RulesModel::CompareScreen(const std::string& which) const {
  struct Line {
    const char* label;
    float value;
    int x, y, cells;
  };
  std::vector<Line> lines;
  const GameState& l = ledger_;
  if (which == "store") {
    std::string need = "You Need " + l.Ingredient[Needed()].name;
    std::string shown = ReadScreenText(18, 30, 15, 22);  // inside its box
    while (!need.empty() && need.back() == ' ') need.pop_back();
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    if (shown != need)
      return "screen: the message line reads \"" + shown + "\", not \"" + need + "\"";
    lines.push_back({"Todays Income:", l.todaysIncome, 8, 20, 22});
  } else if (which == "bank") {
    lines.push_back({"         You Have", l.bankBalance, 20, 55, 56});
  } else if (which == "order") {
    lines.push_back({"Total inventory cost:", l.inventoryValue, 75, 185, 48});
  } else if (which == "report") {
    // Figures left of the menu table: 24 cells from x 10.
    lines.push_back({"Viewing Day:", static_cast<float>(l.viewingDay), 10, 32, 24});
    lines.push_back({"daily Sales:", l.todaysIncome, 10, 42, 24});
    lines.push_back({"Utilities cost:", l.utilitiesCost, 10, 62, 24});
    lines.push_back({"Employee Payrole:", l.payroll, 10, 72, 24});
    lines.push_back({"daily Profit:", l.dailyProfit, 10, 82, 24});
    lines.push_back({"Total Payroll:", l.totalPayroll, 10, 112, 24});
    lines.push_back({"Inventory:", l.inventoryValue, 10, 122, 24});
    lines.push_back({"Total Sales:", l.totalSales, 10, 132, 24});
    for (int i = 1; i <= kMenuItemCount; ++i) {
      const int y = 10 * i + 40;
      lines.push_back({"", static_cast<float>(l.MenuItem[i].soldTotal), 203, y, 5});
      lines.push_back({"", static_cast<float>(l.MenuItem[i].soldToday), 237, y, 5});
    }
  }
  for (const Line& line : lines) {
    std::string why;
    // Counts are dark on a white box; every other figure is white on black.
    const int colour = line.x >= 200 ? 0 : 15;
    if (!FigureOnScreen(line.label, line.value, line.x, line.y, colour, line.cells, why)) {
      return "screen: " + which + " shows \"" + line.label + "\" at (" + std::to_string(line.x) +
             ", " + std::to_string(line.y) + ") not as " + Show(line.value) + ": " + why;
    }
  }
  return {};
}

}  // namespace referee
