#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "backends/sdl/x11_put.h"
#include "platform/scaling.h"
#include "platform/screen.h"

// The screen in the window, drawn with even pixels into SDL's window surface: only the
// window pixels that show a changed part of the screen are drawn and sent, so a timer
// bar that grows by a pixel costs a few hundred window pixels, not the whole window.
// No GL: on X11 the surface is a shared-memory image of the window, and a small
// change is sent in the request itself (X11Put).
class WindowView {
 public:
  explicit WindowView(SDL_Window* window)
      : window_(window), put_(std::make_unique<X11Put>(window)) {}
  WindowView(const WindowView&) = delete;
  WindowView& operator=(const WindowView&) = delete;
  ~WindowView();

  // Shows `screen`: the screen rectangles `changed` since the last showing, or all of
  // it when the window changed size or lost its picture. Whether it went through SDL,
  // which reads from the window system's connection (its answers can carry events).
  bool Show(const ScreenPixels& screen, const std::vector<platform::Rect>& changed);
  // The window lost its picture or changed size: the next showing draws it all.
  void Invalidate() { whole_ = true; }
  // The screen pixel under the window point (x, y) (in the units of SDL's mouse).
  platform::ScreenPoint ScreenPixelAt(int x, int y);
  // The size of one screen pixel in window points, across and down.
  void PixelSize(float& across, float& down);

 private:
  // Picks up the surface's size and format; returns null when there is no surface.
  SDL_Surface* Surface();
  // Draws the window rectangles into the surface, or through `staging_` into a
  // surface whose pixels are not 32-bit.
  void Draw(SDL_Surface* surface, const ScreenPixels& screen, const std::vector<SDL_Rect>& rects);
  void MapColours(const SDL_PixelFormat* format);

  SDL_Window* window_;
  std::unique_ptr<X11Put> put_;
  platform::EvenScaler scaler_;
  platform::PackedColours colours_{};
  Uint32 format_ = SDL_PIXELFORMAT_UNKNOWN;
  SDL_Surface* staging_ = nullptr;
  bool whole_ = true;
};
