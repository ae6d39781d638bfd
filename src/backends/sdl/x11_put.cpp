/*
 * Sends small changes of the window's surface to the X server with XPutImage, the pixels
 * travelling in the request. The constructor gathers what Xlib needs, Describe keeps an XImage
 * wrapped around the surface's own pixels, and Send declines with false when the change is too
 * large or the formats differ, leaving the caller to go through SDL. Built without Xlib, Send
 * declines every time.
 */
#include "backends/sdl/x11_put.h"

// Where SDL has X11 and the build found Xlib to link.
#if defined(SDL_VIDEO_DRIVER_X11) && defined(BURGERSTAND_XLIB)
#define BURGERSTAND_X11_PUT 1
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

#include "backends/sdl/x11_window.h"

#if defined(BURGERSTAND_X11_PUT)
X11Put::X11Put(SDL_Window* window) {
  const X11Window x11 = X11WindowOf(window);
  auto* display = static_cast<Display*>(x11.display);
  if (display == nullptr) return;
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, x11.window, &attributes) == 0) return;
  GC gc = XCreateGC(display, x11.window, 0, nullptr);
  if (gc == nullptr) return;
  // The members are filled in together, after the last step that can fail, so a display_ that is
  // set comes with a usable gc_.
  display_ = display;
  window_ = x11.window;
  visual_ = attributes.visual;
  depth_ = attributes.depth;
  gc_ = gc;
}

X11Put::~X11Put() {
  auto* image = static_cast<XImage*>(image_);
  if (image != nullptr) {
    image->data = nullptr;  // the surface's pixels are SDL's
    XDestroyImage(image);
  }
  // Freeing the context needs the display connection still open, so this object must go before the
  // connection does.
  if (gc_ != nullptr) XFreeGC(static_cast<Display*>(display_), static_cast<GC>(gc_));
}

// The XImage points at the surface's pixels without copying them, so new drawing needs no new
// image; a changed address, size or pitch does. The answer is kept in fits_, but after a failed
// XCreateImage the next call tries again.
bool X11Put::Describe(SDL_Surface* surface) {
  if (image_ != nullptr && described_ == surface->pixels && describedWidth_ == surface->w &&
      describedHeight_ == surface->h && describedPitch_ == surface->pitch) {
    return fits_;
  }
  auto* image = static_cast<XImage*>(image_);
  if (image != nullptr) {
    // XDestroyImage would free the pixels along with the image.
    image->data = nullptr;
    XDestroyImage(image);
  }
  image = XCreateImage(static_cast<Display*>(display_), static_cast<Visual*>(visual_),
                       static_cast<unsigned>(depth_), ZPixmap, 0,
                       static_cast<char*>(surface->pixels), static_cast<unsigned>(surface->w),
                       static_cast<unsigned>(surface->h), 32, surface->pitch);
  image_ = image;
  described_ = surface->pixels;
  describedWidth_ = surface->w;
  describedHeight_ = surface->h;
  describedPitch_ = surface->pitch;
  const SDL_PixelFormat* format = surface->format;
  const bool littleEnd = SDL_BYTEORDER == SDL_LIL_ENDIAN;
  // XPutImage does not translate colours, so the channel masks must agree exactly.
  fits_ = image != nullptr && image->bits_per_pixel == 32 && format->BytesPerPixel == 4 &&
          image->byte_order == (littleEnd ? LSBFirst : MSBFirst) &&
          image->red_mask == format->Rmask && image->green_mask == format->Gmask &&
          image->blue_mask == format->Bmask;
  return fits_;
}

bool X11Put::Send(SDL_Surface* surface, const SDL_Rect* rects, int count) {
  if (display_ == nullptr) return false;
  long pixels = 0;
  for (int i = 0; i < count; ++i) pixels += static_cast<long>(rects[i].w) * rects[i].h;
  // Rectangles count together: 100 by 4 and 50 by 2 make 500 pixels. Both refusals come before the
  // first request, so false means that nothing was sent.
  if (pixels > kMostPixels || !Describe(surface)) return false;
  auto* display = static_cast<Display*>(display_);
  auto* image = static_cast<XImage*>(image_);
  for (int i = 0; i < count; ++i) {
    const SDL_Rect& r = rects[i];
    // The image spans the whole surface, so source and destination corners are the same.
    XPutImage(display, window_, static_cast<GC>(gc_), image, r.x, r.y, r.x, r.y,
              static_cast<unsigned>(r.w), static_cast<unsigned>(r.h));
  }
  // Sends the requests, and moves into Xlib's queue whatever events the library read
  // while it wrote, where the frame's sleep looks for them.
  XEventsQueued(display, QueuedAfterFlush);
  return true;
}
#else
X11Put::X11Put(SDL_Window*) {}
X11Put::~X11Put() = default;
bool X11Put::Describe(SDL_Surface*) {
  return false;
}
bool X11Put::Send(SDL_Surface*, const SDL_Rect*, int) {
  return false;
}
#endif
