#include "backends/windows/windows_machine.h"

#include <mmsystem.h>

#include <algorithm>
#include <cmath>

#include "platform/square_wave.h"

namespace {}  // namespace

WindowsMachine::WindowsMachine() {
  LARGE_INTEGER frequency{};
  QueryPerformanceFrequency(&frequency);
  countsPerSecond_ = std::max<std::int64_t>(frequency.QuadPart, 1);
  // Windows' timer ticks every 15.6 ms unless asked for finer: a frame is 14.3 ms.
  finerTimer_ = timeBeginPeriod(1) == TIMERR_NOERROR;
}

WindowsMachine::~WindowsMachine() {
  if (finerTimer_) timeEndPeriod(1);
}

platform::MachineTime WindowsMachine::Now() {
  LARGE_INTEGER counter{};
  QueryPerformanceCounter(&counter);
  // Whole seconds and the rest apart, so that the product cannot overflow.
  const std::int64_t seconds = counter.QuadPart / countsPerSecond_;
  const std::int64_t rest = counter.QuadPart % countsPerSecond_;
  return seconds * platform::kTimePerSecond + rest * platform::kTimePerSecond / countsPerSecond_;
}

std::int32_t WindowsMachine::TimeOfDayHundredths() {
  FILETIME system{};
  GetSystemTimeAsFileTime(&system);
  // In 100 ns units.
  const std::int64_t now = static_cast<std::int64_t>((std::uint64_t{system.dwHighDateTime} << 32) |
                                                     system.dwLowDateTime);
  const std::int64_t second = now / 10000000;
  // The local time of a second is looked up once: the open store reads the clock at
  // every frame, and under Wine the look-up reads the time zone's rules each time.
  if (second != secondRead_) {
    const std::uint64_t start = static_cast<std::uint64_t>(second) * 10000000;
    const FILETIME whole{static_cast<DWORD>(start), static_cast<DWORD>(start >> 32)};
    SYSTEMTIME utc{};
    SYSTEMTIME local{};
    if (FileTimeToSystemTime(&whole, &utc) == FALSE ||
        SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local) == FALSE) {
      GetLocalTime(&local);
    }
    secondRead_ = second;
    secondOfDay_ =
        (std::int32_t{local.wHour} * 60 + local.wMinute) * 60 + std::min<WORD>(local.wSecond, 59);
  }
  const std::int32_t hundredths = static_cast<std::int32_t>(now % 10000000 / 100000);
  return std::clamp<std::int32_t>(secondOfDay_ * 100 + hundredths, 0,
                                  platform::kHundredthsPerDay - 1);
}

// Rounded up, so that the last sleep ends at or after the deadline.
DWORD WindowsMachine::MillisecondsUntil(platform::MachineTime deadline, platform::MachineTime now) {
  if (deadline >= platform::kNever) return INFINITE;
  const platform::MachineTime left = std::max<platform::MachineTime>(deadline - now, 0);
  return static_cast<DWORD>(std::min<platform::MachineTime>(
      (left + platform::kTimePerMillisecond - 1) / platform::kTimePerMillisecond, 0x7FFFFFFF));
}

bool WindowsMachine::SleepForMessage(platform::MachineTime deadline) {
  deadline = std::min(deadline, tone_.NextTidy());
  return MsgWaitForMultipleObjectsEx(0, nullptr, MillisecondsUntil(deadline, Now()), QS_ALLINPUT,
                                     MWMO_INPUTAVAILABLE) != WAIT_TIMEOUT;
}

// Sleeps until `deadline` whatever comes meanwhile. Sleep does not look at the
// window's messages, and under Wine it asks nothing of the server.
void WindowsMachine::SleepUntil(platform::MachineTime deadline) {
  for (platform::MachineTime now = Now(); now < deadline; now = Now()) {
    Sleep(MillisecondsUntil(deadline, now));
  }
}

// A frame's wait, which input does not end; its messages are taken at its end, which
// is as soon as the game would look at them. The wait itself tells whether any came:
// when none did, there is nothing to take, and the frame costs one call (under Wine
// a sleep and a look at the queue cost more than a wait on the queue). When some did,
// the frame is slept out and they are taken then. In the system's move, size or menu
// loop the messages are the loop's: the frame is slept and the turn goes back to it.
void WindowsMachine::WaitFrame(platform::MachineTime deadline) {
  if (window_.InSystemLoop()) {
    SleepUntil(deadline);
    window_.TakeMessages();
    return;
  }
  while (Now() < deadline) {
    if (SleepForMessage(deadline)) {
      SleepUntil(deadline);
      window_.TakeMessages();
      return;
    }
  }
}

// The window's messages are taken on every wait, and only then: the game always waits
// between two readings.
platform::MachineTime WindowsMachine::WaitUntil(platform::MachineTime deadline,
                                                platform::WaitFor what) {
  if (what == platform::WaitFor::kStillFrames) {
    const platform::MachineTime began = Now();
    if (WaitForInputUntil(deadline)) return lastWaitEnded_ = WaitEnded(began, deadline);
    deadline = platform::StillFrameOfInput(deadline, began, Now(), lateness_.Late());
    what = platform::WaitFor::kDeadline;
  }
  if (what == platform::WaitFor::kDeadline) {
    const platform::MachineTime began = Now();
    WaitFrame(std::min(deadline, tone_.NextTidy()));
    const platform::MachineTime now = WaitEnded(began, deadline);
    tone_.Tidy(now);
    if (now >= deadline) return lastWaitEnded_ = now;
  }
  // The window's other messages (the pointer's moves, paints) are handled and the wait
  // goes on; input ends it unless the wait is a frame's.
  const bool inputEnds = what != platform::WaitFor::kDeadline;
  // Input taken by the last wait came by its end.
  if (what == platform::WaitFor::kNextInput && !window_.inputs().empty()) return lastWaitEnded_;
  window_.TakeMessages();
  for (;;) {
    const platform::MachineTime now = Now();
    tone_.Tidy(now);
    if (now >= deadline || (inputEnds && !window_.inputs().empty())) return lastWaitEnded_ = now;
    // In the system's move, size or menu loop the game's turn comes back from there.
    if (!window_.InSystemLoop()) SleepForMessage(deadline);
    window_.TakeMessages();
  }
}

// The window's other messages (the pointer's moves, paints) are handled meanwhile. In
// the system's move, size or menu loop, where the game's turn comes from the loop, the
// wait is its first frame's.
bool WindowsMachine::WaitForInputUntil(platform::MachineTime last) {
  while (window_.inputs().empty() && !window_.InSystemLoop()) {
    const platform::MachineTime now = Now();
    tone_.Tidy(now);
    if (now >= last) return true;
    if (SleepForMessage(last)) window_.TakeMessages();
  }
  return false;
}

platform::MachineTime WindowsMachine::WaitEnded(platform::MachineTime began,
                                                platform::MachineTime deadline) {
  const platform::MachineTime ended = Now();
  lateness_.Ended(began, deadline, ended);
  return ended;
}

bool WindowsMachine::NextInput(platform::Input& input) {
  auto& inputs = window_.inputs();
  if (inputs.empty()) return false;
  input = std::move(inputs.front());
  inputs.pop_front();
  return true;
}

void WindowsMachine::PlayTone(int frequency, double seconds) {
  const std::vector<std::int16_t> samples = platform::ToneSamples(frequency, seconds);
  tone_.Play(samples,
             Now() + std::llround(seconds * static_cast<double>(platform::kTimePerSecond)));
}
