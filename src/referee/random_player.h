#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "referee/rules_model.h"

// A seeded random player of the real game, driving the replay harness in this
// process (a DrivenScript asks it for each next step). It looks at the screen before
// each step and chooses what to do: it clicks buttons and random points on every
// screen, types digits, letters, signs, points, exponents, blanks and editing keys
// into the purchase and price entries, and plays store days well (the ingredient the
// recipe needs) and badly (any other). It seldom quits; when the game ends a fresh
// run starts.
//
// Whatever it does, it tells the rules model (rules_model.h), and after every step
// at which the game is settled (not inside a message's pause) it compares the game
// and the figures on the screen with the model. The first broken rule stops it.
namespace referee {

// The player's own random numbers: splitmix64, the same sequence on every machine.
class Dice {
 public:
  explicit Dice(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next();
  int Below(int n);             // 0 .. n-1
  int Between(int lo, int hi);  // lo .. hi
  bool Chance(double percent);  // true with probability percent / 100
  template <typename T>
  const T& Pick(const std::vector<T>& v) {
    return v[static_cast<std::size_t>(Below(static_cast<int>(v.size())))];
  }

 private:
  std::uint64_t state_;
};

enum class Screen {
  kStarting,  // the title card, or a run that has not drawn its main menu yet
  kMainMenu,
  kOrderFood,
  kPurchase,  // the purchase dialog (its entry, or the message after it)
  kMenuPrices,
  kPriceEntry,  // the nine prices being typed
  kStore,
  kReport,  // sales report, bank account, employees: a MAIN MENU button
};

struct PlayTotals {
  std::int64_t steps = 0;
  std::int64_t units = 0;  // virtual time played, 1/70000 s
  int runs = 0;
  int days = 0;
  int orders = 0;
  int purchases = 0;
  int refusedPurchases = 0;
  int priceEntries = 0;
  int checkedSteps = 0;            // steps at which the game was compared with the model
  std::int64_t watchedFrames = 0;  // store frames whose timer bar was looked at one by one
  std::int64_t midnightSteps = 0;  // store steps with an item started before midnight
  int stockFills = 0;              // purchase entries that fill a stock to its limit or past it
  int edgePrices = 0;              // price passes whose total lands on an order size band's edge
  int longGames = 0;               // runs begun with a long game's counters
  std::int64_t storeClicks = 0;
  std::int64_t wrongClicks = 0;
};

// What a run is played for, besides everything else: a day started just before
// midnight, prices that pay for stock up to its limit, or a game as a long one leaves
// it, its counters near the largest they hold.
enum class RunKind { kPlain, kMidnight, kTycoon, kLongGame };

class RandomPlayer {
 public:
  RandomPlayer(std::uint64_t seed, std::int64_t budgetUnits);

  // A new run of the game; `script`, when given, receives the run's script.
  void StartRun(std::ostream* script);
  // The script's next lines; empty ends the run.
  std::string Next();

  bool Done() const { return totals_.units >= budget_; }
  const std::string& Failure() const { return failure_; }
  void Fail(const std::string& why);
  const PlayTotals& totals() const { return totals_; }

 private:
  Screen Classify() const;
  bool Settled(Screen screen) const;
  double ClockNow() const;
  void Check(Screen screen);
  std::string ScreenFailure(Screen screen);
  bool WatchFrame();
  void StartLongGame();
  std::vector<std::string> PricesOnABandEdge();
  std::string PriceText();

  void Line(const std::string& line);
  void WaitMs(int ms);
  void Frames(int n);
  void ClickAt(int x, int y);
  bool ClickLabel(const std::string& label);
  void ClickAnywhere();
  void Key(const std::string& name);
  void Type(const std::string& text);
  void StartClock();
  void Stray();
  bool MaybeLeave(double quitPercent);
  std::string EntryText(bool quantity);
  std::string TypeEntry(bool quantity);

  void Act(Screen screen);
  void MainMenu();
  void OrderFood();
  void Purchase();
  void MenuPrices();
  void Store();

  Dice dice_;
  std::int64_t budget_;
  PlayTotals totals_;
  std::string failure_;
  std::string out_;
  std::ostream* script_ = nullptr;
  RulesModel model_;

  bool started_ = false;  // the run's main menu has been seen
  bool firstStep_ = true;
  bool dialogDone_ = false;
  std::string lastLabel_;  // the label of the last hotspot clicked
  std::int64_t runUnits_ = 0;
  double clockStart_ = 12 * 3600;
  int buysThisVisit_ = 0;
  int sensibleQuantity_ = 1;
  int wholeBalance_ = 1;
  bool spendAll_ = false;
  int dayStyle_ = 0;
  std::int16_t ordersSeen_ = 0;
  RunKind runKind_ = RunKind::kPlain;
  bool openedOnce_ = false;
  std::vector<std::string> pricePlan_;  // the nine prices to type, when planned
  std::size_t pricesTyped_ = 0;
  int watchFrames_ = 0;       // frames still to be looked at one by one
  bool entryChecked_ = true;  // the screen after the last purchase entry was judged
};

}  // namespace referee
