#include "screens/bank_and_employees.h"

#include "core/game_state.h"
#include "toolkit/buttons.h"
#include "toolkit/font_text.h"
#include "toolkit/number_text.h"
#include "toolkit/platform/screen.h"

void DrawBalanceLine() {
  DrawTextAt("         You Have" + NumberText(game.bankBalance) + " in your bank account.", 20, 55,
             15, 0);
}

void DrawMainMenuCorner() {
  DrawButton(250, 5, 60, 8, "MAIN MENU", kFrame, 15, 1);
}

void ShowBankAccount() {
  ClearScreen();
  ResetHotspots();
  DrawTextAt("Bank Account", 10, 4, 15, 1);
  DrawBalanceLine();
  DrawMainMenuCorner();
}

void ShowEmployees() {
  ClearScreen();
  ResetHotspots();
  DrawTextAt("employees", 10, 4, 15, 1);
  DrawMainMenuCorner();
}
