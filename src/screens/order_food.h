#pragma once

#include <cstdint>
#include <string>

// The grid of the 20 ingredients with their pictures and stock, and the purchase
// dialog that a click on a cell opens.
void ShowOrderFood();
void BuyIngredient();

// The picture file of ingredient n: "F-" + n + ".img".
std::string IngredientPicture(std::int16_t n);
// The picture file of the ingredient whose number is written `number` ("F-7.img").
std::string PictureFileOf(const std::string& number);
// The room an ingredient picture is read into, wherever it is drawn.
constexpr std::int16_t kPictureCapacity = 2500;
