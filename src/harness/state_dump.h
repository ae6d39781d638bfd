#pragma once

#include <string>

class ReplayMachine;

// The game state as one line of JSON, under the game's own names.
std::string StateJson(const ReplayMachine& machine);
