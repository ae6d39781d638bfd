#include "store/day_end.h"

#include "core/game_state.h"
#include "platform/screen.h"
#include "screens/sales_report.h"
#include "toolkit/buttons.h"
#include "toolkit/mouse.h"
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
  const auto orders = static_cast<double>(game.orderNumber);
  // mended: Money beyond single precision
  game.utilitiesCost = KeepMoney(orders * kUtilitiesPerOrder);
  game.payroll = KeepMoney(KeepMoney(orders * game.employeeCount) * kWagePerOrder);
  game.dailyProfit = KeepMoney(
      KeepMoney(static_cast<double>(game.todaysIncome) - game.utilitiesCost) - game.payroll);
  game.totalSales = KeepMoney(static_cast<double>(game.totalSales) + game.todaysIncome);
  game.bankBalance = KeepMoney(static_cast<double>(game.bankBalance) + game.dailyProfit);
  game.totalPayroll = KeepMoney(static_cast<double>(game.totalPayroll) + game.payroll);
  ShowSalesReport();
}
