/*
 * Draws two pages, the balance being the one figure read from the game state. Each page resets the
 * hotspots before drawing, because the MAIN MENU button registers its own and a later reset would
 * drop it.
 */
#include "screens/bank_and_employees.h"

#include "core/game_state.h"
#include "platform/screen.h"
#include "toolkit/buttons.h"
#include "toolkit/font_text.h"
#include "toolkit/number_text.h"

void DrawBalanceLine() {
  DrawTextAt("         You Have" + NumberText(game.bankBalance) + " in your bank account.", 20, 55,
             kWhite, TextSize::kNormal);
}

void DrawMainMenuCorner() {
  DrawButton(250, 5, 60, 8, "MAIN MENU", kFrame, kWhite, Register::kYes);
}

void ShowBankAccount() {
  ClearScreen();
  ResetHotspots();
  DrawTextAt("Bank Account", 10, 4, kWhite, TextSize::kDouble);
  DrawBalanceLine();
  DrawMainMenuCorner();
}

void ShowEmployees() {
  ClearScreen();
  ResetHotspots();
  DrawTextAt("employees", 10, 4, kWhite, TextSize::kDouble);
  DrawMainMenuCorner();
}
