/*
 * Binds button labels to the functions that act on them, and hands the screen loop its first
 * screen and the store's two hooks. The loop takes the first matching entry, so the exact labels
 * and the two pattern tests share one ordered list.
 */
#include "game/game_screens.h"

#include <string>

#include "platform/services.h"
#include "screens/bank_and_employees.h"
#include "screens/main_menu.h"
#include "screens/menu_prices.h"
#include "screens/order_food.h"
#include "screens/sales_report.h"
#include "store/store_opening.h"
#include "store/tickets.h"
#include "toolkit/text_value.h"

namespace {

// A label that names a screen by itself.
template <const char* kLabel>
bool Is(const std::string& label) {
  return label == kLabel;
}

// Named arrays, because a string literal cannot itself be a template argument of Is.
constexpr char kQuit[] = "QUIT";
constexpr char kMainMenu[] = "MAIN MENU";
constexpr char kOrderFood[] = "ORDER FOOD";
constexpr char kMenuPrices[] = "MENU PRICES";
constexpr char kSalesReport[] = "SALES REPORT";
constexpr char kBankAccount[] = "BANK ACCOUNT";
constexpr char kEmployees[] = "EMPLOYEES";
constexpr char kOpenStore[] = "OPEN STORE";
constexpr char kChangePrices[] = "CHANGE PRICES";

// The order food screen's ingredient buttons are labelled with their number.
bool IsIngredientNumber(const std::string& label) {
  // The length limit keeps out longer labels that begin with a number: "100" has three characters
  // and fails whatever its value.
  return TextValue(label) > 0 && label.size() <= 2;
}

// The menu prices screen's recipe lines: "LINE" and the line's number.
bool IsRecipeLine(const std::string& label) {
  // A label shorter than four characters, even an empty one, simply compares unequal; nothing is
  // thrown.
  return label.compare(0, 4, "LINE") == 0;
}

}  // namespace

const ScreenTable& GameScreens() {
  static const ScreenTable table{
      ShowMainMenu,
      {
          {Is<kQuit>, ExitProgram},
          {Is<kMainMenu>, ShowMainMenu},
          {Is<kOrderFood>, ShowOrderFood},
          {Is<kMenuPrices>, ShowMenuPrices},
          {Is<kSalesReport>, ShowSalesReport},
          {Is<kBankAccount>, ShowBankAccount},
          {Is<kEmployees>, ShowEmployees},
          {Is<kOpenStore>, OpenStore},
          {IsIngredientNumber, BuyIngredient},
          {Is<kChangePrices>, ChangePrices},
          {IsRecipeLine, SelectIngredient},
      },
      StoreTick,
      StoreStandsStill,
  };
  return table;
}
