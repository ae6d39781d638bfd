/*
 * Starts a store day and turns clicks on the ingredient line into ingredient numbers. OpenStore
 * registers a hotspot labelled with the number for each ingredient; SelectIngredient later reads
 * it back from clickedLabel into clickedIngredient, which EvaluateClick judges.
 */
#include "store/store_opening.h"

#include "core/game_state.h"
#include "platform/screen.h"
#include "platform/services.h"
#include "screens/order_food.h"
#include "store/tickets.h"
#include "toolkit/buttons.h"
#include "toolkit/font_text.h"
#include "toolkit/image_file.h"
#include "toolkit/number_text.h"
#include "toolkit/rounding.h"
#include "toolkit/text_value.h"

namespace {
constexpr std::size_t kCaptionWidth = 5;
}  // namespace

void OpenStore() {
  ClearScreen();
  // CompleteItem takes 1 off per finished item, so fifteen items bring it to 0.
  game.ticketTimeLimit = 15;
  ResetHotspots();
  game.storeOpen = 1;
  game.ticketStartTime = ClockSeconds();
  game.todaysIncome = 0;
  game.ticketValue = 0;
  for (int i = 1; i <= kMenuItemCount; ++i) game.MenuItem[i].soldToday = 0;
  game.clickedIngredient = 0;
  DrawTextAt("Time:", 10, 5, kWhite, TextSize::kNormal);
  for (int r = 0; r <= 9; ++r) {
    for (int c = 0; c <= 1; ++c) {
      // Numbers run down each column of two: r = 3, c = 1 gives ingredient 8 at (100, 165).
      const auto i = static_cast<std::int16_t>(2 * r + c + 1);
      const auto x = static_cast<std::int16_t>(10 + 30 * r);
      const auto y = static_cast<std::int16_t>(130 + 35 * c);
      DrawButton(x, y, 28, 32, "LINE" + TrimmedNumberText(i), kHotspotOnly, kWhite, Register::kYes);
      DrawButton(x, y, 28, 32, game.Ingredient[i].name.substr(0, kCaptionWidth), kFrame, kWhite,
                 Register::kNo);
      DrawImage(IngredientPicture(i), static_cast<std::int16_t>(x + 3),
                static_cast<std::int16_t>(y + 8), kPictureCapacity, 0);
    }
  }
  // Last, because the ticket prints the reset income and StartNextItem restarts the clock after
  // the slow drawing.
  NewTicket();
}

void SelectIngredient() {
  // "LINE12" yields 12; a label under four characters would make substr throw.
  game.clickedIngredient = RoundToInt16(TextValue(game.clickedLabel.substr(4, 3)));
}

void ShowStoreMessage(const std::string& text, bool secondLine) {
  DrawButton(15, secondLine ? 38 : 30, 115, 8, text, Filled(kBlack), kWhite, Register::kNo);
}
