#pragma once

#include <array>
#include <cstdint>
#include <string>

// All of the game's data, one global for the whole run. Tables are 1-based; every
// table array also has an element 0, which is never a row.

constexpr int kIngredientCount = 20;
constexpr int kMenuItemCount = 9;
constexpr int kRecipeSteps = 15;
constexpr int kTicketLines = 10;

struct IngredientRow {
  std::string name;
  std::int16_t stock = 0;
  float unitCost = 0;
};

struct MenuItemRow {
  std::string name;
  float price = 0;
  std::string recipe;  // two-digit ingredient numbers in click order
  std::int16_t soldTotal = 0;
  std::int16_t soldToday = 0;
};

struct GameState {
  std::array<IngredientRow, kIngredientCount + 1> Ingredient{};
  std::array<MenuItemRow, kMenuItemCount + 1> MenuItem{};

  // Money, days and the store.
  float bankBalance = 0;
  std::int16_t currentDay = 0;
  std::int16_t viewingDay = 0;
  float menuPriceTotal = 0;
  float employeeCount = 0;
  std::int16_t orderNumber = 0;
  float ticketTimeLimit = 0;
  float ticketStartTime = 0;
  std::int16_t clickedIngredient = 0;
  std::int16_t recipeStep = 0;
  float ticketValue = 0;
  float todaysIncome = 0;
  float totalSales = 0;
  float inventoryValue = 0;
  float utilitiesCost = 0;
  float payroll = 0;
  float dailyProfit = 0;
  float totalPayroll = 0;
  float totalPurchases = 0;
  float totalFoodCost = 0;
  std::int16_t storeOpen = 0;
  std::string clickedLabel;
  std::string editBuffer;

  // The pointer as the screen loop last read it, and the click latch.
  std::int16_t pointerX = 0;
  std::int16_t pointerY = 0;
  std::int16_t clickLatch = 0;

  // The store's working state while tickets are made and assembled.
  std::array<std::int16_t, kTicketLines + 1> ticketItems{};
  std::array<std::string, kRecipeSteps + 1> variantRecipe{};
  std::array<std::int16_t, kRecipeSteps + 1> expandedRecipe{};
  std::array<std::int16_t, kRecipeSteps + 1> itemSequence{};
  std::int16_t ticketItemIndex = 0;
  std::int16_t neededIngredient = 0;
  std::int16_t ticketItemCount = 0;
  std::int16_t orderSizeSpread = 0;
  std::int16_t extraLineCount = 0;
  std::int16_t omittedPosition = 0;
  std::int16_t extraIngredient = 0;
  float itemElapsed = 0;
  std::int16_t timerBarWidth = 0;
};

// The game's data of the run in play: a member of the run object (core/run.h).
extern GameState& game;

// Fills the tables and sets the starting money, day and time allowance.
void InitGameState();

// Step j (1-based) of a recipe text: the text value of its characters 2j-1 and 2j,
// rounded; past the end of the text it is 0.
std::int16_t RecipeCode(const std::string& recipe, int j);

// The sum of the nine prices, item 1 to 9, in single precision.
float SumMenuPrices();
