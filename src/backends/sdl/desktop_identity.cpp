#include "backends/sdl/desktop_identity.h"

#include <cstdint>

namespace {

// The name of the desktop entry, packaging/com.tovani.BurgerStand.desktop.
constexpr const char* kDesktopEntry = "com.tovani.BurgerStand";
constexpr int kIconSide = 64;

// Red, green, blue and alpha bytes, row by row, as the build found them in
// packaging/icons/window-icon-64.rgba (cmake/embed_bytes.cmake).
const std::uint8_t kWindowIconPixels[kIconSide * kIconSide * 4] = {
#include "window_icon_pixels.inc"
};

}  // namespace

void NameWindowClass() {
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", kDesktopEntry, 0);
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", kDesktopEntry, 0);
}

void SetWindowIcon(SDL_Window* window) {
  // SDL copies the pixels; the surface only lends them.
  SDL_Surface* icon =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(kWindowIconPixels), kIconSide,
                                         kIconSide, 32, kIconSide * 4, SDL_PIXELFORMAT_RGBA32);
  if (icon == nullptr) return;  // the desktop's own icon, then
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}
