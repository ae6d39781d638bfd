#pragma once

#include "platform/machine.h"
#include "platform/machine_facts.h"

// Where a recorded game stood when its recording ran out: what the machine that goes
// on from there (a script's, the player's) takes over so that the game goes on as if
// it had run on that machine from the start.
namespace platform {

struct HandOver {
  MachineFacts facts;    // its time, time of day, pointer showing and tones
  PointerPixel pointer;  // where the game last read the pointer
  // The deadline of the last frame the game waited for (0 before the first): the grid
  // a machine that knows when its next input comes wakes the game on.
  MachineTime lastFrame = 0;
  // The game had gone out of sight (the page hidden, then taken away): it stands still
  // until it is told it is back.
  bool away = false;
};

}  // namespace platform
