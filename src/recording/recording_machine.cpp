#include "recording/recording_machine.h"

#include <algorithm>

// The line editor's wait for input on the window and the page is kNever long: a
// recording must be able to hold it.
static_assert(platform::kNever <= recording::kLongestTime);

namespace recording {

RecordingMachine::RecordingMachine(platform::Machine& machine, LineSink& sink)
    : machine_(machine), sink_(&sink) {
  sink_->WriteLine(HeaderLine());
}

void RecordingMachine::Write(const Reading& reading) const {
  if (sink_ != nullptr) sink_->WriteLine(ReadingLine(reading));
}

platform::MachineTime RecordingMachine::Recorded(platform::MachineTime machineTime) {
  if (!start_) start_ = machineTime;
  return machineTime - *start_;
}

platform::MachineTime RecordingMachine::OnMachine(platform::MachineTime recordedTime) const {
  return recordedTime + start_.value_or(0);
}

platform::MachineTime RecordingMachine::Now() {
  const platform::MachineTime now = Recorded(machine_.Now());
  Reading r;
  r.call = Call::kNow;
  r.time = now;
  Write(r);
  return now;
}

std::int32_t RecordingMachine::TimeOfDayHundredths() {
  Reading r;
  r.call = Call::kClock;
  r.hundredths = machine_.TimeOfDayHundredths();
  Write(r);
  facts_.lastTimeOfDay = r.hundredths;
  return r.hundredths;
}

platform::MachineTime RecordingMachine::WaitUntil(platform::MachineTime deadline,
                                                  platform::WaitFor what) {
  // A wait before any reading of the clock counts from the machine's own 0.
  if (!start_) start_ = 0;
  Reading r;
  r.call = Call::kWait;
  r.time = Recorded(machine_.WaitUntil(OnMachine(deadline), what));
  Write(r);
  return r.time;
}

platform::MachineTime RecordingMachine::IdleWait() const {
  Reading r;
  r.call = Call::kIdleWait;
  r.time = machine_.IdleWait();
  Write(r);
  return r.time;
}

namespace {

// The input as a reading; false for what the format cannot hold (a key of more than
// two bytes, a third button), which no machine sends.
bool AsReading(const platform::Input& input, Reading& r) {
  switch (input.kind) {
    case platform::Input::Kind::kKey:
      r.input = InputKind::kKey;
      return r.SetKey(input.key);
    case platform::Input::Kind::kButtonDown:
    case platform::Input::Kind::kButtonUp:
      r.input = input.kind == platform::Input::Kind::kButtonDown ? InputKind::kButtonDown
                                                                 : InputKind::kButtonUp;
      r.button = static_cast<std::uint8_t>(input.button);
      return input.button == platform::kLeftButton || input.button == platform::kRightButton;
    case platform::Input::Kind::kShowAgain:
      r.input = InputKind::kShowAgain;
      return true;
    case platform::Input::Kind::kClose:
      r.input = InputKind::kClose;
      return true;
    case platform::Input::Kind::kAway:
      r.input = InputKind::kAway;
      return true;
    case platform::Input::Kind::kBack:
      r.input = InputKind::kBack;
      return true;
  }
  return false;
}

}  // namespace

bool RecordingMachine::NextInput(platform::Input& input) {
  Reading r;
  r.call = Call::kInput;
  bool came = machine_.NextInput(input);
  // What cannot be recorded is not played either, so the game stays the recording's.
  while (came && !AsReading(input, r)) came = machine_.NextInput(input);
  if (!came) r.input = InputKind::kNone;
  Write(r);
  return came;
}

platform::PointerPixel RecordingMachine::Pointer() {
  platform::PointerPixel pixel = machine_.Pointer();
  // The game takes the pointer within -1..319 and -1..199 anyway; the recording keeps
  // what it can write.
  pixel.x = std::clamp(pixel.x, -1, 32767);
  pixel.y = std::clamp(pixel.y, -1, 32767);
  Reading r;
  r.call = Call::kPointer;
  r.x = static_cast<std::int16_t>(pixel.x);
  r.y = static_cast<std::int16_t>(pixel.y);
  Write(r);
  return pixel;
}

void RecordingMachine::SetPointerVisible(bool visible) {
  facts_.pointerVisible = visible;
  machine_.SetPointerVisible(visible);
}

void RecordingMachine::PlayTone(int frequency, double seconds) {
  ++facts_.tones;
  machine_.PlayTone(frequency, seconds);
}

void RecordingMachine::Finish(std::string_view stateJson, const End& end) {
  if (sink_ == nullptr) return;
  sink_->WriteLine(StateLine(stateJson));
  sink_->WriteLine(EndLine(end));
  sink_ = nullptr;
}

}  // namespace recording
