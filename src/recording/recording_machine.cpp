/*
 * Puts a recorder between the game and the machine it runs on. A call that asks for an answer
 * first goes through Begin, which fixes the zero of recorded time once, then fills a Reading and
 * hands it to Write. Recorded and OnMachine convert between the two clocks and need start_ to be
 * set already, by Begin or GoOnFrom. Pointer visibility and tones produce no line and are only
 * noted in facts_.
 */
#include "recording/recording_machine.h"

#include <algorithm>

namespace recording {

RecordingMachine::RecordingMachine(platform::Machine& machine, LineSink& sink, Begins begins)
    : machine_(machine), sink_(&sink) {
  if (begins == Begins::kWithTheGame) sink_->WriteLine(HeaderLine());
}

void RecordingMachine::GoOnFrom(const platform::HandOver& where) {
  // A start_ that holds 0 still counts as set, so Begin returns early: no second start line is
  // written and both time conversions change nothing.
  start_ = 0;
  facts_ = where.facts;
}

void RecordingMachine::Begin() {
  if (start_) return;
  start_ = machine_.Now();
  facts_.timeOfDay = machine_.TimeOfDayHundredths();
  if (sink_ != nullptr) sink_->WriteLine(StartLine(facts_.timeOfDay));
}

void RecordingMachine::Write(const Reading& reading) {
  if (sink_ != nullptr) sink_->WriteLine(ReadingLine(reading));
}

platform::MachineTime RecordingMachine::Recorded(platform::MachineTime machineTime) const {
  return machineTime - *start_;
}

platform::MachineTime RecordingMachine::OnMachine(platform::MachineTime recordedTime) const {
  return recordedTime + *start_;
}

platform::MachineTime RecordingMachine::Now() {
  Begin();
  Reading r;
  r.call = Call::kNow;
  r.time = Recorded(machine_.Now());
  Write(r);
  facts_.now = r.time;
  return r.time;
}

std::int32_t RecordingMachine::TimeOfDayHundredths() {
  Begin();
  Reading r;
  r.call = Call::kClock;
  r.hundredths = machine_.TimeOfDayHundredths();
  Write(r);
  return r.hundredths;
}

platform::MachineTime RecordingMachine::WaitUntil(platform::MachineTime deadline,
                                                  platform::WaitFor what) {
  Begin();
  Reading r;
  r.call = Call::kWait;
  // The deadline arrives in recorded time. With start_ at 500, a deadline of 20 waits until
  // machine time 520, and waking at 523 records and returns 23.
  r.time = Recorded(machine_.WaitUntil(OnMachine(deadline), what));
  Write(r);
  facts_.now = r.time;
  return r.time;
}

bool RecordingMachine::NextInput(platform::Input& input) {
  Begin();
  Reading r;
  r.call = Call::kInput;
  bool came = machine_.NextInput(input);
  // What cannot be recorded is not played either, so the game stays the recording's.
  while (came && !Recordable(input)) came = machine_.NextInput(input);
  if (came) r.input = input;
  // Written even when no input came, so an empty poll also leaves its line.
  Write(r);
  return came;
}

platform::PointerPixel RecordingMachine::Pointer() {
  Begin();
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
  // A null sink makes a second Finish do nothing, while later calls still reach the machine.
  if (sink_ == nullptr) return;
  sink_->WriteLine(StateLine(stateJson));
  sink_->WriteLine(EndLine(end));
  sink_ = nullptr;
}

}  // namespace recording
