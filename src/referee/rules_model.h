#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/game_state.h"
#include "referee/customer_dice.h"
#include "referee/screen_probe.h"

// The referee's model of the game's rules: a ledger of what the books must hold,
// kept from what the player did (what it bought and typed, which ingredient it
// clicked, when a day ended) and never from the game's own arithmetic. After each
// step the player compares the game with it; the first difference is the broken
// rule. It rolls each customer's ticket itself with its own generator
// (customer_dice.h), seeded from the clock reading at which the game starts the
// ticket's first item, and compares the game's ticket with its own.
namespace referee {

constexpr double kFrameSeconds = 1.0 / 70;
constexpr double kClockSlack = 0.03;  // the clock reads hundredths, in single precision

// What the day's closing charges per order since the stand opened.
constexpr float kUtilitiesRate = 0.27f;
constexpr float kWageRate = 0.13f;

// The closing's figures, worked out in single precision from the day's orders and
// income.
struct ClosingFigures {
  float utilities = 0;
  float payroll = 0;
  float profit = 0;
};
ClosingFigures Closing(std::int16_t orders, float employees, float income);

// A customer's variant of a recipe with step `omitted` left out, as the ticket
// builds it; and the ingredient sequence a variant (or recipe) text holds.
std::string VariantWithout(const std::string& recipe, int omitted);
std::array<std::int16_t, kRecipeSteps + 1> SequenceOf(const std::string& recipe);

// The purchase dialog's message for a purchase of `typed` that cost `cost`.
std::string PurchaseMessage(const std::string& typed, double cost);

// Seconds from `start` to `now`, two times of day; an item started before midnight
// goes on counting after it.
double SecondsSince(double start, double now);

class RulesModel {
 public:
  // A fresh run: the ledger holds the start-up state; the menu and ingredient tables
  // (names, recipes, unit costs, prices) are read from the game the first time it is
  // compared, once start-up has filled them.
  void StartUp();

  // --- what the player did -------------------------------------------------------

  // A click that the screen loop dispatches, by the hotspot's label; `clock` is the
  // time of day it was made at (-1 when not known).
  void Clicked(const std::string& label, double clock = -1);
  // The purchase dialog's entry ended with `text` in the editor (what the player's
  // keys leave there by the editor's rules: see entry_editor.h).
  void PurchaseEntry(const std::string& text);
  // The next of the nine price entries ended, the same way.
  void PriceEntry(const std::string& text);

  // The player set the game's counters as a long game leaves them (and the bank, to
  // buy with): the ledger starts from the same.
  void LongGame(std::int16_t orders, std::int16_t day, std::int16_t sold, float balance);

  // --- the comparison ------------------------------------------------------------

  // Compares the game with the ledger after a step; "" when every rule held, else
  // "check: what differs". `clockNow` is the virtual time of day as the player knows
  // it (the end of its last command), for the store's time rules, or -1 to leave
  // them out; `orderScreen` says that the order food screen is showing.
  std::string Compare(const GameState& g, double clockNow, bool orderScreen);

  // Checks every figure and caption a screen shows against the model's own text for
  // it ("" when they agree). Call once the screen is settled: `which` is "store",
  // "bank", "report", "order", "prices", "dialog" (the purchase dialog waiting for its
  // entry) or "purchase" (after an entry the game made).
  std::string CompareScreen(const std::string& which) const;
  std::vector<ScreenText> ExpectedScreen(const std::string& which) const;
  // Checks the timer bar of the open store's last pass; `everyFrame` when the player
  // looks at each frame in turn, so the item's time must advance by one frame each.
  std::string CompareTimerBar(const GameState& g, double clockNow, bool everyFrame);
  // Whether the last purchase entry made a purchase (the dialog then shows its message).
  bool PurchaseMade() const { return !purchaseMessage_.empty(); }
  // The player did not see the bar at a frame (a pause): the next frame starts afresh.
  void LostSightOfBar() { lastElapsed_ = -1; }

  bool StoreOpen() const { return storeOpen_ == 1; }
  // The ingredient the current item needs now (0 when none), and the allowance.
  std::int16_t Needed() const;
  float Allowance() const { return ledger_.ticketTimeLimit; }

  // The ledger itself, for tests that drive the game step by step.
  const GameState& ledger() const { return ledger_; }

 private:
  struct Ticket {
    std::array<std::int16_t, kTicketLines + 1> items{};
    std::array<std::string, kRecipeSteps + 1> variant{};
    std::array<std::int16_t, kRecipeSteps + 1> sequence{};
    int count = 0;
    int line = 0;  // the line being assembled
    int step = 0;  // index into sequence
    float value = 0;
  };

  void AdoptTables(const GameState& g);
  void StoreClick(std::int16_t k, double clock);
  void CompleteItem(std::int16_t m);
  void NextItem();
  void OpenStore();
  void CloseDay();
  std::string RollTickets(const GameState& g, double clockNow);
  bool RollFrom(std::int32_t hundredths, int pauses);
  std::string TicketDiffers(const GameState& g) const;
  std::string CompareBooks(const GameState& g);
  std::string CompareStore(const GameState& g, double clockNow) const;
  std::string CompareTime(const GameState& g, double clockNow);

  GameState ledger_;
  bool tablesKnown_ = false;
  std::int16_t storeOpen_ = 0;
  std::int16_t spread_ = 0;  // the last ticket's order size range
  CustomerDice dice_;
  RolledTicket rolled_;           // the last ticket rolled
  std::int16_t lastExtra_ = 0;    // the extra ingredient of the last "Extras" line rolled
  std::vector<PanelText> panel_;  // what the store shows of the ticket on the counter
  double lastClock_ = -1;         // the time of day at the last comparison

  // The ticket on the counter, as far as the model knows it.
  Ticket ticket_;
  bool ticketKnown_ = false;
  bool newTicket_ = false;  // a ticket was made since the last comparison
  bool clickThisStep_ = false;
  float itemStart_ = -1;        // the game's start time of the item last seen, -1 unknown
  double clickClock_ = -1;      // when the step's store click was made
  bool itemRestarted_ = false;  // and an item started after it

  // The entries: the purchase dialog's ingredient, and the price entry's progress.
  int purchaseItem_ = 0;
  int pricesEntered_ = 0;
  std::string lastEntry_;
  bool entryThisStep_ = false;
  bool purchaseEntry_ = false;
  float dialogBalance_ = 0;      // the balance the purchase dialog showed
  std::string purchaseMessage_;  // its message after the entry, "" for none
  float lastElapsed_ = -1;       // the item's time at the last frame looked at
};

}  // namespace referee
