#pragma once

#include <cstdint>
#include <string>

#include "platform/machine_facts.h"

class ReplayMachine;

// The game state as one line of JSON, under the game's own names, with what the
// machine tells of it: the time of day in seconds, whether the pointer shows, and the
// tones sounded.
std::string StateJsonWith(double clock, bool pointerVisible, std::int64_t tones);
// ... as the harness's virtual machine tells it (replay_state.cpp).
std::string StateJson(const ReplayMachine& machine);
// ... as every machine tells it alike: the state a recording ends with.
std::string RecordedStateJson(const recording::MachineFacts& facts);
