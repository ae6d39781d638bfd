#pragma once

#include <string>

#include "platform/result.h"
#include "referee/random_player.h"

namespace referee {

// Plays runs of the whole game in this process, one after the other, until the
// player's virtual time is spent or a check breaks (then player.Failure() says
// which). A run that ends otherwise than by the script or the game's own exit is a
// broken check too. With a `scriptPrefix`, each run's script is written to
// PREFIX<run>.txt for burgerstand-replay; refused when one cannot be written.
Status PlaySoak(RandomPlayer& player, const std::string& scriptPrefix);

}  // namespace referee
