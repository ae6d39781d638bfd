#pragma once

#include <string>

#include "referee/random_player.h"

namespace referee {

// Plays runs of the whole game in this process, one after the other, until the
// player's virtual time is spent or a check breaks (then player.Failure() says
// which). A run that ends otherwise than by the script or the game's own exit is a
// broken check too. With a `scriptPrefix`, each run's script is written to
// PREFIX<run>.txt for burgerstand-replay; false when one cannot be written, with the
// reason in `error`.
bool PlaySoak(RandomPlayer& player, const std::string& scriptPrefix, std::string& error);

}  // namespace referee
