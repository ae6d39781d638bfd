#pragma once

// The nine menu items with their prices, and the entry of nine new prices.
void ShowMenuPrices();
void ChangePrices();
