#include "store/tickets.h"

#include <string>

#include "core/game_state.h"
#include "platform/machine.h"
#include "platform/random.h"
#include "platform/services.h"
#include "store/assembly.h"
#include "store/day_end.h"
#include "store/store_opening.h"
#include "store/timer_bar.h"
#include "toolkit/buttons.h"
#include "toolkit/number_text.h"
#include "toolkit/rounding.h"

namespace {

constexpr auto kSecondsPerDay = static_cast<float>(platform::kSecondsPerDay);
constexpr std::int16_t kFullBar = 195;

void Reseed() {
  SeedRandom(static_cast<double>(ClockSeconds()));
}

// round(random() x spread + 1): the two ends of the range come up half as often.
std::int16_t Draw(std::int16_t spread) {
  return RoundToInt16(Random() * static_cast<float>(spread) + 1.0f);
}

std::int16_t TicketLineTop(int base, int t) {
  return static_cast<std::int16_t>(base + 10 * (t + game.extraLineCount));
}

// The more the menu costs in all, the fewer items a customer orders.
void SetOrderSizeSpread() {
  const float total = game.menuPriceTotal;
  if (total < 10) {
    game.orderSizeSpread = 3;
  } else if (total < 15) {
    game.orderSizeSpread = 2;
  } else if (total < 20) {
    game.orderSizeSpread = 1;
  } else if (total < 30) {
    game.orderSizeSpread = 0;
  }  // at 30 or more the last ticket's range stays
}

std::string TwoDigits(std::int16_t code) {
  const std::string digits = TrimmedNumberText(code);
  return code >= 0 && code < 10 ? "0" + digits : digits;
}

// Draws ticket line t below the header and builds the customer's variant of its
// recipe, leaving one step out when omittedPosition falls within it.
void BuildTicketLine(int t) {
  const std::int16_t m = Draw(8);
  game.ticketItems[t] = m;
  const MenuItemRow& item = game.MenuItem[m];
  // mended: Money beyond single precision
  game.ticketValue = KeepMoney(static_cast<double>(game.ticketValue) + item.price);
  DrawButton(190, TicketLineTop(30, t), 75, 8, item.name, kFrame, kWhite, Register::kNo);
  DrawButton(270, TicketLineTop(30, t), 35, 8, NumberText(item.price), kFrame, kWhite,
             Register::kNo);

  Reseed();
  Random();
  Reseed();
  game.omittedPosition = Draw(14);

  std::string variant;
  for (int j = 1; j <= kRecipeSteps; ++j) {
    const std::int16_t c = RecipeCode(item.recipe, j);
    game.expandedRecipe[j] = c;
    if (j != game.omittedPosition) variant += TwoDigits(c);
    if (c != 0 && j == game.omittedPosition) {
      DrawButton(190, TicketLineTop(40, t), 75, 8, "- " + game.Ingredient[c].name, Filled(kBlack),
                 kRed, Register::kNo);
      game.extraLineCount = static_cast<std::int16_t>(game.extraLineCount + 1);
    }
    if (c == 0) break;
  }
  if (m == kMenuItemCount) {  // "Extras" come with something on the side
    Reseed();
    game.extraIngredient = Draw(19);
    DrawButton(190, TicketLineTop(40, t), 75, 8, "+ " + game.Ingredient[game.extraIngredient].name,
               Filled(kBlack), kGreen, Register::kNo);
    game.extraLineCount = static_cast<std::int16_t>(game.extraLineCount + 1);
  }
  // Kept by menu item, not by ticket line: two lines of the same item share the
  // variant of the later one.
  // quirk: Variant kept per menu item
  game.variantRecipe[m] = variant;
  for (int j = 1; j <= kRecipeSteps; ++j) game.expandedRecipe[j] = 0;
}

// The ticket itself, drawn over the previous one; the caller starts its first item.
void MakeTicket() {
  DrawButton(189, 29, 117, 92, "", Filled(kDarkGrey), kWhite, Register::kNo);
  DrawButton(189, 29, 117, 92, "", kFrame, kWhite, Register::kNo);
  DrawButton(10, 29, 167, 92, "", kFrame, kWhite, Register::kNo);
  // quirk: Only the ticket erases the timer bar
  DrawButton(40, 5, 200, 8, "", Filled(kBlack), kBlack, Register::kNo);
  Reseed();
  SetOrderSizeSpread();
  game.ticketItemCount = Draw(game.orderSizeSpread);
  DrawButton(5, 20, 115, 8, "Todays Income:" + NumberText(game.todaysIncome), Filled(kBlack),
             kWhite, Register::kNo);
  DrawButton(190, 30, 115, 8, "ORDER #" + NumberText(game.orderNumber), Filled(kBlack), kGrey,
             Register::kNo);
  for (int t = 1; t <= 9; ++t) game.ticketItems[t] = 0;
  for (int j = 1; j <= kRecipeSteps; ++j) game.variantRecipe[j].clear();
  game.ticketValue = 0;
  game.extraLineCount = 0;
  for (int t = 1; t <= game.ticketItemCount; ++t) BuildTicketLine(t);
  game.ticketItemIndex = 0;
}

// Seconds since the item started at the time of day `clock`; an item that started
// before midnight goes on counting after it, when the clock starts again from 0.
// mended: Item started before midnight
float ItemElapsedAt(float clock) {
  float elapsed = clock - game.ticketStartTime;
  if (elapsed < 0) elapsed += kSecondsPerDay;
  return elapsed;
}

// The timer bar's width after `elapsed` seconds of the item. With no allowance left
// the bar stands at its full width.
// mended: No time allowance left
std::int16_t TimerBarWidthAfter(float elapsed) {
  return game.ticketTimeLimit > 0 ? RoundToInt16(elapsed * 175.0f / game.ticketTimeLimit + 20.0f)
                                  : kFullBar;
}

// Whether the item's time has run out after `elapsed` seconds: the day then ends.
bool TimeIsUp(float elapsed) {
  return elapsed > game.ticketTimeLimit;
}

// The longest stretch StoreStandsStill promises: a clock set anew (another time zone,
// the system's clock changed) is seen within it.
constexpr std::int32_t kLongestStill = 25;

}  // namespace

