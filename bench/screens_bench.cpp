// The full redraw of every screen, the purchase dialog, the store's opening, one new
// ticket and one pass of the store. Every redraw here is what a click costs before
// the screen loop's next pass: the loop has 1/70 s per pass.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench_support.h"
#include "core/game_state.h"
#include "platform/screen.h"
#include "screens/bank_and_employees.h"
#include "screens/main_menu.h"
#include "screens/menu_prices.h"
#include "screens/order_food.h"
#include "screens/sales_report.h"
#include "store/store_opening.h"
#include "store/tickets.h"
#include "toolkit/buttons.h"
#include "toolkit/font_text.h"
#include "toolkit/image_file.h"
#include "toolkit/line_editor.h"
#include "toolkit/number_text.h"

namespace {

// Runs `draw` once per iteration on a fresh game.
template <typename Draw>
void Redraw(benchmark::State& state, Draw draw) {
  FreshGame();
  for (auto _ : state) {
    draw();
    benchmark::ClobberMemory();
  }
}

void BM_ShowMainMenu(benchmark::State& state) {
  Redraw(state, ShowMainMenu);
}
BENCHMARK(BM_ShowMainMenu);

// Twenty cells, each with its picture read from disk.
void BM_ShowOrderFood(benchmark::State& state) {
  Redraw(state, ShowOrderFood);
}
BENCHMARK(BM_ShowOrderFood);

void BM_ShowMenuPrices(benchmark::State& state) {
  Redraw(state, ShowMenuPrices);
}
BENCHMARK(BM_ShowMenuPrices);

// With figures of a few digits, as after some days of business, rather than zeros.
void BM_ShowSalesReport(benchmark::State& state) {
  FreshGame();
  game.todaysIncome = 48.35f;
  game.utilitiesCost = 5.67f;
  game.payroll = 2.73f;
  game.dailyProfit = 39.95f;
  game.totalPurchases = 18.76f;
  game.totalPayroll = 12.09f;
  game.inventoryValue = 7.41f;
  game.totalSales = 211.8f;
  game.totalFoodCost = 63.22f;
  for (int i = 1; i <= kMenuItemCount; ++i) {
    game.MenuItem[i].soldTotal = static_cast<std::int16_t>(17 * i);
    game.MenuItem[i].soldToday = static_cast<std::int16_t>(i);
  }
  for (auto _ : state) {
    ShowSalesReport();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ShowSalesReport);

void BM_ShowBankAccount(benchmark::State& state) {
  Redraw(state, ShowBankAccount);
}
BENCHMARK(BM_ShowBankAccount);

void BM_ShowEmployees(benchmark::State& state) {
  Redraw(state, ShowEmployees);
}
BENCHMARK(BM_ShowEmployees);

// The purchase dialog's drawing, step for step as BuyIngredient draws it up to the
// line editor's first caret: the dialog cannot be timed alone, since BuyIngredient
// goes on to the editor and then to the order screen.
void BM_PurchaseDialogDraw(benchmark::State& state) {
  FreshGame();
  const std::int16_t n = 1;
  const IngredientRow& row = game.Ingredient[n];
  for (auto _ : state) {
    ResetHotspots();
    ClearScreen();
    DrawTextAt("Order " + row.name, 10, 17, kWhite, TextSize::kDouble);
    DrawBalanceLine();
    DrawImage(IngredientPicture(n), 150, 69, 2500, 0);
    DrawTextAt("         These cost" + NumberText(row.unitCost) + " per serving unit", 20, 95,
               kWhite, TextSize::kNormal);
    DrawTextAt("         How many would you like to purchase?", 20, 103, kWhite, TextSize::kNormal);
    std::int16_t pen = 245;
    DrawText(" ", pen, 103, kWhite, TextSize::kNormal);
    PutBlock(pen, 104, Caret(), PutMode::kExclusiveOr);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PurchaseDialogDraw);

// The whole purchase of ingredient 1 with Enter typed at once: the dialog, the
// editor's first poll, the (virtual) four-second message of a purchase of nothing,
// and the order screen drawn again with its twenty pictures.
void BM_BuyIngredient(benchmark::State& state) {
  FreshGame();
  for (auto _ : state) {
    state.PauseTiming();
    {
      ScriptedMachine keys("key enter", ScriptedMachine::After::kWaitOnAndOn);
      game.clickedLabel = std::string(1, '1');  // not = "1": GCC 12 warns (-Wrestrict, wrongly)
      state.ResumeTiming();
      BuyIngredient();
      benchmark::ClobberMemory();
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuyIngredient);

// The store's screen: twenty line buttons with their pictures, then the first ticket.
void BM_OpenStore(benchmark::State& state) {
  FreshGame();
  ScriptedMachine clock("", ScriptedMachine::After::kWaitOnAndOn);
  for (auto _ : state) {
    OpenStore();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_OpenStore);

void BM_NewTicket(benchmark::State& state) {
  FreshGame();
  ScriptedMachine clock("", ScriptedMachine::After::kWaitOnAndOn);
  OpenStore();
  for (auto _ : state) {
    NewTicket();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_NewTicket);

// One pass of the open store with no click pending and time to spare: the timer bar
// and its frame redrawn, the time-up test, the click evaluation.
void BM_StoreTick(benchmark::State& state) {
  FreshGame();
  ScriptedMachine clock("", ScriptedMachine::After::kWaitOnAndOn);
  OpenStore();
  for (auto _ : state) {
    if (StoreTick()) {
      state.SkipWithError("the store went on to another item: the pass measured is not idle");
      break;
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_StoreTick);

}  // namespace
