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

  // Waits a moment for the window manager's frame to be known, then sizes and places
  // the window for the work area of its display.
  void Fit();
  // Full screen, or back to the window as it was.
  void ToggleFullscreen();

 private:
  // The frame around the window; false when the video driver cannot tell.
  bool WaitForFrame(platform::Frame& frame) const;
  void CoverDisplay();
  void Restore();

  SDL_Window* window_;
  bool byHand_ = false;      // full screen is done by moving and sizing the window
  bool fullByHand_ = false;  // the window covers the display, by hand
  SDL_Rect windowed_{};      // the window's place and size before that
};
