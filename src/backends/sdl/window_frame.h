#pragma once

#include <SDL.h>

#include "platform/scaling.h"

// The window on the desktop: its first size and place, which leave room for the window
// manager's title bar and borders on the work area, and full screen on Alt+Enter, both
// ways. Where a window manager frames the window, full screen is the window manager's
// (SDL's desktop full screen), and it gives the window back as it was. An X display
// without one draws no frame and knows no full screen: there the window is moved over
// the whole display and back by hand.
class WindowFrame {
 public:
  explicit WindowFrame(SDL_Window* window) : window_(window) {}

  // Sizes and places the window for the work area of its display, with room for the
  // window manager's frame as far as it is known yet; the game shows its first frame
  // at once instead of waiting for the window manager.
  void Fit();
  // On every event of the window: the first time the window manager tells the frame it
  // drew, the window is fitted again for it.
  void FrameMayBeKnown();
  // Full screen, or back to the window as it was.
  void ToggleFullscreen();

 private:
  // The frame around the window now; false when the video driver cannot tell.
  bool FrameNow(platform::Frame& frame) const;
  void FitTo(const platform::Frame& frame);
  void CoverDisplay();
  void Restore();

  SDL_Window* window_;
  bool fittedToFrame_ = false;  // fitted for a frame the window manager told
  bool fullByHand_ = false;     // the window covers the display, moved and sized by hand
  SDL_Rect windowed_{};         // the window's place and size before that
};
