#include "recording/playback_machine.h"

#include <string_view>

using recording::Call;
using recording::InputKind;
using recording::Reading;

namespace {

std::string_view WhatTheGameReads(Call call) {
  switch (call) {
    case Call::kNow:
      return "the game reads the clock";
    case Call::kClock:
      return "the game reads the time of day";
    case Call::kWait:
      return "the game waits";
    case Call::kIdleWait:
      return "the game asks for the idle's length";
    case Call::kInput:
      return "the game takes the next input";
    case Call::kPointer:
      return "the game reads the pointer";
  }
  return "the game calls the machine";
}

}  // namespace

const Reading* PlaybackMachine::Take(Call call) const {
  if (handedOver_) return nullptr;
  const auto& readings = recording_.readings;
  if (next_ < readings.size()) {
    const Reading& r = readings[next_];
    if (r.call != call) {
      throw RecordingDiverges{"line " + std::to_string(r.line) + ": " +
                              std::string(WhatTheGameReads(call)) + ", the recording has '" +
                              recording::ReadingLine(r) + "'"};
    }
    ++next_;
    return &r;
  }
  if (recording_.end) {
    throw RecordingDiverges{
        "line " +
        std::to_string(recording_.stateLine != 0 ? recording_.stateLine : recording_.endLine) +
        ": " + std::string(WhatTheGameReads(call)) + ", the recording has the game's end"};
  }
  if (after_ == nullptr) throw RecordingRanOut{};
  HandOver();
  return nullptr;
}

void PlaybackMachine::HandOver() const {
  handedOver_ = true;
  handOverTo_(facts_.lastTimeOfDay, lastPointer_, facts_.pointerVisible);
  shift_ = lastTime_ - after_->Now();
}

platform::MachineTime PlaybackMachine::Now() {
  const Reading* r = Take(Call::kNow);
  lastTime_ = r != nullptr ? r->time : after_->Now() + shift_;
  return lastTime_;
}

std::int32_t PlaybackMachine::TimeOfDayHundredths() {
  const Reading* r = Take(Call::kClock);
  facts_.lastTimeOfDay = r != nullptr ? r->hundredths : after_->TimeOfDayHundredths();
  return facts_.lastTimeOfDay;
}

platform::MachineTime PlaybackMachine::WaitUntil(platform::MachineTime deadline,
                                                 platform::WaitFor what) {
  const Reading* r = Take(Call::kWait);
  lastTime_ = r != nullptr ? r->time : after_->WaitUntil(deadline - shift_, what) + shift_;
  return lastTime_;
}

platform::MachineTime PlaybackMachine::IdleWait() const {
  const Reading* r = Take(Call::kIdleWait);
  return r != nullptr ? r->time : after_->IdleWait();
}

bool PlaybackMachine::NextInput(platform::Input& input) {
  const Reading* r = Take(Call::kInput);
  if (r == nullptr) return after_->NextInput(input);
  input = platform::Input{};
  switch (r->input) {
    case InputKind::kNone:
      return false;
    case InputKind::kKey:
      input.kind = platform::Input::Kind::kKey;
      input.key = r->Key();
      break;
    case InputKind::kButtonDown:
      input.kind = platform::Input::Kind::kButtonDown;
      input.button = r->button;
      break;
    case InputKind::kButtonUp:
      input.kind = platform::Input::Kind::kButtonUp;
      input.button = r->button;
      break;
    case InputKind::kShowAgain:
      input.kind = platform::Input::Kind::kShowAgain;
      break;
    case InputKind::kClose:
      input.kind = platform::Input::Kind::kClose;
      break;
    case InputKind::kAway:
      input.kind = platform::Input::Kind::kAway;
      break;
    case InputKind::kBack:
      input.kind = platform::Input::Kind::kBack;
      break;
  }
  return true;
}

platform::PointerPixel PlaybackMachine::Pointer() {
  const Reading* r = Take(Call::kPointer);
  lastPointer_ = r != nullptr ? platform::PointerPixel{r->x, r->y} : after_->Pointer();
  return lastPointer_;
}

void PlaybackMachine::SetPointerVisible(bool visible) {
  facts_.pointerVisible = visible;
  if (handedOver_) after_->SetPointerVisible(visible);
}

void PlaybackMachine::PlayTone(int frequency, double seconds) {
  ++facts_.tones;
  if (handedOver_) after_->PlayTone(frequency, seconds);
}
