#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/game_state.h"

// The game state's single fields, each once, by the name the state dump gives it:
// the dump writes them from this list and whoever reads or compares a state finds
// them here, so a field is named in one place.

template <typename T>
struct StateField {
  const char* name;
  T GameState::*member;
};

// Single-precision values: money, times, the employee count.
inline constexpr auto kSingleFields = std::to_array<StateField<float>>({
    {"bankBalance", &GameState::bankBalance},
    {"menuPriceTotal", &GameState::menuPriceTotal},
    {"employeeCount", &GameState::employeeCount},
    {"ticketTimeLimit", &GameState::ticketTimeLimit},
    {"ticketStartTime", &GameState::ticketStartTime},
    {"ticketValue", &GameState::ticketValue},
    {"todaysIncome", &GameState::todaysIncome},
    {"totalSales", &GameState::totalSales},
    {"inventoryValue", &GameState::inventoryValue},
    {"utilitiesCost", &GameState::utilitiesCost},
    {"payroll", &GameState::payroll},
    {"dailyProfit", &GameState::dailyProfit},
    {"totalPayroll", &GameState::totalPayroll},
    {"totalPurchases", &GameState::totalPurchases},
    {"totalFoodCost", &GameState::totalFoodCost},
    {"itemElapsed", &GameState::itemElapsed},
});

// Whole numbers: days, counts, flags, indices, the pointer.
inline constexpr auto kCountFields = std::to_array<StateField<std::int16_t>>({
    {"currentDay", &GameState::currentDay},
    {"viewingDay", &GameState::viewingDay},
    {"orderNumber", &GameState::orderNumber},
    {"clickedIngredient", &GameState::clickedIngredient},
    {"recipeStep", &GameState::recipeStep},
    {"storeOpen", &GameState::storeOpen},
    {"pointerX", &GameState::pointerX},
    {"pointerY", &GameState::pointerY},
    {"clickLatch", &GameState::clickLatch},
    {"ticketItemIndex", &GameState::ticketItemIndex},
    {"neededIngredient", &GameState::neededIngredient},
    {"ticketItemCount", &GameState::ticketItemCount},
    {"orderSizeSpread", &GameState::orderSizeSpread},
    {"extraLineCount", &GameState::extraLineCount},
    {"omittedPosition", &GameState::omittedPosition},
    {"extraIngredient", &GameState::extraIngredient},
    {"timerBarWidth", &GameState::timerBarWidth},
});

// Texts: the clicked label and the line editor's buffer.
inline constexpr auto kTextFields = std::to_array<StateField<std::string>>({
    {"clickedLabel", &GameState::clickedLabel},
    {"editBuffer", &GameState::editBuffer},
});

// The field of the list named `name`; a name not on the list does not build.
template <typename T, std::size_t N>
consteval StateField<T> FieldNamed(const std::array<StateField<T>, N>& fields,
                                   std::string_view name) {
  for (const StateField<T>& field : fields) {
    if (name == field.name) return field;
  }
  throw "no such field";
}
