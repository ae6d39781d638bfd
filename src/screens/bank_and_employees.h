#pragma once

// Two small read-only screens: the bank balance, and the staff page.
void ShowBankAccount();
void ShowEmployees();

// "         You Have" + the balance + " in your bank account." at (20, 55): the bank
// account screen and the purchase dialog show the same line.
void DrawBalanceLine();

// The "MAIN MENU" button in the top-right corner that most screens carry.
void DrawMainMenuCorner();
