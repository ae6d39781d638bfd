#pragma once

#include <string>

// The program's entry, whatever machine it runs on: start-up, then the screen loop
// until the game ends. Leaves only by ProgramExit (Esc, QUIT, window closed, end of
// a replay script) or FatalError (the game's stop messages).
[[noreturn]] void RunGame();

// The stop as the player sees it: the error's message, then "Hit any key to return
// to system", and a wait for a key.
void ShowStopMessage(const std::string& message);
