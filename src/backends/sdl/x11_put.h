#pragma once

#include <SDL.h>

// Small pictures sent to an X11 window in the request itself. SDL sends its window
// surface as a shared-memory image and then waits for the server's answer, so that
// the memory may be drawn into again: a round trip, and a wake-up more, for every
// picture. In the open store (a timer bar a few pixels wider twelve times a second)
// that cost more than the drawing. A few thousand pixels cost less to copy into the
// request, from the same surface's pixels, with nothing to wait for; larger pictures
// (a new screen) still go through SDL's shared memory.
class X11Put {
 public:
  explicit X11Put(SDL_Window* window);
  ~X11Put();
  X11Put(const X11Put&) = delete;
  X11Put& operator=(const X11Put&) = delete;

  // Sends the rectangles `rects` of the window surface `surface` to the window;
  // false when it cannot (not X11, a surface its image cannot describe, too many
  // pixels): then nothing was sent, and SDL's update must send them.
  bool Send(SDL_Surface* surface, const SDL_Rect* rects, int count);

 private:
  // The most pixels sent in requests: above it SDL's shared memory costs less.
  static constexpr long kMostPixels = 16384;

  // An image of `surface`'s pixels for the window's visual; false when the two differ.
  bool Describe(SDL_Surface* surface);

  void* display_ = nullptr;  // the X display; nullptr: not X11, nothing is sent here
  unsigned long window_ = 0;
  void* visual_ = nullptr;
  int depth_ = 0;
  void* gc_ = nullptr;
  void* image_ = nullptr;            // an XImage over the surface's pixels, or nullptr
  const void* described_ = nullptr;  // the pixels `image_` describes
  int describedWidth_ = 0;
  int describedHeight_ = 0;
  int describedPitch_ = 0;
  bool fits_ = false;  // whether `image_` matches the surface's pixel format
};
