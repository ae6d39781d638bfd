/*
 * Clears the screen and draws the report in two blocks: on the left the day's and running figures,
 * on the right one row of sales per menu item. The left block walks a constant table of labels,
 * GameState fields and heights; the right one works each row out from the menu item. Of the game's
 * state only viewingDay is written here, so the figures must be settled first, as CloseDay does
 * before it calls.
 */
#include "screens/sales_report.h"

#include <array>
#include <string>

#include "core/game_state.h"
#include "platform/screen.h"
#include "screens/bank_and_employees.h"
#include "toolkit/buttons.h"
#include "toolkit/font_text.h"
#include "toolkit/number_text.h"
#include "toolkit/rounding.h"

namespace {

struct FigureLine {
  const char* label;
  // A pointer to member, not a value: the table stays constant, yet reads the figures as they
  // stand when the report is drawn.
  float GameState::*field;
  std::int16_t y;
};

// Each label is joined straight to its figure: the figure's sign character is the
// only separator.
const std::array<FigureLine, 9> kFigures = {{
    {"daily Sales:", &GameState::todaysIncome, 42},
    {"Utilities cost:", &GameState::utilitiesCost, 62},
    {"Employee Payrole:", &GameState::payroll, 72},
    {"daily Profit:", &GameState::dailyProfit, 82},
    {"Total Purchases:", &GameState::totalPurchases, 102},
    {"Total Payroll:", &GameState::totalPayroll, 112},
    {"Inventory:", &GameState::inventoryValue, 122},
    {"Total Sales:", &GameState::totalSales, 132},
    {"Total Foodcost:", &GameState::totalFoodCost, 142},
}};

// Counts the sign character too, which leaves six for digits and point.
constexpr std::size_t kSalesValueWidth = 7;

}  // namespace

void ShowSalesReport() {
  ClearScreen();
  ResetHotspots();
  // CloseDay has already counted currentDay up, so after a closing the raised number is shown.
  game.viewingDay = game.currentDay;

  DrawTextAt("Sales Report", 10, 4, kWhite, TextSize::kDouble);
  DrawTextAt("Viewing Day:" + NumberText(game.viewingDay), 10, 32, kWhite, TextSize::kNormal);
  DrawTextAt("Menu Statistics", 130, 32, kWhite, TextSize::kNormal);
  for (const FigureLine& line : kFigures) {
    DrawTextAt(line.label + NumberText(game.*line.field), 10, line.y, kWhite, TextSize::kNormal);
  }

  DrawButton(234, 42, 32, 8, "DAY", Filled(kWhite), kBlack, Register::kNo);
  DrawButton(200, 42, 32, 8, "TOTAL", Filled(kWhite), kBlack, Register::kNo);
  DrawMainMenuCorner();

  for (int i = 1; i <= kMenuItemCount; ++i) {
    const MenuItemRow& item = game.MenuItem[i];
    // Row 1 lands at 50, where the column headings drawn at 42 with height 8 end.
    const auto y = static_cast<std::int16_t>(10 * i + 40);
    // The value of everything sold so far at today's price, cut without rounding.
    // mended: Money beyond single precision
    const float salesValue = KeepMoney(static_cast<double>(item.soldTotal) * item.price);
    DrawButton(130, y, 65, 8, item.name, kFrame, kWhite, Register::kNo);
    DrawButton(200, y, 32, 8, NumberText(item.soldTotal), Filled(kWhite), kBlack, Register::kNo);
    DrawButton(234, y, 32, 8, NumberText(item.soldToday), Filled(kWhite), kBlack, Register::kNo);
    // quirk: Figures cut, not rounded
    DrawButton(270, y, 40, 8, NumberText(salesValue).substr(0, kSalesValueWidth), kFrame, kWhite,
               Register::kNo);
  }
}
