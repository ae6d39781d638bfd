/*
 * Asks SDL for the window's native handles and passes them on only under X11.
 */
#include "backends/sdl/x11_window.h"

#include <SDL_syswm.h>

X11Window X11WindowOf(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  // SDL reads the version first, and fails the query if it is unset.
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window != nullptr && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE &&
      info.subsystem == SDL_SYSWM_X11) {
    return {info.info.x11.display, info.info.x11.window};
  }
#else
  (void)window;
#endif
  return {};
}
