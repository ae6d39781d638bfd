#include "referee/random_player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "backends/headless/replay_script.h"
#include "core/game_state.h"
#include "platform/machine.h"
#include "platform/screen.h"
#include "referee/entry_editor.h"
#include "referee/screen_probe.h"
#include "toolkit/buttons.h"

namespace referee {

namespace {

const std::vector<std::string> kStrayKeys = {
    "enter", "tab", "backspace", "left", "right", "up",  "down", "home", "end", "delete",
    "space", "f1",  "f5",        "f10",  "f11",   "f12", "a",    "7",    "."};
const std::vector<std::string> kEditingKeys = {
    "backspace", "left", "right", "home", "end", "delete", "up", "down", "f1", "f12", "space"};
const std::vector<std::string> kMinorButtons = {"SALES REPORT", "BANK ACCOUNT", "EMPLOYEES",
                                                "OPTIONS", "HELP"};
const std::vector<std::string> kOddEntries = {
    "",      "0",    "-5",    "-0",    "abc",  "1E99", "1D308", "1E400", "99999", "32767",
    "3e4",   "&HFF", "&hFFF", "&o17",  ".5",   "2.5",  "4.5",   " 7",    "+3",    "1e-9",
    "12abc", "1E+",  "1E39",  "-1E39", "1e30", "-.01", "  ",    "9E-46", "0.001", "."};
constexpr char kEntryCharacters[] = "0123456789+-.eEdD &HhOoxz";

const Hotspot* FindHotspot(const std::string& label) {
  const HotspotTable& table = Hotspots();
  for (int i = 1; i <= table.count && i <= kMaxHotspots; ++i) {
    if (table.entry[i].label == label) return &table.entry[i];
  }
  return nullptr;
}

// The label of the first hotspot that strictly contains the point, as the screen
// loop tests a click; empty for none.
std::string LabelAt(int x, int y) {
  const HotspotTable& table = Hotspots();
  for (int i = 1; i <= table.count && i <= kMaxHotspots; ++i) {
    const Hotspot& h = table.entry[i];
    if (h.x < x && x < h.x + h.w && h.y < y && y < h.y + h.h) return h.label;
  }
  return {};
}

// The price entry writes its prompt above the first row of prices; the screen that
// follows the entry has nothing there.
bool PricePromptShown() {
  return TextDiffers({80, 39, 15, "Please", 6}).empty();
}

// An ingredient of which a whole number of units (at most five digits) costs
// exactly the balance; 0 for none.
int CostingTheBalance() {
  const double balance = game.bankBalance;
  for (int i = 1; i <= kIngredientCount; ++i) {
    const double units = balance / static_cast<double>(game.Ingredient[i].unitCost);
    if (units >= 1 && units <= 99999 && units == std::floor(units) &&
        units * static_cast<double>(game.Ingredient[i].unitCost) == balance) {
      return i;
    }
  }
  return 0;
}

bool IngredientLabel(const std::string& label) {
  return !label.empty() && label.size() <= 2 && label[0] >= '1' && label[0] <= '9';
}

}  // namespace

// ---------------------------------------------------------------------------

std::uint64_t Dice::Next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

int Dice::Below(int n) {
  return n <= 1 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n));
}

int Dice::Between(int lo, int hi) {
  return lo + Below(hi - lo + 1);
}

bool Dice::Chance(double percent) {
  return static_cast<double>(Next() >> 11) * 0x1p-53 * 100.0 < percent;
}

// ---------------------------------------------------------------------------

RandomPlayer::RandomPlayer(std::uint64_t seed, std::int64_t budgetUnits)
    : dice_(seed), budget_(budgetUnits) {}

void RandomPlayer::StartRun(std::ostream* script) {
  ++totals_.runs;
  started_ = false;
  firstStep_ = true;
  dialogDone_ = false;
  lastLabel_.clear();
  runUnits_ = 0;
  clockStart_ = 12 * 3600;
  buysThisVisit_ = 0;
  ordersSeen_ = 0;
  script_ = script;
  openedOnce_ = false;
  pricePlan_.clear();
  const int kind = dice_.Below(100);
  runKind_ = kind < 20   ? RunKind::kMidnight
             : kind < 32 ? RunKind::kTycoon
             : kind < 40 ? RunKind::kLongGame
                         : RunKind::kPlain;
}

