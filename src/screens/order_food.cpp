#include "screens/order_food.h"

#include <cmath>
#include <limits>

#include "core/game_state.h"
#include "platform/fatal_error.h"
#include "platform/screen.h"
#include "platform/services.h"
#include "screens/bank_and_employees.h"
#include "toolkit/buttons.h"
#include "toolkit/font_text.h"
#include "toolkit/image_file.h"
#include "toolkit/line_editor.h"
#include "toolkit/number_text.h"
#include "toolkit/rounding.h"
#include "toolkit/text_value.h"

namespace {

constexpr std::int32_t kMessageSeconds = 4;
constexpr std::size_t kCostWidth = 6;

// A purchase is made only when its cost is below the balance. A negative quantity,
// one that is not a finite number, and one that would take the stock past what it
// can count are refused in the same silent way: otherwise the bank would be paid
// for stock that is taken away, or the stock would wrap around.
bool PurchaseAllowed(double quantity, double cost, std::int16_t stock) {
  // mended: Negative purchase
  // mended: Purchase past the stock's range
  if (!std::isfinite(quantity) || !std::isfinite(cost) || quantity < 0) return false;
  // quirk: Purchase needs more than its cost
  // mended: Money beyond single precision
  if (!(cost < game.bankBalance)) return false;
  return std::nearbyint(stock + quantity) <= std::numeric_limits<std::int16_t>::max();
}

}  // namespace

std::string IngredientPicture(std::int16_t n) {
  return PictureFileOf(TrimmedNumberText(n));
}

std::string PictureFileOf(const std::string& number) {
  return "F-" + number + ".img";
}

void ShowOrderFood() {
  ClearScreen();
  ResetHotspots();
  game.inventoryValue = 0;
  DrawTextAt("Order Food", 10, 4, kWhite, TextSize::kDouble);
  DrawMainMenuCorner();
  for (int c = 0; c <= 4; ++c) {
    for (int r = 0; r <= 3; ++r) {
      const auto n = static_cast<std::int16_t>(4 * c + r + 1);
      const auto x = static_cast<std::int16_t>(60 * c + 10);
      const auto y = static_cast<std::int16_t>(35 * r + 40);
      const IngredientRow& row = game.Ingredient[n];
      DrawButton(x, y, 58, 33, TrimmedNumberText(n), kHotspotOnly, kWhite, Register::kYes);
      DrawButton(x, y, 58, 33, row.name, kFrame, kWhite, Register::kNo);
      DrawImage(IngredientPicture(n), static_cast<std::int16_t>(x + 2),
                static_cast<std::int16_t>(y + 8), kPictureCapacity, 0);
      DrawTextAt(NumberText(row.stock), static_cast<std::int16_t>(x + 30),
                 static_cast<std::int16_t>(y + 22), kGrey, TextSize::kNormal);
      // mended: Money beyond single precision
      const float value = KeepMoney(static_cast<double>(row.stock) * row.unitCost);
      game.inventoryValue = KeepMoney(static_cast<double>(game.inventoryValue) + value);
    }
  }
  DrawTextAt("Total inventory cost:" + NumberText(game.inventoryValue), 75, 185, kWhite,
             TextSize::kNormal);
}

void BuyIngredient() {
  ResetHotspots();
  ClearScreen();
  game.editBuffer.clear();
  const std::int16_t n = RoundToInt16(TextValue(game.clickedLabel));
  if (n < 1 || n > kIngredientCount) throw FatalError("Subscript out of range");
  IngredientRow& row = game.Ingredient[n];

  DrawTextAt("Order " + row.name, 10, 17, kWhite, TextSize::kDouble);
  const float unitCost = row.unitCost;
  DrawBalanceLine();
  std::string label = game.clickedLabel;
  label.erase(0, label.find_first_not_of(' '));
  DrawImage(PictureFileOf(label), 150, 69, kPictureCapacity, 0);
  DrawTextAt("         These cost" + NumberText(unitCost) + " per serving unit", 20, 95, kWhite,
             TextSize::kNormal);
  DrawTextAt("         How many would you like to purchase?", 20, 103, kWhite, TextSize::kNormal);
  std::int16_t penX = 245;
  EditLine(game.editBuffer, penX, 103, 6, kWhite);

  const double quantity = TextValue(game.editBuffer);
  const double cost = quantity * static_cast<double>(unitCost);
  if (PurchaseAllowed(quantity, cost, row.stock)) {
    row.stock = RoundToInt16(row.stock + quantity);
    // mended: Money beyond single precision
    game.bankBalance = KeepMoney(game.bankBalance - cost);
    // quirk: Figures cut, not rounded
    DrawTextAt("         you purchased " + game.editBuffer + " for" +
                   NumberText(cost).substr(0, kCostWidth) + " Dollars.",
               20, 111, kWhite, TextSize::kNormal);
    Pause(kMessageSeconds);
  }
  ShowOrderFood();
}
