#pragma once

#include <string>

#include "platform/machine_facts.h"

// The game state as one line of JSON, under the game's own names, with the machine's
// part of it (platform/machine_facts.h): the time of day in seconds, whether the
// pointer shows, and the tones sounded. The harness's `state` writes it, and so does
// every program at the end of a recording.
std::string StateJson(const platform::MachineFacts& machine);
