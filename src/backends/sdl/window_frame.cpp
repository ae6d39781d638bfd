#include "backends/sdl/window_frame.h"

#include <algorithm>
#include <cstring>

namespace {

// How long the window manager may take to tell the frame it drew around a new window.
constexpr Uint32 kFrameWaitMilliseconds = 500;
constexpr Uint32 kFramePollMilliseconds = 5;

bool OnX11() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, "x11") == 0;
}

}  // namespace

bool WindowFrame::WaitForFrame(platform::Frame& frame) const {
  const Uint32 start = SDL_GetTicks();
  for (;;) {
    // The window manager's answer arrives as an event on the window.
    SDL_PumpEvents();
    if (SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom, &frame.right) !=
        0) {
      return false;
    }
    const bool framed = frame.top > 0 || frame.left > 0 || frame.bottom > 0 || frame.right > 0;
    if (framed || SDL_GetTicks() - start >= kFrameWaitMilliseconds) return true;
    SDL_Delay(kFramePollMilliseconds);
  }
}

void WindowFrame::Fit() {
  platform::Frame frame;
  if (!WaitForFrame(frame)) return;  // the window keeps the size it opened with
  const bool framed = frame.top > 0 || frame.left > 0 || frame.bottom > 0 || frame.right > 0;
  byHand_ = !framed && OnX11();
  SDL_Rect work{};
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  if (SDL_GetDisplayUsableBounds(display, &work) != 0 || work.w <= 0 || work.h <= 0) return;
  const platform::Rect fitted = platform::FittedWindow({work.x, work.y, work.w, work.h}, frame);
  SDL_SetWindowSize(window_, fitted.width, fitted.height);
  SDL_SetWindowPosition(window_, fitted.x, fitted.y);
}

void WindowFrame::ToggleFullscreen() {
  if (!byHand_) {
    const Uint32 flags = SDL_GetWindowFlags(window_);
    const bool full = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else if (fullByHand_) {
    Restore();
  } else {
    CoverDisplay();
  }
}

void WindowFrame::CoverDisplay() {
  SDL_Rect display{};
  if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) != 0) return;
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
  SDL_SetWindowPosition(window_, display.x, display.y);
  SDL_SetWindowSize(window_, display.w, display.h);
  fullByHand_ = true;
}

void WindowFrame::Restore() {
  SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
  SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
  fullByHand_ = false;
}
