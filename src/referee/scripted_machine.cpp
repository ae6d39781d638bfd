/*
 * Hands the whole script to the machine in one piece, then answers by the chosen ending, while the
 * object's lifetime sets and clears the platform's machine pointer.
 */
#include "referee/scripted_machine.h"

#include <utility>

#include "platform/machine_rules.h"
#include "recorded_game/state_dump.h"

ScriptedMachine::ScriptedMachine(std::string script, After after)
    : script_(std::move(script)),
      after_(after),
      lines_([this] { return NextLines(); }),
      in_(&lines_),
      machine_(in_, out_) {
  machine_.DescribeStateWith(StateJson);
  platform::SetMachine(&machine_);
}

ScriptedMachine::~ScriptedMachine() {
  platform::SetMachine(nullptr);
}

std::string ScriptedMachine::NextLines() {
  // The exchange leaves script_ empty, so the next call falls through to the ending.
  if (!script_.empty()) return std::exchange(script_, {});
  return after_ == After::kWaitOnAndOn ? "wait 1000" : "";
}
