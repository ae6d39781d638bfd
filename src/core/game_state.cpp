/*
 * Holds the starting tables of ingredients and menu items and copies them into the global game
 * state, along with the opening money, day and time allowance. The constant tables count from 0
 * and the state's rows from 1, so row i takes entry i - 1. RecipeCode reads one step out of a
 * recipe's text, and SumMenuPrices adds up the prices as they stand in the state.
 */
#include "core/game_state.h"

#include "toolkit/rounding.h"
#include "toolkit/text_value.h"

namespace {

struct IngredientStart {
  const char* name;
  float unitCost;
};

// The order matters: recipes name an ingredient by its row, so moving an entry changes what the
// menu items are made of.
constexpr std::array<IngredientStart, kIngredientCount> kIngredients = {{
    {"burgers", 0.75f},   {"buns", 0.25f},      {"cheese", 0.15f},      {"fries", 0.5f},
    {"lettuce", 0.06f},   {"tomatoes", 0.1f},   {"onions", 0.04f},      {"pickles", 0.05f},
    {"ketchup", 0.05f},   {"mustard", 0.04f},   {"salt-pepper", 0.05f}, {"o-rings", 0.65f},
    {"beer ", 0.85f},  // the blank is part of the name
    {"soda", 0.25f},      {"icedtea", 0.12f},   {"chips", 0.35f},       {"baskets", 0.13f},
    {"drinkcups", 0.22f}, {"delipaper", 0.03f}, {"napkins", 0.05f},
}};

struct MenuStart {
  const char* name;
  float price;
  const char* recipe;
};

// Each recipe is read two digits at a time: "181420" is 18, 14, 20, that is drinkcups, soda,
// napkins.
constexpr std::array<MenuStart, kMenuItemCount> kMenu = {{
    {"Hamburger", 3.95f, "171902010506070809101120"},
    {"Cheeseburger", 4.95f, "17190201030506070809101120"},
    {"French Fries", 1.5f, "171904110920"},
    {"Onion Rings", 2.0f, "1719121120"},
    {"Potato Chips", 1.0f, "1719161120"},
    {"Soda", 1.0f, "181420"},
    {"Iced Tea", 1.0f, "181520"},
    {"Beer", 1.75f, "181320"},
    {"Extras", 0.25f, "19"},
}};

constexpr std::int16_t kStartingStock = 2;

}  // namespace

// Fields not set here, such as soldToday and totalSales, keep what they held.
void InitGameState() {
  game.editBuffer.clear();
  for (int i = 1; i <= kIngredientCount; ++i) {
    game.Ingredient[i].name = kIngredients[i - 1].name;
    game.Ingredient[i].stock = kStartingStock;
    game.Ingredient[i].unitCost = kIngredients[i - 1].unitCost;
  }
  for (int i = 1; i <= kMenuItemCount; ++i) {
    game.MenuItem[i].name = kMenu[i - 1].name;
    game.MenuItem[i].price = kMenu[i - 1].price;
    game.MenuItem[i].soldTotal = 0;
    game.MenuItem[i].recipe = kMenu[i - 1].recipe;
  }
  game.bankBalance = 20;
  game.currentDay = 1;
  game.ticketTimeLimit = 15;
  game.orderNumber = 0;
  game.recipeStep = 0;
  // Reads the prices from the state, so it must follow the menu loop.
  game.menuPriceTotal = SumMenuPrices();
  game.employeeCount = 1;
}

std::int16_t RecipeCode(const std::string& recipe, int j) {
  // For "181420", j = 3 starts at 4 and gives 20; j = 4 starts at 6, the text's length, and gives
  // 0. A j below 1 wraps to a huge offset, but the next line turns it away before any use.
  const std::size_t at = static_cast<std::size_t>(2 * j - 2);
  if (j < 1 || at >= recipe.size()) return 0;
  return RoundToInt16(TextValue(recipe.substr(at, 2)));
}

float SumMenuPrices() {
  float total = 0;
  for (int i = 1; i <= kMenuItemCount; ++i) {
    // mended: Money beyond single precision
    total = KeepMoney(static_cast<double>(total) + game.MenuItem[i].price);
  }
  return total;
}
