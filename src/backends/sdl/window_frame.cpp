/*
 * Fits the window and its frame into the display's usable area, and switches full screen through
 * SDL or by moving and sizing the window itself. Both fits end in FitTo, the later one once a
 * frame of some width is reported. CoverDisplay saves the window's rectangle and Restore puts it
 * back; while fullByHand_ is set, a late frame report leaves the covering window alone.
 */
#include "backends/sdl/window_frame.h"

#include <algorithm>
#include <cstring>

namespace {

bool OnX11() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, "x11") == 0;
}

bool Framed(const platform::Frame& frame) {
  return frame.top > 0 || frame.left > 0 || frame.bottom > 0 || frame.right > 0;
}

}  // namespace

bool WindowFrame::FrameNow(platform::Frame& frame) const {
  return SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom, &frame.right) ==
         0;
}

void WindowFrame::Fit() {
  platform::Frame frame;
  if (!FrameNow(frame)) return;  // the window keeps the size it opened with
  // A frame of zeros leaves the flag false, so a later call of FrameMayBeKnown can still fit the
  // window again.
  fittedToFrame_ = Framed(frame);
  FitTo(frame);
}

void WindowFrame::FrameMayBeKnown() {
  platform::Frame frame;
  if (fittedToFrame_ || fullByHand_ || !FrameNow(frame) || !Framed(frame)) return;
  fittedToFrame_ = true;
  FitTo(frame);
}

void WindowFrame::FitTo(const platform::Frame& frame) {
  SDL_Rect work{};
  // A failed lookup gives -1, which becomes display 0.
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  if (SDL_GetDisplayUsableBounds(display, &work) != 0 || work.w <= 0 || work.h <= 0) return;
  const platform::Rect fitted = platform::FittedWindow({work.x, work.y, work.w, work.h}, frame);
  SDL_SetWindowSize(window_, fitted.width, fitted.height);
  SDL_SetWindowPosition(window_, fitted.x, fitted.y);
}

void WindowFrame::ToggleFullscreen() {
  if (fullByHand_) return Restore();
  const Uint32 flags = SDL_GetWindowFlags(window_);
  // The desktop flag holds the plain full-screen bit and one more, so both bits are compared.
  if ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP) {
    SDL_SetWindowFullscreen(window_, 0);
    return;
  }
  // A window manager frames its windows and knows full screen; an X display without
  // one draws no frame, and there the window covers the display by hand.
  platform::Frame frame;
  if (OnX11() && FrameNow(frame) && !Framed(frame)) return CoverDisplay();
  SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void WindowFrame::CoverDisplay() {
  SDL_Rect display{};
  if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) != 0) return;
  // Saved before the move and after the bounds are known: a failure above changes nothing.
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
