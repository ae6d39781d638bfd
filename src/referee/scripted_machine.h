#pragma once

#include <istream>
#include <sstream>
#include <string>

#include "backends/headless/driven_script.h"
#include "backends/headless/replay_machine.h"

// A headless machine fed from a script held in memory, set as the game's backend for
// the life of the object. After the script the run ends, as a script that runs out
// does, or the machine answers "wait 1000" each time it is asked again, so clock
// readings and pauses go on working and the run never ends (a benchmark's loop).
class ScriptedMachine {
 public:
  enum class After { kEnd, kWaitOnAndOn };
  explicit ScriptedMachine(std::string script, After after = After::kEnd);
  ~ScriptedMachine();
  ScriptedMachine(const ScriptedMachine&) = delete;
  ScriptedMachine& operator=(const ScriptedMachine&) = delete;

  ReplayMachine& machine() { return machine_; }
  std::string output() const { return out_.str(); }

 private:
  std::string NextLines();

  std::string script_;
  After after_;
  DrivenScript lines_;
  std::istream in_;
  std::ostringstream out_;
  ReplayMachine machine_;
};
