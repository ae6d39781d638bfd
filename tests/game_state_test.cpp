/*
 * Checks the starting values that InitGameState gives the global game object, the sum of the menu
 * prices, and the reading of recipes, which are strings of two-digit ingredient numbers. The
 * expected tables here count from 0 and the game's rows from 1, so element i is compared with row
 * i + 1. Decode calls RecipeCode step by step to turn a recipe into a list, which the tests match
 * against ingredient names written out by hand.
 */
#include "core/game_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct IngredientCase {
  const char* name;
  float unitCost;
};

// The position in this table is the number that recipes use: "burgers" is 1 and "napkins" is 20.
// Moving a line would change the meaning of the recipes below. The blank at the end of "beer "
// belongs to the name.
const std::vector<IngredientCase> kIngredients = {
    {"burgers", 0.75f}, {"buns", 0.25f},      {"cheese", 0.15f},      {"fries", 0.5f},
    {"lettuce", 0.06f}, {"tomatoes", 0.1f},   {"onions", 0.04f},      {"pickles", 0.05f},
    {"ketchup", 0.05f}, {"mustard", 0.04f},   {"salt-pepper", 0.05f}, {"o-rings", 0.65f},
    {"beer ", 0.85f},   {"soda", 0.25f},      {"icedtea", 0.12f},     {"chips", 0.35f},
    {"baskets", 0.13f}, {"drinkcups", 0.22f}, {"delipaper", 0.03f},   {"napkins", 0.05f},
};

struct MenuCase {
  const char* name;
  float price;
  const char* recipe;
  std::vector<std::string> steps;  // the ingredients the recipe names, in click order
};

// The names repeat in words what the digits say, so a wrong digit shows up as a mismatch. "181420"
// reads as 18 drinkcups, 14 soda and 20 napkins.
const std::vector<MenuCase> kMenu = {
    {"Hamburger",
     3.95f,
     "171902010506070809101120",
     {"baskets", "delipaper", "buns", "burgers", "lettuce", "tomatoes", "onions", "pickles",
      "ketchup", "mustard", "salt-pepper", "napkins"}},
    {"Cheeseburger",
     4.95f,
     "17190201030506070809101120",
     {"baskets", "delipaper", "buns", "burgers", "cheese", "lettuce", "tomatoes", "onions",
      "pickles", "ketchup", "mustard", "salt-pepper", "napkins"}},
    {"French Fries",
     1.5f,
     "171904110920",
     {"baskets", "delipaper", "fries", "salt-pepper", "ketchup", "napkins"}},
    {"Onion Rings",
     2.0f,
     "1719121120",
     {"baskets", "delipaper", "o-rings", "salt-pepper", "napkins"}},
    {"Potato Chips",
     1.0f,
     "1719161120",
     {"baskets", "delipaper", "chips", "salt-pepper", "napkins"}},
    {"Soda", 1.0f, "181420", {"drinkcups", "soda", "napkins"}},
    {"Iced Tea", 1.0f, "181520", {"drinkcups", "icedtea", "napkins"}},
    {"Beer", 1.75f, "181320", {"drinkcups", "beer ", "napkins"}},
    {"Extras", 0.25f, "19", {"delipaper"}},
};

class GameStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Blanked first, so that values left by an earlier test cannot stand in for one that
    // InitGameState fails to set.
    game = GameState{};
    InitGameState();
  }
};

TEST_F(GameStateTest, IngredientRowsAsTabled) {
  // Ends the test when the sizes differ, before the loop could read a row that is not in the
  // game's table.
  ASSERT_EQ(kIngredients.size(), static_cast<std::size_t>(kIngredientCount));
  for (std::size_t i = 0; i < kIngredients.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "ingredient " << i + 1);
    const IngredientRow& row = game.Ingredient[i + 1];
    EXPECT_EQ(row.name, kIngredients[i].name);
    EXPECT_EQ(row.stock, 2);
    // Exact comparison works because both sides are meant to come from the same single precision
    // number, with no arithmetic in between.
    EXPECT_EQ(row.unitCost, kIngredients[i].unitCost);
  }
}

TEST_F(GameStateTest, MenuRowsAsTabled) {
  ASSERT_EQ(kMenu.size(), static_cast<std::size_t>(kMenuItemCount));
  for (std::size_t i = 0; i < kMenu.size(); ++i) {
    SCOPED_TRACE(kMenu[i].name);
    const MenuItemRow& row = game.MenuItem[i + 1];
    EXPECT_EQ(row.name, kMenu[i].name);
    EXPECT_EQ(row.price, kMenu[i].price);
    EXPECT_EQ(row.recipe, kMenu[i].recipe);
    EXPECT_EQ(row.soldTotal, 0);
    EXPECT_EQ(row.soldToday, 0);
  }
}

