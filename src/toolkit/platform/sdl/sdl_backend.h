#pragma once

#include <SDL.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <string>

#include "toolkit/platform/backend.h"
#include "toolkit/platform/screen.h"

// The desktop machine: a resizable window showing the screen at the 4:3 shape of a
// monitor of the time, the keyboard and mouse from the window's events, frames paced
// by sleeping, and the click tone as a square wave on the sound device (if any).
class SdlBackend : public platform::Backend {
 public:
  SdlBackend() = default;
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // Opens the window (and the sound device, when there is one). On failure returns
  // false with a one-line reason in `error`; the backend must not be used then.
  bool Open(std::string& error);

  void WaitFrame(const ScreenPixels& screen) override;
  std::string TakeKey() override;
  bool KeyWaiting() override;
  void IdleAfterEmptyPoll(const ScreenPixels& screen) override;
  void WaitForKeyOrTimeout(const ScreenPixels& screen, double seconds) override;
  std::int32_t TimeOfDayHundredths() override;
  void SoundTone(int frequency, int ticks) override;
  platform::MouseReading ReadMouse() override;
  void ShowPointer(bool visible) override;

 private:
  using Clock = std::chrono::steady_clock;

  void OpenSound();
  // Shows the screen when its bytes changed since the last showing or the window
  // needs repainting.
  void PresentIfNeeded(const ScreenPixels& screen);
  // Handles every event already queued, without waiting.
  void DrainEvents();
  // Waits up to `milliseconds` for one event and handles it with any that follow.
  void WaitEvents(int milliseconds);
  // Throws ProgramExit when the window is closed.
  void HandleEvent(const SDL_Event& event);
  void HandleKeyDown(const SDL_KeyboardEvent& key);
  void ToggleFullscreen();
  // Builds the arrow at the size of the screen's pixels in the window, when that
  // size changed.
  void UpdatePointerShape();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Cursor* cursor_ = nullptr;
  bool videoStarted_ = false;
  bool soundStarted_ = false;
  SDL_AudioDeviceID audio_ = 0;

  std::array<std::uint32_t, 256> colours_{};
  ScreenPixels shown_{};
  bool mustPresent_ = true;

  std::deque<std::string> keys_;
  std::uint32_t buttonsPressedSinceRead_ = 0;
  bool pointerVisible_ = false;
  float pointerScaleX_ = 0.0f;
  float pointerScaleY_ = 0.0f;

  bool framesStarted_ = false;
  Clock::time_point frameAnchor_{};
  std::int64_t framesSinceAnchor_ = 0;
};
