#include "store/assembly.h"

#include "core/game_state.h"
#include "platform/services.h"
#include "store/day_end.h"
#include "store/store_opening.h"
#include "store/tickets.h"
#include "toolkit/rounding.h"

namespace {

void TakeUnit(std::int16_t k) {
  game.Ingredient[k].stock = static_cast<std::int16_t>(game.Ingredient[k].stock - 1);
}

bool InStock(std::int16_t k) {
  return k >= 1 && k <= kIngredientCount && game.Ingredient[k].stock > 0;
}

}  // namespace

void CompleteItem() {
  ShowStoreMessage("Complete...");
  Pause(1);
  game.ticketTimeLimit -= 1;
  MenuItemRow& item = game.MenuItem[game.ticketItems[game.ticketItemIndex]];
  item.soldTotal = CountUp(item.soldTotal);
  item.soldToday = CountUp(item.soldToday);
}

void CompleteTicket() {
  ShowStoreMessage("Ticket Complete");
  game.orderNumber = CountUp(game.orderNumber);
  // mended: Money beyond single precision
  game.todaysIncome = KeepMoney(static_cast<double>(game.todaysIncome) + game.ticketValue);
  Pause(1);
}

bool ClickToJudge() {
  return InStock(game.clickedIngredient);
}

bool EvaluateClick() {
  const std::int16_t k = game.clickedIngredient;
  if (SequenceStep(game.recipeStep) == k && InStock(k)) {
    // The last unit used rightly does not close the store, only a wasted one does.
    // quirk: Last unit used on a right click
    TakeUnit(k);
    game.recipeStep = static_cast<std::int16_t>(game.recipeStep + 1);
    game.neededIngredient = SequenceStep(game.recipeStep);
    game.clickedIngredient = 0;
    if (game.neededIngredient == 0) {
      CompleteItem();
      StartNextItem();
      return true;
    }
    ShowStoreMessage("You Need " + game.Ingredient[game.neededIngredient].name);
    return false;
  }
  if (k != 0 && InStock(k)) {  // an ingredient in stock, but not the one required
    ShowStoreMessage("Incorrect...");
    Pause(1);
    TakeUnit(k);
    if (game.Ingredient[k].stock < 1) {
      ShowStoreMessage("You ran out of " + game.Ingredient[k].name);
      Pause(3);
      ShowStoreMessage("The store is closed.", true);
      Pause(2);
      CloseDay();
      return true;
    }
    game.recipeStep = 0;
    game.clickedIngredient = 0;
    NewTicket();
    return true;
  }
  return false;  // no click, or one on an ingredient without stock: it stays pending
}
