#pragma once

#include <istream>
#include <sstream>
#include <string>

#include "backends/headless/driven_script.h"
#include "backends/headless/replay_machine.h"

// A headless machine that is the game's backend for the life of the object. Its
// script first gives `lead` (keys for the line editor, say), then "wait 1000" each
// time it is asked again, so the clock reads and pauses work and the run never ends.
class EndlessMachine {
 public:
  explicit EndlessMachine(std::string lead = {});
  ~EndlessMachine();
  EndlessMachine(const EndlessMachine&) = delete;
  EndlessMachine& operator=(const EndlessMachine&) = delete;

  ReplayMachine& machine() { return machine_; }

 private:
  std::string lead_;
  DrivenScript lines_;
  std::istream script_;
  std::ostringstream out_;
  ReplayMachine machine_;
};

// Once per process, before any benchmark: the game's folder as the current
// directory, the font, and the caret cut off the screen as start-up cuts it.
void PrepareGameFiles();

// The game state as a new game starts it, an empty screen and no hotspots.
void FreshGame();
