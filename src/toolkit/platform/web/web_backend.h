#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/platform/backend.h"
#include "toolkit/platform/screen.h"

// The browser machine: the screen drawn to a canvas at the 4:3 shape of a monitor of
// the time, the keyboard and pointer from the page's events, and the click tone
// through Web Audio. Every wait hands the browser its turn (Asyncify): the page
// repaints and delivers events only while the game waits.
class WebBackend : public platform::Backend {
 public:
  // Hooks up the canvas that `canvasSelector` (a CSS selector) names, the page's
  // keyboard and pointer events, and sound from the first key or click on.
  explicit WebBackend(const char* canvasSelector);
  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;

  void WaitFrame(const ScreenPixels& screen) override;
  std::string TakeKey() override;
  bool KeyWaiting() override;
  void IdleAfterEmptyPoll(const ScreenPixels& screen) override;
  void WaitForKeyOrTimeout(const ScreenPixels& screen, double seconds) override;
  std::int32_t TimeOfDayHundredths() override;
  void SoundTone(int frequency, int ticks) override;
  platform::MouseReading ReadMouse() override;
  void ShowPointer(bool visible) override;

  // Tells the page that the game has ended, with the program's exit status.
  static void ReportEnd(int status);

 private:
  // Draws the screen to the canvas when its bytes changed since the last drawing.
  void PresentIfNeeded(const ScreenPixels& screen);

  std::array<std::uint32_t, 256> colours_{};
  std::vector<std::uint32_t> pixels_;
  ScreenPixels shown_{};
  bool mustPresent_ = true;
  bool pointerVisible_ = false;

  bool framesStarted_ = false;
  double frameAnchorMs_ = 0.0;
  std::int64_t framesSinceAnchor_ = 0;
};
