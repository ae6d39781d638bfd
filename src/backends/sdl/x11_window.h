#pragma once

#include <SDL.h>

// The X11 connection and window behind an SDL window, for the window's own calls on
// X11 (its frame's sleep, its small pictures).
struct X11Window {
  void* display = nullptr;  // the X display; nullptr: the window is not on X11
  unsigned long window = 0;
};

// Those of `window`; none for another video driver, or a null window.
X11Window X11WindowOf(SDL_Window* window);
