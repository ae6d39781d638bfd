#include "platform/machine_rules.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/fatal_error.h"
#include "platform/tone_length.h"

namespace platform {

namespace {
std::unique_ptr<MachineRules> current;
}

void SetMachine(Machine* machine) {
  current = machine != nullptr ? std::make_unique<MachineRules>(*machine) : nullptr;
}

MachineRules& Rules() {
  if (current == nullptr) throw FatalError("No machine to run on");
  return *current;
}

bool MachineRules::TakeQueuedInput() {
  Input input;
  bool came = false;
  while (machine_.NextInput(input)) {
    came = true;
    switch (input.kind) {
      case Input::Kind::kKey:
        keys_.push_back(std::move(input.key));
        break;
      case Input::Kind::kButtonDown:
        presses_.Press(input.button);
        if (input.button == kLeftButton) pressReach_ = input.reach;
        break;
      case Input::Kind::kButtonUp:
        presses_.Release(input.button);
        break;
      case Input::Kind::kShowAgain:
        presenter_.ShowAgain();
        break;
      case Input::Kind::kClose:
        throw ProgramExit{};
      case Input::Kind::kAway:
      case Input::Kind::kBack: {
        // The clocks in this order, as a recording holds them.
        const MachineTime now = machine_.Now();
        const std::int32_t timeOfDay = machine_.TimeOfDayHundredths();
        if (input.kind == Input::Kind::kAway) {
          away_.Leave(now, timeOfDay);
        } else {
          away_.Return(now, timeOfDay);
        }
        break;
      }
    }
  }
  return came;
}

// changed: The game stands still while it is out of sight
void MachineRules::TakeInput() {
  TakeQueuedInput();
  while (away_.Away()) {
    machine_.WaitUntil(kNever, WaitFor::kNextInput);
    // A machine on which waiting costs nothing (the harness) returns with nothing:
    // there the game goes on.
    if (!TakeQueuedInput()) break;
  }
}

MachineTime MachineRules::Now() {
  return away_.GameTime(machine_.Now());
}

MachineTime MachineRules::WaitUntil(MachineTime deadline, WaitFor what) {
  lastWaitEnded_ = away_.GameTime(machine_.WaitUntil(away_.MachineTimeOf(deadline), what));
  return lastWaitEnded_;
}

MachineTime MachineRules::ShowAndWaitFrame(const ScreenPixels& screen) {
  Present(screen);
  const MachineTime ended = WaitUntil(grid_.NextDeadline(Now()), WaitFor::kDeadline);
  grid_.Ended(ended);
  return ended;
}

void MachineRules::WaitFrame(const ScreenPixels& screen) {
  ShowAndWaitFrame(screen);
}

void MachineRules::WaitStillFrames(const ScreenPixels& screen, std::int32_t hundredths) {
  Present(screen);
  const MachineTime first = grid_.NextDeadline(Now());
  // The reading was taken after the wait before it ended, at some moment of the
  // hundredth it gave: the first hundredth that can change something begins no sooner
  // than this. A pass at a frame before it reads the clock within a frame of that
  // frame, before then; the pass at the last frame by then reads the clock itself.
  const MachineTime change =
      timeOfDayReadAfter_ + std::int64_t{std::max(hundredths, 1) - 1} * kTimePerHundredth;
  const MachineTime last = grid_.LastFrameBy(change);
  // A key queued is read by the next pass, which may act on it.
  if (last <= first || !keys_.empty()) {
    grid_.Ended(WaitUntil(first, WaitFor::kDeadline));
  } else {
    grid_.EndedWithin(WaitUntil(last, WaitFor::kStillFrames), last);
  }
}

bool MachineRules::WaitFrameThenInput(const ScreenPixels& screen) {
  const MachineTime ended = ShowAndWaitFrame(screen);
  if (!keys_.empty()) return false;
  // Input that came while the game went idle came by the end of its frame's wait: the
  // next pass reads it at this frame, as a pass at every frame would read it.
  const MachineTime woke = WaitUntil(kNever, WaitFor::kNextInput);
  const bool slept = woke > ended;
  WaitUntil(slept ? grid_.CatchUp(woke) : grid_.Deadline(), WaitFor::kDeadline);
  return slept;
}

// Keys and the mouse are read as the last wait left them: a machine collects its
// input while it waits, and the game always waits between two readings.
std::string MachineRules::TakeKey() {
  TakeInput();
  if (keys_.empty()) return {};
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

bool MachineRules::KeyWaiting() {
  TakeInput();
  return !keys_.empty();
}

void MachineRules::IdleAfterEmptyPoll(const ScreenPixels& screen) {
  Present(screen);
  grid_.Restart(WaitUntil(kNever, WaitFor::kAnything));
}

void MachineRules::WaitForKeyOrTimeout(const ScreenPixels& screen, double seconds) {
  Present(screen);
  MachineTime now = Now();
  const MachineTime deadline = now + std::llround(seconds * static_cast<double>(kTimePerSecond));
  while (!KeyWaiting() && now < deadline) {
    now = WaitUntil(deadline, WaitFor::kKey);
    Present(screen);
  }
  grid_.Restart(now);
}

std::int32_t MachineRules::TimeOfDayHundredths() {
  timeOfDay_ = away_.GameTimeOfDay(machine_.TimeOfDayHundredths());
  timeOfDayReadAfter_ = lastWaitEnded_;
  return timeOfDay_;
}

void MachineRules::SoundTone(int frequency, int ticks) {
  machine_.PlayTone(frequency, ToneSeconds(ticks));
}

MouseReading MachineRules::ReadMouse() {
  TakeInput();
  const PointerPixel pixel = machine_.Pointer();
  MouseReading reading = ReadingAt(pixel, presses_.Sample());
  reading.reach = static_cast<std::int16_t>(pressReach_);
  return reading;
}

void MachineRules::ShowPointer(bool visible) {
  machine_.SetPointerVisible(visible);
}

}  // namespace platform
