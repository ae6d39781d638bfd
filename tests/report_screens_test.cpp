// The figures that the sales report and the bank account screen show.

#include <gtest/gtest.h>

#include "core/game_state.h"
#include "platform/screen.h"
#include "screens/bank_and_employees.h"
#include "screens/sales_report.h"
#include "test_support.h"
#include "toolkit/buttons.h"

namespace {

class ReportScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadGameFont();
    // The game state is one global shared by all tests of the program, so it is cleared here
    // first; otherwise a figure set by one test would still show in the next.
    game = GameState{};
    InitGameState();
  }
};

struct SalesValueCase {
  std::int16_t soldTotal;
  float price;
  const char* shown;
};

// ReportScreens derives from the plain Test class, so the parameter comes in through
// WithParamInterface; that lets TEST_F and TEST_P share one fixture.
class SalesValue : public ReportScreens, public ::testing::WithParamInterface<SalesValueCase> {};

// The value is soldTotal times price, and the sign place counts as one of the seven characters.
// 12345 x 3.95 is 48762.75, which keeps a blank, five digits and the point. 1000 x 12345 is shown
// in exponent form, and the cut leaves only " 1.2345" of it.
TEST_P(SalesValue, IsCutAfterSevenCharacters) {
  game.MenuItem[1].soldTotal = GetParam().soldTotal;
  game.MenuItem[1].price = GetParam().price;
  ShowSalesReport();
  EXPECT_TRUE(TextOnScreen(GetParam().shown, 273, 50, 15));
}

INSTANTIATE_TEST_SUITE_P(Cases, SalesValue,
                         ::testing::Values(SalesValueCase{3, 3.95f, " 11.85"},
                                           SalesValueCase{12345, 3.95f, " 48762."},
                                           SalesValueCase{0, 3.95f, " 0"},
                                           SalesValueCase{7, -1.5f, "-10.5"},
                                           SalesValueCase{1000, 12345.f, " 1.2345"}));

TEST_F(ReportScreens, SalesReportShowsTheLastClosingAndTheTotals) {
  game.currentDay = 4;
  game.todaysIncome = 12.5f;
  game.utilitiesCost = 2.7f;
  game.payroll = 1.3f;
  game.dailyProfit = -2.5f;
  game.totalPayroll = 3.25f;
  game.inventoryValue = 9.379999f;
  game.totalSales = 60;
  // Item 9 is drawn at y 130, because item 1 stands at y 50 and each row takes 10 pixels. Its
  // price is not set here but comes from InitGameState.
  game.MenuItem[9].soldTotal = 12;
  game.MenuItem[9].soldToday = 3;
  ShowSalesReport();
  EXPECT_EQ(game.viewingDay, 4);
  EXPECT_TRUE(TextOnScreen("Viewing Day: 4", 10, 32, 15));
  EXPECT_TRUE(TextOnScreen("daily Sales: 12.5", 10, 42, 15));
  EXPECT_TRUE(TextOnScreen("Utilities cost: 2.7", 10, 62, 15));
  EXPECT_TRUE(TextOnScreen("daily Profit:-2.5", 10, 82, 15));
  EXPECT_TRUE(TextOnScreen("Total Purchases: 0", 10, 102, 15));
  EXPECT_TRUE(TextOnScreen("Total Payroll: 3.25", 10, 112, 15));
  EXPECT_TRUE(TextOnScreen("Inventory: 9.379999", 10, 122, 15));
  EXPECT_TRUE(TextOnScreen("Total Sales: 60", 10, 132, 15));
  EXPECT_TRUE(TextOnScreen(" 12", 203, 130, 0));
  EXPECT_TRUE(TextOnScreen(" 3", 237, 130, 0));
  EXPECT_TRUE(TextOnScreen(" 3", 273, 130, 15));  // 12 x 0.25
  ASSERT_EQ(Hotspots().count, 1);
  EXPECT_EQ(Hotspots().entry[1].label, "MAIN MENU");
}

TEST_F(ReportScreens, ALongFigureRunsIntoTheNameColumnUnderItsFrames) {
  game.payroll = -1234567.0f;  // "Employee Payrole:" and 8 characters: 25 in all
  ShowSalesReport();
  // the frame of the menu row at y 70 is drawn over the text's end
  EXPECT_EQ(TheScreen()[72 * kScreenWidth + 130], 15);
  // Only 23 of the 25 characters are compared, so the figure's last two digits are left out.
  EXPECT_TRUE(TextOnScreen("Employee Payrole:-12345", 10, 72, 15));
}

struct BalanceCase {
  float balance;
  const char* line;
};

class BankBalance : public ReportScreens, public ::testing::WithParamInterface<BalanceCase> {};

// The label ends without a blank: a positive number brings its own, a negative one puts its minus
// there, and a fraction below one has no leading zero.
TEST_P(BankBalance, IsJoinedToItsLabel) {
  game.bankBalance = GetParam().balance;
  ShowBankAccount();
  EXPECT_TRUE(TextOnScreen(GetParam().line, 20, 55, 15));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BankBalance,
    ::testing::Values(BalanceCase{20, "         You Have 20 in your bank account."},
                      BalanceCase{-3.5f, "         You Have-3.5 in your bank account."},
                      BalanceCase{12.5f, "         You Have 12.5 in your bank account."},
                      BalanceCase{0.75f, "         You Have .75 in your bank account."}));

}  // namespace
