#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <ctime>
#include <deque>
#include <memory>
#include <string>

#include "backends/sdl/frame_sleep.h"
#include "backends/sdl/tone_player.h"
#include "backends/sdl/window_frame.h"
#include "backends/sdl/window_view.h"
#include "platform/machine.h"
#include "platform/result.h"
#include "platform/scaling.h"
#include "platform/screen.h"

// The desktop machine: a resizable window showing the screen at the 4:3 shape of a
// monitor of the time, the keyboard and mouse from the window's events, waits by
// sleeping or by waiting for the window's events, and the click tone as a square
// wave on the sound device (if any).
class SdlBackend : public platform::Machine {
 public:
  SdlBackend() = default;
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // Opens the window (the sound device opens at the first tone). Refused with a
  // one-line reason when it cannot; the backend must not be used then.
  Status Open();

  platform::MachineTime Now() override;
  std::int32_t TimeOfDayHundredths() override;
  platform::MachineTime WaitUntil(platform::MachineTime deadline, platform::WaitFor what) override;
  // The line editor waits for a key (or other input), not for a time.
  // changed: A game with nothing to do sleeps until input
  bool NextInput(platform::Input& input) override;
  platform::PointerPixel Pointer() override;
  bool HasDisplay() const override { return true; }
  void Show(const ScreenPixels& screen, const std::vector<platform::Rect>& changed) override;
  void SetPointerVisible(bool visible) override;
  void PlayTone(int frequency, double seconds) override;

 private:
  // How long an event wait until `deadline` may last, in milliseconds; -1 for ever.
  int EventWaitMilliseconds(platform::MachineTime deadline);
  // The window's size as it opens, from the desktop's, for even pixels (the window's
  // frame then fits it to the work area).
  static platform::Size DefaultWindow();
  // Shows the window through a surface of its own where the display allows, not GL.
  static void PreferPlainWindowSurface();
  // Pumps the window's events into SDL's queue when `pump`, then handles every event
  // queued, without waiting; whether there was any.
  bool HandleEvents(bool pump);
  // Pumps and handles every event, without waiting.
  void DrainEvents();
  // The events on waking from a frame's sleep: pumped when a pump is due, else only
  // those that came by another way than the connection.
  void TakeEventsOnWaking(bool pumpDue);
  // A frame's wait, and a wait for frames until `last` that input ends (kStillFrames).
  platform::MachineTime WaitFrame(platform::MachineTime deadline);
  platform::MachineTime WaitStillFrames(platform::MachineTime last);
  // A wait that began at `began` for `deadline` has ended: the time, and how late the
  // machine woke.
  platform::MachineTime WaitEnded(platform::MachineTime began, platform::MachineTime deadline);
  // Waits up to `milliseconds` (-1: for ever) for one event and handles it with any
  // that follow.
  void WaitEvents(int milliseconds);
  void HandleEvent(const SDL_Event& event);
  void HandleWindowEvent(const SDL_WindowEvent& window);
  void Queue(platform::Input::Kind kind, std::string key = {}, int button = 0, int reach = 0);
  // How far a finger's press on the window reaches, in screen columns.
  int FingerReach();
  void HandleKeyDown(const SDL_KeyboardEvent& key);
  void ToggleFullscreen();
  // Builds the arrow at the size of the screen's pixels in the window, when that
  // size changed.
  void UpdatePointerShape();

  SDL_Window* window_ = nullptr;
  std::unique_ptr<WindowFrame> frame_;
  platform::WakeLateness lateness_;
  platform::MachineTime lastWaitEnded_ = 0;  // when the last wait returned
  std::unique_ptr<WindowView> view_;
  std::unique_ptr<FrameSleep> frameSleep_;
  SDL_Cursor* cursor_ = nullptr;
  bool videoStarted_ = false;
  // Before SDL_Quit in the destructor: the tones' thread ends first.
  std::unique_ptr<TonePlayer> tones_ = std::make_unique<TonePlayer>();

  std::deque<platform::Input> inputs_;
  std::time_t secondRead_ = -1;  // the last second of the clock read, and its second of the day
  std::int64_t secondOfDay_ = 0;
  bool pointerVisible_ = false;
  float pointerScaleX_ = 0.0f;
  float pointerScaleY_ = 0.0f;
};
