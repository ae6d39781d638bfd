#pragma once

#include <cstdint>

#include "platform/machine.h"
#include "platform/screen.h"

// Shows the screen on a machine only when its bytes changed since it was last shown,
// or when the machine lost the picture, and tells it which rectangles changed: a game
// that waits changes nothing, so it shows nothing, and a growing timer bar is a few
// pixels.
namespace platform {

class ScreenPresenter {
 public:
  void Present(Machine& machine, const ScreenPixels& screen);
  // The game's own screen (TheScreen()), whose bytes are compared only when a drawing
  // service has written it since the last look (ScreenWrites()): a frame of the open
  // store, which draws nothing most of the time, compares nothing.
  void PresentTheScreen(Machine& machine);
  // The machine lost the picture: the next Present shows it whatever it holds.
  void ShowAgain() { stale_ = true; }

 private:
  ScreenPixels shown_{};
  bool stale_ = true;
  bool looked_ = false;           // the game's screen was looked at
  std::uint64_t writesSeen_ = 0;  // its write count then
};

}  // namespace platform
