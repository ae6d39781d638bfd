#pragma once

#include <string>

// Opens the business day: resets the day's figures and draws the line of 20
// ingredient buttons, then makes the first ticket.
void OpenStore();

// A click on a line button: records which ingredient it was for the next pass.
void SelectIngredient();

// The message line of the store screen (and, with `secondLine`, the line below it).
void ShowStoreMessage(const std::string& text, bool secondLine = false);
