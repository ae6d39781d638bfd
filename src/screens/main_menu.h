#pragma once

// The hub: the company title and nine buttons in a 3 x 3 grid. Drawing it closes
// the store.
void ShowMainMenu();
