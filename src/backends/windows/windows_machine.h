#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "backends/windows/game_window.h"
#include "backends/windows/wave_tone.h"
#include "platform/machine.h"

// The Windows machine: the game's window (game_window.h), the performance counter as
// the clock, a frame's wait on the message queue to its deadline that takes the
// window's messages at its end when any came, other waits that sleep in
// MsgWaitForMultipleObjects until the deadline or the window's next message, the local
// time of day, and the click tone on the wave output.
class WindowsMachine : public platform::Machine {
 public:
  WindowsMachine();
  ~WindowsMachine() override;
  WindowsMachine(const WindowsMachine&) = delete;
  WindowsMachine& operator=(const WindowsMachine&) = delete;

  // Opens the window; refused with a one-line reason.
  Status Open() { return window_.Open(); }

  platform::MachineTime Now() override;
  std::int32_t TimeOfDayHundredths() override;
  platform::MachineTime WaitUntil(platform::MachineTime deadline, platform::WaitFor what) override;
  // The line editor waits for a key (or other input), not for a time.
  bool NextInput(platform::Input& input) override;
  platform::PointerPixel Pointer() override { return window_.Pointer(); }
  bool HasDisplay() const override { return true; }
  void Show(const ScreenPixels& screen, const std::vector<platform::Rect>& changed) override {
    window_.Show(screen, changed);
  }
  void SetPointerVisible(bool visible) override { window_.SetPointerVisible(visible); }
  void PlayTone(int frequency, double seconds) override;

 private:
  // Sleeps until `deadline` (or the tone's next tidying) at the latest, or until a
  // message for the window comes; whether one came.
  bool SleepForMessage(platform::MachineTime deadline);
  // Sleeps until `deadline`, messages or not.
  void SleepUntil(platform::MachineTime deadline);
  // Until input comes or `last`, the first part of a wait for frames: true when `last`
  // came first.
  bool WaitForInputUntil(platform::MachineTime last);
  // A wait that began at `began` for `deadline` has ended: the time, and how late the
  // machine woke.
  platform::MachineTime WaitEnded(platform::MachineTime began, platform::MachineTime deadline);
  // A frame's wait until `deadline`: the messages that came meanwhile taken at its end.
  void WaitFrame(platform::MachineTime deadline);
  // The whole milliseconds from `now` to `deadline`, rounded up; INFINITE for kNever.
  static DWORD MillisecondsUntil(platform::MachineTime deadline, platform::MachineTime now);

  GameWindow window_;
  WaveTone tone_;
  std::int64_t countsPerSecond_ = 1;
  bool finerTimer_ = false;
  // The second (of the system time, in seconds since 1601) whose local time of day
  // was last looked up, and that time of day in seconds.
  std::int64_t secondRead_ = -1;
  std::int32_t secondOfDay_ = 0;
  platform::WakeLateness lateness_;
  platform::MachineTime lastWaitEnded_ = 0;  // when the last wait returned
};
