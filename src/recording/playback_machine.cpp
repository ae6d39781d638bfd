/*
 * Answers the game's calls from a recording, and from another machine once a cut recording has run
 * out. Calls that return something go through Take, which matches them against the line read
 * ahead; tones and pointer visibility have no line of their own and go through PassesOn. Both can
 * trigger the one hand-over. Until then the class keeps track of time, pointer, frame and absence,
 * because the next machine starts from them.
 */
#include "recording/playback_machine.h"

#include <string_view>

using recording::Call;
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
    case Call::kInput:
      return "the game takes the next input";
    case Call::kPointer:
      return "the game reads the pointer";
  }
  return "the game calls the machine";
}

}  // namespace

PlaybackMachine::PlaybackMachine(recording::RecordingReader& reader) : reader_(reader) {
  // A version-1 recording does not tell its start: its time of day is known from the
  // first reading of it on.
  facts_.timeOfDay = reader.StartTimeOfDay().value_or(0);
}

platform::MachineFacts PlaybackMachine::FactsAsRecorded() const {
  platform::MachineFacts facts = facts_;
  // With `now` moved back to the last reading of the time of day, no time counts as passed since
  // then.
  if (reader_.Version() == 1) facts.now = facts.timeOfDayAt;
  return facts;
}

const Reading* PlaybackMachine::Ahead() {
  // The line stays in ahead_ until Take uses it, so repeated calls return the same one; over_
  // prevents reading past the end.
  if (!read_ && !over_) {
    const Result<recording::Next> next = reader_.Read(ahead_);
    if (!next) throw RecordingUnreadable{next.Why()};
    over_ = *next == recording::Next::kDone;
    read_ = !over_;
  }
  return read_ ? &ahead_ : nullptr;
}

const Reading* PlaybackMachine::Take(Call call) {
  if (handedOver_) return nullptr;
  if (const Reading* r = Ahead()) {
    if (r->call != call) {
      throw RecordingDiverges{"line " + std::to_string(r->line) + ": " +
                              std::string(WhatTheGameReads(call)) + ", the recording has '" +
                              recording::ReadingLine(*r) + "'"};
    }
    // Only marks the line as used: ahead_ is not overwritten before the next Ahead(), so the
    // returned pointer is good until then.
    read_ = false;
    return r;
  }
  // Ahead() has returned null by now, so the closing lines, if there are any, have been read.
  const recording::Closing& closing = reader_.Ending();
  if (closing.end) {
    throw RecordingDiverges{
        "line " + std::to_string(closing.stateLine != 0 ? closing.stateLine : closing.endLine) +
        ": " + std::string(WhatTheGameReads(call)) + ", the recording has the game's end"};
  }
  if (after_ == nullptr) throw RecordingRanOut{};
  HandOver();
  return nullptr;
}

void PlaybackMachine::HandOver() {
  // Set first, so HandedOver() is already true while the callback runs.
  handedOver_ = true;
  handOverTo_(Where());
}

bool PlaybackMachine::PassesOn() {
  // Ahead() must come before Ending(), which is complete only once no answer is left. Unlike Take,
  // this does not throw when the recording holds the game's end.
  if (!handedOver_ && after_ != nullptr && Ahead() == nullptr && !reader_.Ending().end) {
    HandOver();
  }
  return handedOver_;
}

platform::MachineTime PlaybackMachine::Now() {
  const Reading* r = Take(Call::kNow);
  Saw(r != nullptr ? r->time : after_->Now());
  return facts_.now;
}

std::int32_t PlaybackMachine::TimeOfDayHundredths() {
  const Reading* r = Take(Call::kClock);
  if (r == nullptr) return after_->TimeOfDayHundredths();
  // The recording's own answer; where it does not tell its start, the time of day goes
  // on from here.
  if (!reader_.StartTimeOfDay()) {
    facts_.timeOfDay = r->hundredths;
    facts_.timeOfDayAt = facts_.now;
  }
  return r->hundredths;
}

platform::MachineTime PlaybackMachine::WaitUntil(platform::MachineTime deadline,
                                                 platform::WaitFor what) {
  // Set before Take, which may hand over: the next machine then gets this wait's deadline as its
  // last frame. Still frames have to wait for the end time, below.
  if (what == platform::WaitFor::kDeadline) lastFrame_ = deadline;
  const Reading* r = Take(Call::kWait);
  Saw(r != nullptr ? r->time : after_->WaitUntil(deadline, what));
  // A wait through frames stands at the last of them by its end, as the game counts it.
  if (what == platform::WaitFor::kStillFrames) {
    lastFrame_ = platform::StillFrameReached(deadline, facts_.now);
  }
  return facts_.now;
}

bool PlaybackMachine::NextInput(platform::Input& input) {
  const Reading* r = Take(Call::kInput);
  if (r == nullptr) return after_->NextInput(input);
  // A recorded answer of "no input"; `input` is left untouched.
  if (!r->input) return false;
  input = *r->input;
  if (input.kind == platform::Input::Kind::kAway) away_ = true;
  if (input.kind == platform::Input::Kind::kBack) away_ = false;
  return true;
}

platform::PointerPixel PlaybackMachine::Pointer() {
  const Reading* r = Take(Call::kPointer);
  lastPointer_ = r != nullptr ? platform::PointerPixel{r->x, r->y} : after_->Pointer();
  return lastPointer_;
}

void PlaybackMachine::Show(const ScreenPixels& screen, const std::vector<platform::Rect>& changed) {
  // Pictures are not checked against the recording and never start the hand-over; before it they
  // are dropped.
  if (handedOver_) after_->Show(screen, changed);
}

void PlaybackMachine::SetPointerVisible(bool visible) {
  // Asked before the facts change, so the hand-over reports the pointer as it was before this
  // call.
  const bool passes = PassesOn();
  facts_.pointerVisible = visible;
  if (passes) after_->SetPointerVisible(visible);
}

void PlaybackMachine::PlayTone(int frequency, double seconds) {
  // Same order for tones: if the fourth tone is the first call past the end, the hand-over reports
  // three and the other machine sounds the fourth.
  const bool passes = PassesOn();
  ++facts_.tones;
  if (passes) after_->PlayTone(frequency, seconds);
}
