#include "platform/resumed_machine.h"

namespace platform {

void ResumedMachine::GoOnFrom(const HandOver& where) {
  facts_ = where.facts;
  offset_ = where.facts.now - live_.Now();
  live_.SetPointerVisible(where.facts.pointerVisible);
  back_ = where.away;
}

bool ResumedMachine::NextInput(Input& input) {
  if (!back_) return live_.NextInput(input);
  back_ = false;
  input = Input{};
  input.kind = Input::Kind::kBack;
  return true;
}

std::int32_t ResumedMachine::TimeOfDayHundredths() {
  facts_.now = Now();
  return facts_.TimeOfDayHundredths();
}

MachineTime ResumedMachine::WaitUntil(MachineTime deadline, WaitFor what) {
  // Input already there ends a wait that input ends at once, and one for frames at
  // the first of them.
  if (back_ && what == WaitFor::kStillFrames) {
    deadline = StillFrameAfter(deadline, Now());
    what = WaitFor::kDeadline;
  }
  if (back_ && what != WaitFor::kDeadline) return Now();
  // A wait that only input ends stays one on the live machine.
  const MachineTime live = deadline >= kNever ? deadline : deadline - offset_;
  return Game(live_.WaitUntil(live, what));
}

}  // namespace platform
