#pragma once

#include <windows.h>

#include <string>

// The game's pending-key text for a key the keyboard sends as a virtual key (Esc, Tab,
// Backspace, Enter, the arrows and editing keys, F1..F12); "" for a key that arrives as
// a character instead (digits, letters, point, sign, the keypad's with Num Lock on).
std::string GameKeyOf(WPARAM virtualKey);
