#pragma once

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
  // The machine lost the picture: the next Present shows it whatever it holds.
  void ShowAgain() { stale_ = true; }

 private:
  ScreenPixels shown_{};
  bool stale_ = true;
};

}  // namespace platform
