// The rules model's own text for every figure and caption on the screens the player
// visits, written with its own number text (figure_text.h), and the timer bar's
// width by the bar's rule.

#include <array>
#include <cfloat>
#include <cmath>

#include "referee/figure_text.h"
#include "referee/rules_model.h"
#include "referee/screen_probe.h"

namespace referee {

namespace {

constexpr int kWhite = 15, kBlack = 0, kGrey = 7;
constexpr int kReportFigureCells = 24;  // from x 10 to the menu table at x 130
constexpr std::size_t kSalesValueWidth = 7;
constexpr std::size_t kCostWidth = 6;
constexpr std::size_t kLineCaptionWidth = 5;
constexpr int kFullBar = 195;
constexpr float kBarGrowth = 175;
constexpr float kBarStart = 20;
constexpr int kBarEnd = 196;  // the timer frame's edge hides the bar's outline from here

// The characters of a button's caption that lie inside it: the caption starts 3
// pixels in, five pixels a character.
int CellsIn(int width) {
  return (width - 6) / 5 + 1;
}

// Money as the game keeps it: a value past single precision stops at the largest.
float Money(double v) {
  if (std::fabs(v) <= FLT_MAX) return static_cast<float>(v);
  return std::signbit(v) ? -FLT_MAX : FLT_MAX;
}

std::string BalanceLine(float balance) {
  return "         You Have" + FigureText(balance) + " in your bank account.";
}

std::string CostLine(float unitCost) {
  return "         These cost" + FigureText(unitCost) + " per serving unit";
}

}  // namespace

std::string PurchaseMessage(const std::string& typed, double cost) {
  return "         you purchased " + typed + " for" + FigureText(cost).substr(0, kCostWidth) +
         " Dollars.";
}

std::vector<ScreenText> RulesModel::ExpectedScreen(const std::string& which) const {
  const GameState& l = ledger_;
  std::vector<ScreenText> texts;
  auto add = [&](int x, int y, int colour, std::string text, int cells) {
    texts.push_back({x, y, colour, std::move(text), cells});
  };
  if (which == "order") {
    for (int n = 1; n <= kIngredientCount; ++n) {
      const int x = 60 * ((n - 1) / 4) + 10, y = 35 * ((n - 1) % 4) + 40;
      add(x + 3, y, kWhite, l.Ingredient[n].name, CellsIn(58));
      add(x + 30, y + 22, kGrey, CountText(l.Ingredient[n].stock), 5);
    }
    add(75, 185, kWhite, "Total inventory cost:" + FigureText(l.inventoryValue), 49);
  } else if (which == "dialog" || which == "purchase") {
    const int n = purchaseItem_ >= 1 && purchaseItem_ <= kIngredientCount ? purchaseItem_ : 0;
    add(20, 55, kWhite, BalanceLine(which == "dialog" ? l.bankBalance : dialogBalance_), 60);
    add(20, 95, kWhite, CostLine(l.Ingredient[n].unitCost), 60);
    if (which == "purchase") add(20, 111, kWhite, purchaseMessage_, 60);
  } else if (which == "bank") {
    add(20, 55, kWhite, BalanceLine(l.bankBalance), 60);
  } else if (which == "prices") {
    for (int i = 1; i <= kMenuItemCount; ++i) {
      add(53, 10 * i + 40, kWhite, l.MenuItem[i].name, CellsIn(65));
      add(143, 10 * i + 40, kBlack, FigureText(l.MenuItem[i].price), CellsIn(65));
    }
  } else if (which == "report") {
    const struct {
      const char* label;
      float value;
      int y;
    } figures[] = {
        {"daily Sales:", l.todaysIncome, 42},        {"Utilities cost:", l.utilitiesCost, 62},
        {"Employee Payrole:", l.payroll, 72},        {"daily Profit:", l.dailyProfit, 82},
        {"Total Purchases:", l.totalPurchases, 102}, {"Total Payroll:", l.totalPayroll, 112},
        {"Inventory:", l.inventoryValue, 122},       {"Total Sales:", l.totalSales, 132},
        {"Total Foodcost:", l.totalFoodCost, 142},
    };
    add(10, 32, kWhite, "Viewing Day:" + CountText(l.viewingDay), kReportFigureCells);
    // A figure line longer than its cells runs on under the menu row it meets.
    std::array<int, kMenuItemCount + 1> hiddenTo{};
    for (const auto& f : figures) {
      const std::string line = f.label + FigureText(f.value);
      add(10, f.y, kWhite, line, kReportFigureCells);
      const int row = (f.y - 40) / 10;
      if (row >= 1 && row <= kMenuItemCount) hiddenTo[row] = 10 + 5 * static_cast<int>(line.size());
    }
    add(203, 42, kBlack, "TOTAL", CellsIn(32));
    add(237, 42, kBlack, "DAY", CellsIn(32));
    for (int i = 1; i <= kMenuItemCount; ++i) {
      const MenuItemRow& item = l.MenuItem[i];
      const int y = 10 * i + 40;
      const float sales = Money(static_cast<double>(item.soldTotal) * item.price);
      const std::size_t first = texts.size();
      add(133, y, kWhite, item.name, CellsIn(65));
      add(203, y, kBlack, CountText(item.soldTotal), CellsIn(32));
      add(237, y, kBlack, CountText(item.soldToday), CellsIn(32));
      add(273, y, kWhite, FigureText(sales).substr(0, kSalesValueWidth), CellsIn(40));
      for (std::size_t k = first; k < texts.size(); ++k) {
        if (texts[k].x < hiddenTo[i]) texts[k].cells = 0;
      }
    }
  } else if (which == "store") {
    add(10, 5, kWhite, "Time", 4);  // the bar's outline runs through the colon
    bool panelLow = false;
    for (const PanelText& p : panel_) panelLow = panelLow || p.y >= 122;
    for (int i = 1; i <= kIngredientCount; ++i) {
      const int x = 10 + 30 * ((i - 1) / 2), y = 130 + 35 * ((i - 1) % 2);
      if (panelLow && x >= 160) continue;  // the ticket's lines ran down over the line
      add(x + 3, y, kWhite, l.Ingredient[i].name.substr(0, kLineCaptionWidth), CellsIn(28));
    }
    for (const PanelText& p : panel_) add(p.x, p.y, p.colour, p.text, p.cells);
    add(18, 30, kWhite, "You Need " + l.Ingredient[Needed()].name, CellsIn(115));
  }
  return texts;
}

std::string RulesModel::CompareScreen(const std::string& which) const {
  for (const ScreenText& t : ExpectedScreen(which)) {
    const std::string why = TextDiffers(t);
    if (!why.empty()) {
      return "screen: " + which + " should show \"" + t.text + "\" at (" + std::to_string(t.x) +
             ", " + std::to_string(t.y) + "), it " + why;
    }
  }
  return {};
}

// The bar drawn on the game's last pass: its width from the elapsed time that pass
// read, by the bar's rule; that elapsed time within a frame or two of the player's
// clock; and, frame after frame, advancing by the frame's hundredths.
std::string RulesModel::CompareTimerBar(const GameState& g, double clockNow, bool everyFrame) {
  const double sinceStart = SecondsSince(g.ticketStartTime, clockNow);
  if (clockNow < 0 || sinceStart < 3 * kFrameSeconds) {
    lastElapsed_ = -1;
    return {};  // the item's first pass may not have come yet
  }
  // The bar's rule with the allowance the game has at this frame: watched frame by
  // frame, the next item may have begun before the step that completed the last one
  // has settled in the ledger, whose allowance is compared at every settled step.
  const float limit = g.ticketTimeLimit;
  const float elapsed = g.itemElapsed;
  if (elapsed > sinceStart + kClockSlack ||
      elapsed < sinceStart - 2 * kFrameSeconds - kClockSlack) {
    return "timer: the last pass read " + std::to_string(elapsed) +
           " s into the item, the player's clock " + std::to_string(sinceStart);
  }
  if (everyFrame && lastElapsed_ >= 0 &&
      !(elapsed - lastElapsed_ > 0.005f && elapsed - lastElapsed_ < 0.025f)) {
    return "timer: from one frame to the next the item's time went from " +
           std::to_string(lastElapsed_) + " to " + std::to_string(elapsed) + " s";
  }
  lastElapsed_ = everyFrame ? elapsed : -1;
  const int width = limit > 0
                        ? static_cast<int>(std::nearbyint(elapsed * kBarGrowth / limit + kBarStart))
                        : kFullBar;
  if (g.timerBarWidth != width) {
    return "timer: the bar is " + std::to_string(g.timerBarWidth) + " pixels wide " +
           std::to_string(elapsed) + " s into an allowance of " + std::to_string(limit) +
           " s, not " + std::to_string(width);
  }
  const int shown = TimerBarOnScreen();
  if (shown != std::min(width, kBarEnd)) {
    return "timer: the screen shows a bar " + std::to_string(shown) + " pixels wide, not " +
           std::to_string(width);
  }
  return {};
}

}  // namespace referee
