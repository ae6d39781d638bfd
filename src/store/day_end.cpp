#include "store/day_end.h"

#include "core/game_state.h"
#include "screens/sales_report.h"
#include "toolkit/buttons.h"
#include "toolkit/mouse.h"
#include "toolkit/platform/screen.h"
#include "toolkit/rounding.h"

namespace {
constexpr float kUtilitiesPerOrder = 0.27f;
constexpr float kWagePerOrder = 0.13f;
}  // namespace

void CloseDay() {
  ClearScreen();
  game.currentDay = CountUp(game.currentDay);
  ResetHotspots();
  game.storeOpen = 0;
  HideMousePointer();
  // Charged on every order since the stand opened, not on today's alone.
  // quirk: Running costs count every order since opening
  const auto orders = static_cast<float>(game.orderNumber);
  game.utilitiesCost = orders * kUtilitiesPerOrder;
  game.payroll = orders * game.employeeCount * kWagePerOrder;
  game.dailyProfit = game.todaysIncome - game.utilitiesCost - game.payroll;
  game.totalSales += game.todaysIncome;
  game.bankBalance += game.dailyProfit;
  game.totalPayroll += game.payroll;
  ShowSalesReport();
}
