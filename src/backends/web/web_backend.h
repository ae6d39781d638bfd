#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/scaling.h"
#include "platform/screen.h"

// The browser machine: the screen drawn to a canvas at the 4:3 shape of a monitor of
// the time, the keyboard and pointer from the page's events, and the click tone
// through Web Audio. Every wait hands the browser its turn (Asyncify): the page
// repaints and delivers events only while the game waits.
class WebBackend : public platform::Machine {
 public:
  // Hooks up the canvas that `canvasSelector` (a CSS selector) names, the page's
  // keyboard and pointer events, and sound from the first key or click on.
  explicit WebBackend(const char* canvasSelector);
  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;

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

  // Tells the page that the game has ended, with the program's exit status.
  static void ReportEnd(int status);

 private:
  void UpdateArrow(const platform::Rect& area);
  // A wait as WaitUntil asks for it, once no input already collected ends it.
  platform::MachineTime Wait(platform::MachineTime deadline, platform::WaitFor what);

  // The canvas's picture, drawn with even pixels; only the parts of it that show a
  // changed part of the screen are drawn and sent to the canvas.
  platform::PackedColours colours_{};
  platform::EvenScaler scaler_;
  std::vector<std::uint32_t> picture_;
  std::vector<platform::Rect> rects_;
  bool whole_ = true;
  bool pointerVisible_ = false;
  // When the last frame's turn ended; kNever when the next frame must have one.
  platform::MachineTime lastTurnEnded_ = platform::kNever;
  platform::MachineTime lastWaitEnded_ = 0;  // when the last wait returned
  int arrowWidth_ = 0;
  int arrowHeight_ = 0;
};