TEST_F(GameStateTest, ElementZeroIsNeverARow) {
  // The fixture blanks the object just before InitGameState, so anything other than empty values
  // here would mean that the rows were filled from 0 instead of 1.
  EXPECT_EQ(game.Ingredient[0].name, "");
  EXPECT_EQ(game.Ingredient[0].stock, 0);
  EXPECT_EQ(game.Ingredient[0].unitCost, 0.0f);
  EXPECT_EQ(game.MenuItem[0].name, "");
  EXPECT_EQ(game.MenuItem[0].price, 0.0f);
  EXPECT_EQ(game.MenuItem[0].recipe, "");
  EXPECT_EQ(game.MenuItem[0].soldTotal, 0);
  EXPECT_EQ(game.MenuItem[0].soldToday, 0);
}

TEST_F(GameStateTest, ScalarsAtTheFirstMainMenu) {
  EXPECT_EQ(game.bankBalance, 20.0f);
  EXPECT_EQ(game.currentDay, 1);
  EXPECT_EQ(game.viewingDay, 0);
  EXPECT_EQ(game.employeeCount, 1.0f);
  EXPECT_EQ(game.orderNumber, 0);
  EXPECT_EQ(game.ticketTimeLimit, 15.0f);
  EXPECT_EQ(game.ticketStartTime, 0.0f);
  EXPECT_EQ(game.clickedIngredient, 0);
  EXPECT_EQ(game.recipeStep, 0);
  EXPECT_EQ(game.ticketValue, 0.0f);
  EXPECT_EQ(game.todaysIncome, 0.0f);
  EXPECT_EQ(game.totalSales, 0.0f);
  EXPECT_EQ(game.inventoryValue, 0.0f);
  EXPECT_EQ(game.utilitiesCost, 0.0f);
  EXPECT_EQ(game.payroll, 0.0f);
  EXPECT_EQ(game.dailyProfit, 0.0f);
  EXPECT_EQ(game.totalPayroll, 0.0f);
  EXPECT_EQ(game.totalPurchases, 0.0f);
  EXPECT_EQ(game.totalFoodCost, 0.0f);
  EXPECT_EQ(game.storeOpen, 0);
  EXPECT_EQ(game.clickedLabel, "");
  EXPECT_EQ(game.editBuffer, "");
}

TEST_F(GameStateTest, MenuPriceTotalIsTheSinglePrecisionSumInItemOrder) {
  float sum = 0;
  // Added in float and in the same order, so each rounding step matches and the totals can be
  // compared exactly.
  for (const MenuCase& item : kMenu) sum += item.price;
  EXPECT_EQ(game.menuPriceTotal, sum);
  EXPECT_EQ(game.menuPriceTotal, 17.4f);
  EXPECT_EQ(SumMenuPrices(), game.menuPriceTotal);
}

TEST_F(GameStateTest, SumMenuPricesAddsItemOneToNineInSinglePrecision) {
  // 2^24 + 1 is lost in single precision, so adding in item order gives 0 where a
  // double sum, or the reverse order, would give 1.
  const std::vector<float> prices = {16777216.0f, 1.0f, -16777216.0f, 0, 0, 0, 0, 0, 0};
  // The sum goes 16777216, then 16777216 again because the added 1 is rounded away, then 0.
  for (std::size_t i = 0; i < prices.size(); ++i) game.MenuItem[i + 1].price = prices[i];
  game.MenuItem[0].price = 1000.0f;  // element 0 is not an item
  EXPECT_EQ(SumMenuPrices(), 0.0f);
  game.MenuItem[1].price = 2.5f;
  game.MenuItem[3].price = 0.25f;
  // Item 2 still has the price 1 from above. The sum 3.75 is exact in binary, so no rounding is
  // involved this time.
  EXPECT_EQ(SumMenuPrices(), 2.5f + 1.0f + 0.25f);
}

TEST_F(GameStateTest, BeerKeepsItsTrailingBlank) {
  EXPECT_EQ(game.Ingredient[13].name, "beer ");
  const std::string message = "You Need " + game.Ingredient[13].name;
  EXPECT_EQ(message, "You Need beer ");
  EXPECT_EQ(message.back(), ' ');
}

TEST(InitGameState, StartsAgainOverAPlayedState) {
  game = GameState{};
  InitGameState();
  // From here the state is changed in many places, and the second InitGameState runs without
  // blanking the object first. It has to put back each of these fields by itself, as happens when
  // a new game follows a played one.
  game.editBuffer = "12";
  game.Ingredient[1].stock = 0;
  game.Ingredient[7].unitCost = 9.0f;
  game.Ingredient[13].name = "beer";
  game.MenuItem[2].price = 9.99f;
  game.MenuItem[2].soldTotal = 40;
  game.MenuItem[5].recipe = "01";
  game.bankBalance = -3.0f;
  game.currentDay = 12;
  game.ticketTimeLimit = 4.0f;
  game.orderNumber = 77;
  game.recipeStep = 5;
  game.employeeCount = 3.0f;
  InitGameState();
  EXPECT_EQ(game.editBuffer, "");
  EXPECT_EQ(game.Ingredient[1].stock, 2);
  EXPECT_EQ(game.Ingredient[7].unitCost, 0.04f);
  EXPECT_EQ(game.Ingredient[13].name, "beer ");
  EXPECT_EQ(game.MenuItem[2].price, 4.95f);
  EXPECT_EQ(game.MenuItem[2].soldTotal, 0);
  EXPECT_EQ(game.MenuItem[5].recipe, "1719161120");
  EXPECT_EQ(game.bankBalance, 20.0f);
  EXPECT_EQ(game.currentDay, 1);
  EXPECT_EQ(game.ticketTimeLimit, 15.0f);
  EXPECT_EQ(game.orderNumber, 0);
  EXPECT_EQ(game.recipeStep, 0);
  EXPECT_EQ(game.employeeCount, 1.0f);
}

