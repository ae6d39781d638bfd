#include "referee/rules_model.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <sstream>

#include "core/game_state_fields.h"
#include "platform/machine.h"
#include "referee/figure_text.h"
#include "referee/screen_probe.h"
#include "referee/typed_number.h"

namespace referee {

namespace {

constexpr std::int16_t kLargestCount = std::numeric_limits<std::int16_t>::max();
using platform::kHundredthsPerDay;
constexpr int kLongestChain = 30;  // tickets, or seconds of pauses, made within one step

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
  return elapsed < -1 ? elapsed + platform::kSecondsPerDay : std::max(elapsed, 0.0);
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

void RulesModel::LongGame(std::int16_t orders, std::int16_t day, std::int16_t sold, float balance) {
  ledger_.orderNumber = orders;
  ledger_.currentDay = day;
  for (int i = 1; i <= kMenuItemCount; ++i) ledger_.MenuItem[i].soldTotal = sold;
  ledger_.bankBalance = balance;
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
  dialogBalance_ = ledger_.bankBalance;
  purchaseMessage_.clear();
  const double q = ReadTypedNumber(text);
  const double cost = q * static_cast<double>(row.unitCost);
  if (!std::isfinite(q) || !std::isfinite(cost) || q < 0) return;
  if (!(cost < static_cast<double>(ledger_.bankBalance))) return;
  const double stock = std::nearbyint(static_cast<double>(row.stock) + q);
  if (stock > kLargestCount) return;
  purchaseMessage_ = PurchaseMessage(text, cost);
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
  if (failure.empty() && newTicket_ && storeOpen_ == 1) failure = RollTickets(g, clockNow);
  if (failure.empty()) failure = CompareTime(g, clockNow);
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
  lastClock_ = clockNow;
  clickThisStep_ = false;
  itemRestarted_ = false;
  return failure;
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
  return {};
}

// The tickets made since the last comparison. The last of them started its item at
// the game's ticketStartTime; before it, tickets may have been made and completed at
// once, and items done at once (an "Extras" line whose only step was left out), each
// after a pause of a second. The model rolls from each whole number of seconds back
// and takes the chain of rolls whose pauses lead exactly to that start, and whose
// last ticket is the game's; the start itself must lie within the player's step.
std::string RulesModel::RollTickets(const GameState& g, double clockNow) {
  newTicket_ = false;
  const auto start =
      static_cast<std::int32_t>(std::lround(static_cast<double>(g.ticketStartTime) * 100));
  if (ClockReading(start) != g.ticketStartTime || start < 0 || start >= kHundredthsPerDay) {
    return "ticket: the item started at " + Show(g.ticketStartTime) +
           ", which no clock reading gives";
  }
  if (clockNow >= 0 && lastClock_ >= 0) {
    const double step = SecondsSince(lastClock_, clockNow);
    const double at = SecondsSince(lastClock_, start / 100.0);
    if (at > step + kFrameSeconds + kClockSlack) {
      return "ticket: its item started at " + Show(start / 100.0) + ", outside the step from " +
             Show(lastClock_) + " to " + Show(clockNow);
    }
  }
  for (int pauses = 0; pauses <= kLongestChain; ++pauses) {
    RulesModel trial = *this;
    const std::int32_t from = (start - 100 * pauses + kHundredthsPerDay) % kHundredthsPerDay;
    if (trial.RollFrom(from, pauses) && trial.TicketDiffers(g).empty()) {
      *this = std::move(trial);
      return {};
    }
  }
  RulesModel trial = *this;
  trial.RollFrom(start, 0);
  const std::string why = trial.TicketDiffers(g);
  return why.empty() ? "ticket: the game's ticket follows no chain of rolls" : why;
}

// Rolls tickets from the clock reading at `hundredths` on as the store makes them,
// true when the chain's pauses add up to `pauses` seconds.
bool RulesModel::RollFrom(std::int32_t hundredths, int pauses) {
  int waited = 0;
  for (int made = 0; made < kLongestChain; ++made) {
    const std::int32_t at = (hundredths + 100 * waited) % kHundredthsPerDay;
    rolled_ = RollTicket(dice_, ClockReading(at), spread_, ledger_);
    spread_ = rolled_.spread;
    for (int line = 1; line <= rolled_.count; ++line) {
      if (rolled_.extra[line] != 0) lastExtra_ = rolled_.extra[line];
    }
    Ticket t;
    t.count = rolled_.count;
    t.items = rolled_.items;
    t.variant = rolled_.variant;
    t.value = rolled_.value;
    panel_ = rolled_.panel;
    panel_.push_back({8, 20, 15, "Todays Income:" + FigureText(ledger_.todaysIncome), 22});
    panel_.push_back({193, 30, 7, "ORDER #" + CountText(ledger_.orderNumber), 22});
    for (t.line = 1; t.line <= t.count; ++t.line) {
      t.sequence = SequenceOf(t.variant[t.items[t.line]]);
      t.step = 1;
      if (t.sequence[1] != 0) break;
      CompleteItem(t.items[t.line]);  // nothing to assemble: done after its pause
      ++waited;
    }
    ticket_ = t;
    ticketKnown_ = true;
    if (t.line <= t.count) return waited == pauses;
    // Every line was done at once: the ticket is booked after its pause.
    ledger_.orderNumber = Up(ledger_.orderNumber);
    ledger_.todaysIncome += t.value;
    ++waited;
  }
  return false;
}

// What differs between the game's ticket and the last one rolled ("" for nothing).
std::string RulesModel::TicketDiffers(const GameState& g) const {
  const RolledTicket& t = rolled_;
  auto differs = [](const char* what, long game, long rolled) {
    return "ticket: " + std::string(what) + " is " + std::to_string(game) + ", the dice make " +
           std::to_string(rolled);
  };
  if (g.orderSizeSpread != t.spread) {
    return differs("the order size range", g.orderSizeSpread, t.spread) + " for a price total of " +
           Show(ledger_.menuPriceTotal);
  }
  if (g.ticketItemCount != t.count)
    return differs("the number of items", g.ticketItemCount, t.count);
  for (int line = 1; line <= kTicketLines; ++line) {
    if (g.ticketItems[line] != t.items[line]) {
      return differs(("the item on line " + std::to_string(line)).c_str(), g.ticketItems[line],
                     t.items[line]);
    }
  }
  if (t.count >= 1 && g.omittedPosition != t.omitted[t.count]) {
    return differs("the step left out of the last line", g.omittedPosition, t.omitted[t.count]);
  }
  if (g.extraIngredient != lastExtra_) {
    return differs("the extra ingredient", g.extraIngredient, lastExtra_);
  }
  if (g.extraLineCount != t.sideLines) {
    return differs("the number of \"- \" and \"+ \" lines", g.extraLineCount, t.sideLines);
  }
  for (int m = 1; m <= kRecipeSteps; ++m) {
    if (g.variantRecipe[m] != t.variant[m]) {
      return "variant: item " + std::to_string(m) + " is \"" + g.variantRecipe[m] +
             "\", the dice make \"" + t.variant[m] + "\"";
    }
  }
  float value = t.value;
  if (!MoneyAgrees(value, g.ticketValue)) {
    return "ticket: its value is " + Show(g.ticketValue) + ", its lines' prices add up to " +
           Show(t.value);
  }
  if (!AllZero(g.expandedRecipe)) return "ticket: the expanded recipe was not cleared";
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
    StateField<float> field;
  };
  static const Money kMoney[] = {
      {"bank", FieldNamed(kSingleFields, "bankBalance")},
      {"income", FieldNamed(kSingleFields, "todaysIncome")},
      {"closing", FieldNamed(kSingleFields, "utilitiesCost")},
      {"closing", FieldNamed(kSingleFields, "payroll")},
      {"closing", FieldNamed(kSingleFields, "dailyProfit")},
      {"totals", FieldNamed(kSingleFields, "totalSales")},
      {"totals", FieldNamed(kSingleFields, "totalPayroll")},
      {"totals", FieldNamed(kSingleFields, "totalPurchases")},
      {"totals", FieldNamed(kSingleFields, "totalFoodCost")},
      {"price total", FieldNamed(kSingleFields, "menuPriceTotal")},
      {"inventory", FieldNamed(kSingleFields, "inventoryValue")},
      {"allowance", FieldNamed(kSingleFields, "ticketTimeLimit")},
      {"employees", FieldNamed(kSingleFields, "employeeCount")},
  };
  for (const Money& m : kMoney) {
    const auto member = m.field.member;
    if (!MoneyAgrees(l.*member, g.*member)) {
      return std::string(m.check) + ": " + m.field.name + " is " + Show(g.*member) +
             ", the ledger says " + Show(l.*member);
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
    StateField<std::int16_t> field;
  };
  static const Count kCounts[] = {
      {"day", FieldNamed(kCountFields, "currentDay")},
      {"day", FieldNamed(kCountFields, "viewingDay")},
      {"orders", FieldNamed(kCountFields, "orderNumber")},
      {"store open", FieldNamed(kCountFields, "storeOpen")},
  };
  for (const Count& c : kCounts) {
    const auto member = c.field.member;
    if (g.*member != l.*member) {
      return std::string(c.check) + ": " + c.field.name + " is " + std::to_string(g.*member) +
             ", the ledger says " + std::to_string(l.*member);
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

}  // namespace referee