void RandomPlayer::Fail(const std::string& why) {
  if (failure_.empty()) failure_ = why;
}

std::string RandomPlayer::Next() {
  if (!failure_.empty() || Done()) return {};
  ++totals_.steps;
  out_.clear();
  if (firstStep_) {
    firstStep_ = false;
    StartClock();
  }
  if (watchFrames_ > 0 && WatchFrame()) {
    if (!failure_.empty()) return {};
    if (script_ != nullptr) *script_ << out_;
    return out_;
  }
  const Screen screen = Classify();
  if (!started_ && screen == Screen::kMainMenu) {
    started_ = true;
    model_.StartUp();
    if (runKind_ == RunKind::kLongGame) StartLongGame();
  }
  if (!started_ || !Settled(screen)) {
    // The title card, or a message's pause in the store: nothing to judge yet.
    WaitMs(dice_.Between(50, 600));
  } else {
    Check(screen);
    if (!failure_.empty()) return {};
    if (Done()) return {};
    Act(screen);
  }
  if (script_ != nullptr) *script_ << "# step " << totals_.steps << '\n' << out_;
  return out_;
}

// --- what is on the screen ---------------------------------------------------------

Screen RandomPlayer::Classify() const {
  if (Hotspots().count == 0) {
    if (started_ && game.storeOpen == 0 && IngredientLabel(game.clickedLabel)) {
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

// The books are settled except inside the store's pauses: after "Complete...",
// "Incorrect...", "Ticket Complete" and "You ran out of" the game is halfway through
// an operation. Between them the message line asks for the next ingredient.
bool RandomPlayer::Settled(Screen screen) const {
  if (screen == Screen::kStarting) return false;
  if (game.storeOpen == 0) return true;
  return screen == Screen::kStore && TextDiffers({18, 30, 15, "You Need ", 9}).empty();
}

double RandomPlayer::ClockNow() const {
  return std::fmod(clockStart_ + static_cast<double>(runUnits_) / kUnitsPerSecond,
                   platform::kSecondsPerDay);
}

void RandomPlayer::Check(Screen screen) {
  ++totals_.checkedSteps;
  if (Hotspots().count > kMaxHotspots) {
    return Fail("hotspots: the table holds " + std::to_string(Hotspots().count) + " entries");
  }
  const bool wasOpen = model_.StoreOpen();
  std::string failure = model_.Compare(game, ClockNow(), screen == Screen::kOrderFood);
  if (wasOpen && !model_.StoreOpen()) ++totals_.days;
  if (screen == Screen::kStore && game.ticketStartTime > ClockNow() + 1) ++totals_.midnightSteps;
  if (failure.empty()) failure = ScreenFailure(screen);
  totals_.orders += std::max(0, game.orderNumber - ordersSeen_);
  ordersSeen_ = game.orderNumber;
  if (!failure.empty()) {
    Fail(failure + " (after the last click on \"" + lastLabel_ + "\")");
  }
}

// Every figure and caption of the screen against the model's text for it. The first
// look after a purchase entry also says whether the game made the purchase: its
// message shows only then.
std::string RandomPlayer::ScreenFailure(Screen screen) {
  std::string which;
  switch (screen) {
    case Screen::kStore:
      which = "store";
      break;
    case Screen::kOrderFood:
      which = "order";
      break;
    case Screen::kPurchase:
      which = !dialogDone_ ? "dialog" : model_.PurchaseMade() ? "purchase" : "";
      break;
    case Screen::kMenuPrices:
      which = "prices";
      break;
    case Screen::kReport:
      if (lastLabel_ != "EMPLOYEES") which = lastLabel_ == "BANK ACCOUNT" ? "bank" : "report";
      break;
    default:
      break;
  }
  if (dialogDone_ && !entryChecked_) {
    entryChecked_ = true;
    const bool message = screen == Screen::kPurchase;
    if (message != model_.PurchaseMade()) {
      return message ? "purchase: the dialog stays after an entry the rules refuse"
                     : "purchase: no message after an entry the rules accept";
    }
  }
  std::string failure = which.empty() ? "" : model_.CompareScreen(which);
  if (failure.empty() && screen == Screen::kStore) {
    failure = model_.CompareTimerBar(game, ClockNow(), false);
  }
  return failure;
}

// One frame of the open store looked at on its own: the bar drawn at it. False when
// the store is not open any more, so that the step goes on as usual.
bool RandomPlayer::WatchFrame() {
  const Screen screen = Classify();
  if (game.storeOpen == 0 || !model_.StoreOpen()) {
    watchFrames_ = 0;
    return false;
  }
  --watchFrames_;
  ++totals_.watchedFrames;
  if (screen == Screen::kStore && Settled(screen)) {
    const std::string failure = model_.CompareTimerBar(game, ClockNow(), true);
    if (!failure.empty()) {
      Fail(failure + " (watching the store frame by frame)");
      return true;
    }
  } else {
    model_.LostSightOfBar();
  }
  Frames(1);
  return true;
}

// --- the script lines -------------------------------------------------------------

void RandomPlayer::Line(const std::string& line) {
  out_ += line + '\n';
}

void RandomPlayer::WaitMs(int ms) {
  Line("wait " + std::to_string(ms / 1000) + "." + std::to_string(1000 + ms % 1000).substr(1));
  totals_.units += static_cast<std::int64_t>(ms) * kUnitsPerMillisecond;
  runUnits_ += static_cast<std::int64_t>(ms) * kUnitsPerMillisecond;
}

void RandomPlayer::Frames(int n) {
  Line("frames " + std::to_string(n));
  totals_.units += n * kUnitsPerFrame;
  runUnits_ += n * kUnitsPerFrame;
}

// Every click is told to the model by the hotspot it lands on.
void RandomPlayer::ClickAt(int x, int y) {
  const std::string label = LabelAt(x, y);
  if (!label.empty()) {
    lastLabel_ = label;
    model_.Clicked(label, ClockNow());
  }
  Line("click " + std::to_string(x) + " " + std::to_string(y));
  totals_.units += 4 * kUnitsPerFrame;
  runUnits_ += 4 * kUnitsPerFrame;
}

bool RandomPlayer::ClickLabel(const std::string& label) {
  const Hotspot* h = FindHotspot(label);
  if (h == nullptr) return false;
  // A point strictly inside the hotspot.
  const int x = h->w > 1 ? dice_.Between(h->x + 1, h->x + h->w - 1) : h->x;
  const int y = h->h > 1 ? dice_.Between(h->y + 1, h->y + h->h - 1) : h->y;
  ClickAt(x, y);
  return true;
}

void RandomPlayer::ClickAnywhere() {
  ClickAt(dice_.Between(-1, 319), dice_.Between(-1, 199));
}

void RandomPlayer::Key(const std::string& name) {
  Line("key " + name);
}

void RandomPlayer::Type(const std::string& text) {
  Line("type " + text);
}

void RandomPlayer::StartClock() {
  // Now and then start just before midnight, so that the store runs across it.
  int h = dice_.Between(0, 23), m = dice_.Between(0, 59);
  if (dice_.Chance(20)) h = 23, m = 59;
  int s = dice_.Between(0, 59);
  const int c = dice_.Between(0, 99);
  // A midnight run opens its store at once: its first items are timed across it.
  if (runKind_ == RunKind::kMidnight) h = 23, m = 59, s = dice_.Between(38, 54);
  char text[32];
  std::snprintf(text, sizeof text, "clock %02d:%02d:%02d.%02d", h, m, s, c);
  Line(text);
  clockStart_ = h * 3600 + m * 60 + s + c / 100.0;
}

// A game as one of many thousand orders and days leaves it: the counters a step or a
// few short of the largest they hold, and a bank that buys stock up to its limit.
void RandomPlayer::StartLongGame() {
  ++totals_.longGames;
  const auto orders = static_cast<std::int16_t>(32767 - dice_.Between(0, 12));
  const auto day = static_cast<std::int16_t>(32767 - dice_.Between(0, 3));
  const auto sold = static_cast<std::int16_t>(32767 - dice_.Between(0, 6));
  const float balance = static_cast<float>(dice_.Between(30000, 90000));
  game.orderNumber = orders;
  game.currentDay = day;
  for (int i = 1; i <= kMenuItemCount; ++i) game.MenuItem[i].soldTotal = sold;
  game.bankBalance = balance;
  ordersSeen_ = orders;
  model_.LongGame(orders, day, sold, balance);
}

// Nine prices, in quarters so that single precision adds them exactly, whose total
// is an order size band's edge, or a quarter below it.
std::vector<std::string> RandomPlayer::PricesOnABandEdge() {
  static const int kEdges[] = {10, 15, 20, 30};
  int quarters = 4 * kEdges[dice_.Below(4)] - (dice_.Chance(25) ? 1 : 0);
  std::vector<int> share(kMenuItemCount, 0);
  for (int i = 0; i < quarters; ++i) ++share[static_cast<std::size_t>(dice_.Below(kMenuItemCount))];
  std::vector<std::string> prices;
  for (const int q : share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", q / 4.0);
    prices.push_back(text[0] == '0' && dice_.Chance(50) ? text + 1 : text);
  }
  ++totals_.edgePrices;
  return prices;
}

// The next price of the entry: a planned one, else what a player types.
std::string RandomPlayer::PriceText() {
  if (pricesTyped_ < pricePlan_.size()) {
    const std::string text = pricePlan_[pricesTyped_++];
    Type(text);
    Key("enter");
    return text;
  }
  if (runKind_ == RunKind::kTycoon && dice_.Chance(70)) {
    Type("99999");
    Key("enter");
    return "99999";
  }
  return TypeEntry(false);
}

// Now and then something that no screen asks for: a key, the right button, a drag.
// In the open store only the mouse: a key would cut the store's pauses short, and the
// model foresees each ticket from the clock reading after those pauses.
void RandomPlayer::Stray() {
  switch (game.storeOpen == 1 ? dice_.Between(2, 5) : dice_.Below(6)) {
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
    case 3: {
      // A drag is a click where the button went down.
      const int x = dice_.Between(-1, 319), y = dice_.Between(-1, 199);
      const std::string label = LabelAt(x, y);
      if (!label.empty()) {
        lastLabel_ = label;
        model_.Clicked(label, ClockNow());
      }
      Line("move " + std::to_string(x) + " " + std::to_string(y));
      Line("press");
      Frames(dice_.Between(1, 10));
      Line("move " + std::to_string(dice_.Between(-1, 319)) + " " +
           std::to_string(dice_.Between(-1, 199)));
      Line("release");
      break;
    }
    default:
      ClickAnywhere();
      break;
  }
}

// The ways a run ends on purpose: rare.
bool RandomPlayer::MaybeLeave(double quitPercent) {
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
// kind of character the editor can meet.
std::string RandomPlayer::EntryText(bool quantity) {
  // All that the balance buys: at some unit costs exactly the balance, which the rule
  // refuses.
  if (quantity && dice_.Chance(8)) return std::to_string(wholeBalance_);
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

// Types an entry, now and then in pieces with editing keys between them, and ends
// it; returns what the editor holds by its rules.
std::string RandomPlayer::TypeEntry(bool quantity) {
  const std::string text = EntryText(quantity);
  std::vector<std::string> keys;
  auto type = [&](const std::string& piece) {
    Type(piece);
    for (const char c : piece) keys.emplace_back(1, c);
  };
  auto key = [&](const std::string& name) {
    Key(name);
    keys.push_back(name);
  };
  if (dice_.Chance(70)) {
    if (!text.empty()) type(text);
  } else {
    std::size_t at = 0;
    while (at < text.size()) {
      const std::size_t piece = static_cast<std::size_t>(dice_.Between(1, 3));
      type(text.substr(at, piece));
      at += piece;
      if (dice_.Chance(60)) key(dice_.Pick(kEditingKeys));
    }
    if (dice_.Chance(30)) key(dice_.Pick(kEditingKeys));
  }
  const int end = dice_.Below(100);
  key(end < 70 ? "enter" : end < 90 ? "tab" : "esc");
  return EditedText(keys);
}

// --- the screens ---------------------------------------------------------------------

void RandomPlayer::Act(Screen screen) {
  if (screen != Screen::kPurchase) dialogDone_ = false;
  if (screen != Screen::kOrderFood && screen != Screen::kPurchase) buysThisVisit_ = 0;
  switch (screen) {
    case Screen::kStarting:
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
      model_.PriceEntry(PriceText());
      ++totals_.priceEntries;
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

void RandomPlayer::MainMenu() {
  const bool broke = game.bankBalance < 2;
  bool low = false;
  for (int i = 1; i <= kIngredientCount; ++i) low = low || game.Ingredient[i].stock < 4;
  if (runKind_ == RunKind::kMidnight && !openedOnce_) {
    openedOnce_ = true;
    ClickLabel("OPEN STORE");
    dayStyle_ = 0;
    WaitMs(dice_.Between(50, 200));
    return;
  }
  if (!MaybeLeave(broke ? 3 : 0.15)) {
    const int r = dice_.Below(100);
    if (r < 4) {
      Stray();
    } else if (r < 50 && low && !broke) {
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

void RandomPlayer::OrderFood() {
  bool low = false;
  for (int i = 1; i <= kIngredientCount; ++i) low = low || game.Ingredient[i].stock < 4;
  if (dice_.Chance(5)) {
    Stray();
  } else if (buysThisVisit_ >= 8 || dice_.Chance(low ? 3 : 25)) {
    ClickLabel("MAIN MENU");
  } else if (const int exact = CostingTheBalance(); exact != 0 && dice_.Chance(40)) {
    // Units that cost exactly the balance: the purchase must be refused.
    spendAll_ = true;
    wholeBalance_ = static_cast<int>(static_cast<double>(game.bankBalance) /
                                     static_cast<double>(game.Ingredient[exact].unitCost));
    ClickLabel(std::to_string(exact));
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

void RandomPlayer::Purchase() {
  if (dialogDone_) {  // the message after the entry: let it pass
    WaitMs(dice_.Between(200, 2500));
    return;
  }
  if (!IngredientLabel(lastLabel_))
    return Fail("purchase: a dialog after a click on " + lastLabel_);
  const int n = std::stoi(lastLabel_);
  // What 40% of the balance buys, 5 to 40 units of it; 1 when the bank is empty
  // (or holds no finite amount).
  const double affordable = static_cast<double>(game.bankBalance) * 0.4 /
                            static_cast<double>(game.Ingredient[n].unitCost);
  const int wanted = dice_.Between(5, 40);
  sensibleQuantity_ = affordable >= 1 ? static_cast<int>(std::min<double>(wanted, affordable)) : 1;
  // Up to the stock's limit, or one past it, when the bank pays for it.
  const int toLimit = 32767 - game.Ingredient[n].stock;
  const double fillCost = (toLimit + 1.0) * static_cast<double>(game.Ingredient[n].unitCost);
  if (!spendAll_ && fillCost < static_cast<double>(game.bankBalance) && dice_.Chance(30)) {
    const std::string text = std::to_string(toLimit + dice_.Below(2));
    ++totals_.stockFills;
    Type(text);
    Key("enter");
    model_.PurchaseEntry(text);
  } else if (spendAll_) {
    spendAll_ = false;
    Type(std::to_string(wholeBalance_));
    Key("enter");
    model_.PurchaseEntry(std::to_string(wholeBalance_));
  } else {
    model_.PurchaseEntry(TypeEntry(true));
  }
  dialogDone_ = true;
  entryChecked_ = false;
  ++totals_.purchases;
  ++buysThisVisit_;
  WaitMs(dice_.Between(50, 300));
}

void RandomPlayer::MenuPrices() {
  if (dice_.Chance(5)) {
    Stray();
  } else if (dice_.Chance(45)) {
    ClickLabel("CHANGE PRICES");
    pricesTyped_ = 0;
    pricePlan_.clear();
    if (dice_.Chance(25)) pricePlan_ = PricesOnABandEdge();
  } else {
    ClickLabel("MAIN MENU");
  }
  WaitMs(dice_.Between(50, 800));
}

void RandomPlayer::Store() {
  if (MaybeLeave(0.02)) return;
  const double elapsed = SecondsSince(game.ticketStartTime, ClockNow());
  if (model_.Allowance() - elapsed < 0.4) {
    // Too late for a click to count before the time is up: let it run out.
    WaitMs(dice_.Between(200, 3000));
    return;
  }
  // Most days are played well, some sloppily, some badly.
  const double wrongPercent = dayStyle_ < 60 ? 2 : dayStyle_ < 85 ? 25 : 80;
  const std::int16_t needed = model_.Needed();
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
  // Now and then a long look away: the item's time runs out. Now and then a look at
  // every frame of the wait.
  const int ms = dice_.Chance(3) ? dice_.Between(2000, 20000) : dice_.Between(30, 900);
  if (dice_.Chance(15)) {
    watchFrames_ = ms * 70 / 1000;
    model_.LostSightOfBar();
    Frames(1);
  } else {
    WaitMs(ms);
  }
}

}  // namespace referee