// The recipe's steps up to the first that reads 0.
std::vector<int> Decode(const std::string& recipe) {
  std::vector<int> steps;
  // Steps count from 1. The upper limit ends the loop for a recipe that fills every step and so
  // has no step that reads 0.
  for (int j = 1; j <= kRecipeSteps; ++j) {
    const int step = RecipeCode(recipe, j);
    if (step == 0) break;
    steps.push_back(step);
  }
  return steps;
}

TEST_F(GameStateTest, EveryRecipeNamesItsIngredientsInOrder) {
  for (std::size_t i = 0; i < kMenu.size(); ++i) {
    SCOPED_TRACE(kMenu[i].name);
    const std::vector<int> steps = Decode(game.MenuItem[i + 1].recipe);
    // Must hold before the loop, which uses the same k for both lists.
    ASSERT_EQ(steps.size(), kMenu[i].steps.size());
    for (std::size_t k = 0; k < steps.size(); ++k) {
      // The step is about to be used as a row number, so the range is checked first and a bad
      // value ends the test.
      ASSERT_GE(steps[k], 1);
      ASSERT_LE(steps[k], kIngredientCount);
      EXPECT_EQ(game.Ingredient[steps[k]].name, kMenu[i].steps[k]) << "step " << k + 1;
    }
    // The step after the last reads 0.
    EXPECT_EQ(RecipeCode(game.MenuItem[i + 1].recipe, static_cast<int>(steps.size()) + 1), 0);
  }
}

TEST_F(GameStateTest, CheeseburgerIsTheLongestRecipeAtThirteenSteps) {
  std::size_t longest = 0;
  for (int i = 1; i <= kMenuItemCount; ++i) {
    longest = std::max(longest, Decode(game.MenuItem[i].recipe).size());
  }
  EXPECT_EQ(longest, 13u);
  EXPECT_EQ(Decode(game.MenuItem[2].recipe).size(), 13u);
  // Thirteen steps are 26 characters. Step 14 would begin right after the last one and reads as 0,
  // the same as an explicit end.
  EXPECT_EQ(RecipeCode(game.MenuItem[2].recipe, 13), 20);
  EXPECT_EQ(RecipeCode(game.MenuItem[2].recipe, 14), 0);
}

struct StepCase {
  const char* recipe;
  int j;
  int step;
};

TEST(RecipeCode, ReadsTheTwoCharactersOfStepJ) {
  // Step j is the characters at 2j - 2 and 2j - 1, counted from 0, so step 3 of "171902" is "02",
  // or 2. Past the end of the string the result is 0. A leading blank is skipped, as " 5" gives 5,
  // and reading stops at the first character that is not a digit: "1x" gives 1 and "x1" gives 0.
  const std::vector<StepCase> cases = {
      {"19", 1, 19},  {"19", 2, 0},     {"19", 3, 0},   {"00", 1, 0},
      {"0019", 1, 0}, {"0019", 2, 19},  {"1700", 2, 0}, {"01", 1, 1},
      {"20", 1, 20},  {"171902", 3, 2}, {"", 1, 0},     {"191", 2, 1},  // a lone last digit
      {" 519", 1, 5}, {"1 19", 1, 1},   {"x1", 1, 0},   {"1x", 1, 1},
  };
  for (const StepCase& c : cases) {
    EXPECT_EQ(RecipeCode(c.recipe, c.j), c.step) << '"' << c.recipe << "\" step " << c.j;
  }
}

TEST(RecipeCode, ExtrasIsOneStepThenTheEnd) {
  EXPECT_EQ(RecipeCode("19", 1), 19);
  EXPECT_EQ(RecipeCode("19", 2), 0);
  EXPECT_EQ(Decode("19"), std::vector<int>{19});
}

TEST(RecipeCode, StepZeroEndsTheRecipeEvenWithStepsAfterIt) {
  // The third pair is "00", so the list ends after 17 and 19, and the pairs 18, 14 and 20 behind
  // it are not reached.
  EXPECT_EQ(Decode("171900181420"), (std::vector<int>{17, 19}));
}

}  // namespace