std::int16_t SequenceStep(int step) {
  return step >= 1 && step <= kRecipeSteps ? game.itemSequence[step] : std::int16_t{0};
}

void NewTicket() {
  MakeTicket();
  StartNextItem();
}

void StartNextItem() {
  for (;;) {
    game.ticketStartTime = ClockSeconds();
    game.ticketItemIndex = static_cast<std::int16_t>(game.ticketItemIndex + 1);
    const std::int16_t m = game.ticketItems[game.ticketItemIndex];
    if (m == 0) {
      CompleteTicket();
      MakeTicket();
      continue;
    }
    for (int j = 1; j <= kRecipeSteps; ++j) {
      game.itemSequence[j] = RecipeCode(game.variantRecipe[m], j);
      if (game.itemSequence[j] == 0) break;
    }
    game.recipeStep = 1;
    game.neededIngredient = game.itemSequence[1];
    if (game.neededIngredient == 0) {
      // An item whose only step was left out has nothing to assemble: it is done.
      // mended: Item with nothing to assemble
      CompleteItem();
      continue;
    }
    ShowStoreMessage("You Need " + game.Ingredient[game.neededIngredient].name);
    return;
  }
}

bool StoreTick() {
  game.itemElapsed = ItemElapsedAt(ClockSeconds());
  game.timerBarWidth = TimerBarWidthAfter(game.itemElapsed);
  DrawTimerBar(game.timerBarWidth);
  if (TimeIsUp(game.itemElapsed)) {
    CloseDay();
    return true;
  }
  return EvaluateClick();
}

std::int32_t StoreStandsStill() {
  if (ClickToJudge()) return 0;
  const std::int32_t read = LastClockHundredths();
  std::int32_t still = 0;
  for (; still < kLongestStill; ++still) {
    const std::int32_t at = (read + still) % platform::kHundredthsPerDay;
    const float elapsed = ItemElapsedAt(ClockSecondsAt(at));
    if (TimeIsUp(elapsed) || !TimerBarStands(TimerBarWidthAfter(elapsed))) break;
  }
  return still;
}
