#include "backends/sdl/frame_sleep.h"

#include <SDL_syswm.h>

#include <cerrno>
#include <ctime>
#include <thread>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <poll.h>
#endif

FrameSleep::FrameSleep(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window != nullptr && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE &&
      info.subsystem == SDL_SYSWM_X11) {
    display_ = info.info.x11.display;
  }
#else
  (void)window;
#endif
}

bool FrameSleep::SleepUntil(Clock::time_point deadline) {
  if (display_ == nullptr) {
    std::this_thread::sleep_until(deadline);
    return true;
  }
  const bool came = WatchUntil(deadline);
  return came || due_ || ++skipped_ >= kMostSkipped;
}

void FrameSleep::Pumped(bool found) {
  due_ = found;
  skipped_ = 0;
}

#if defined(SDL_VIDEO_DRIVER_X11)
bool FrameSleep::WatchUntil(Clock::time_point deadline) {
  auto* display = static_cast<Display*>(display_);
  // Events that Xlib read along with an answer wait in its queue, not on the socket.
  // Both are read from the display itself, as Xlib's macros do: nothing is linked
  // beyond SDL.
  if (QLength(display) > 0) {
    std::this_thread::sleep_until(deadline);
    return true;
  }
  pollfd socket{ConnectionNumber(display), POLLIN, 0};
  for (;;) {
    const Clock::duration left = deadline - Clock::now();
    if (left <= Clock::duration::zero()) return false;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
    const timespec timeout{static_cast<std::time_t>(seconds.count()),
                           static_cast<long>(std::chrono::nanoseconds(left - seconds).count())};
    // A timeout never ends early: when it ends, the deadline has come.
    const int ready = ppoll(&socket, 1, &timeout, nullptr);
    if (ready == 0) return false;
    if (ready < 0 && errno == EINTR) {
      due_ = true;  // a signal: SDL turns some into events at its pump
      continue;
    }
    // Something came (or the connection failed, which the pump will tell): the frame
    // is slept out and the pump finds it.
    std::this_thread::sleep_until(deadline);
    return true;
  }
}
#else
bool FrameSleep::WatchUntil(Clock::time_point deadline) {
  std::this_thread::sleep_until(deadline);
  return true;
}
#endif
