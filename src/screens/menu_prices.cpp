#include "screens/menu_prices.h"

#include "core/game_state.h"
#include "platform/screen.h"
#include "screens/bank_and_employees.h"
#include "toolkit/buttons.h"
#include "toolkit/font_text.h"
#include "toolkit/line_editor.h"
#include "toolkit/number_text.h"
#include "toolkit/rounding.h"
#include "toolkit/text_value.h"

namespace {

std::int16_t RowTop(int i) {
  return static_cast<std::int16_t>(10 * i + 40);
}

constexpr std::int16_t kEntryX = 210;

}  // namespace

void ShowMenuPrices() {
  ClearScreen();
  ResetHotspots();
  DrawTextAt("Menu Prices", 10, 4, kWhite, TextSize::kDouble);
  DrawMainMenuCorner();
  DrawButton(80, 150, 70, 30, "CHANGE PRICES", kFrame, kWhite, Register::kYes);
  DrawButton(160, 150, 70, 30, "MAIN MENU", kFrame, kWhite, Register::kYes);
  for (int i = 1; i <= kMenuItemCount; ++i) {
    const MenuItemRow& item = game.MenuItem[i];
    DrawButton(50, RowTop(i), 65, 8, item.name, kFrame, kWhite, Register::kNo);
    DrawButton(140, RowTop(i), 65, 8, NumberText(item.price), Filled(kWhite), kBlack,
               Register::kNo);
    DrawButton(kEntryX, RowTop(i), 65, 8, "", kFrame, kWhite, Register::kNo);
  }
}

void ChangePrices() {
  DrawTextAt("            Please enter the new menu prices.", 20, 39, kWhite, TextSize::kNormal);
  game.menuPriceTotal = 0;
  for (int i = 1; i <= kMenuItemCount; ++i) {
    std::int16_t penX = kEntryX;
    EditLine(game.editBuffer, penX, RowTop(i), 6, kWhite);
    // Any other price is stored as typed, a negative one or a text that reads as 0 too;
    // a price beyond what single precision holds (a typed 1E99) leaves the old one.
    // quirk: Prices stored as typed
    // mended: Price beyond single precision
    float typed = 0;
    if (ToSingle(TextValue(game.editBuffer), typed)) game.MenuItem[i].price = typed;
    // mended: Money beyond single precision
    game.menuPriceTotal =
        KeepMoney(static_cast<double>(game.menuPriceTotal) + game.MenuItem[i].price);
  }
  ShowMenuPrices();
}
