/*
 * Draws the hub from a table of labels and positions, registering each button for clicks after the
 * previous screen's hotspots are reset.
 */
#include "screens/main_menu.h"

#include <array>

#include "core/game_state.h"
#include "platform/screen.h"
#include "toolkit/buttons.h"
#include "toolkit/font_text.h"

namespace {

// Columns step by 80 and rows by 40, which leaves gaps of 10 between buttons of 70 by 30.
struct MenuButton {
  const char* label;
  std::int16_t x;
  std::int16_t y;
};

// Filled column by column; OPTIONS and HELP lead nowhere.
constexpr std::array<MenuButton, 9> kButtons = {{
    {"ORDER FOOD", 45, 50},
    {"OPEN STORE", 45, 90},
    {"MENU PRICES", 45, 130},
    {"SALES REPORT", 125, 50},
    {"EMPLOYEES", 125, 90},
    {"BANK ACCOUNT", 125, 130},
    {"OPTIONS", 205, 50},
    {"HELP", 205, 90},
    {"QUIT", 205, 130},
}};

}  // namespace

void ShowMainMenu() {
  ClearScreen();
  game.storeOpen = 0;
  ResetHotspots();
  DrawTextAt("tovani inc.", 10, 4, kWhite, TextSize::kDouble);
  for (const MenuButton& b : kButtons)
    DrawButton(b.x, b.y, 70, 30, b.label, kFrame, kWhite, Register::kYes);
}
