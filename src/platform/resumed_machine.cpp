#include "platform/resumed_machine.h"

namespace platform {

void ResumedMachine::GoOnFrom(const HandOver& where) {
  facts_ = where.facts;
  offset_ = where.facts.now - live_.Now();
  live_.SetPointerVisible(where.facts.pointerVisible);
}

std::int32_t ResumedMachine::TimeOfDayHundredths() {
  facts_.now = Now();
  return facts_.TimeOfDayHundredths();
}

MachineTime ResumedMachine::WaitUntil(MachineTime deadline, WaitFor what) {
  // A wait that only input ends stays one on the live machine.
  const MachineTime live = deadline >= kNever ? deadline : deadline - offset_;
  return Game(live_.WaitUntil(live, what));
}

}  // namespace platform
