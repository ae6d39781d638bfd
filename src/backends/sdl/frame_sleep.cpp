#include "backends/sdl/frame_sleep.h"

#include <cerrno>
#include <ctime>
#include <thread>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <poll.h>
#include <sys/epoll.h>
#include <unistd.h>
// epoll_pwait2, a wait with a timeout finer than a millisecond, came with glibc 2.35.
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 35))
#define BURGERSTAND_EPOLL_PWAIT2 1
#endif
#endif

#include "backends/sdl/x11_window.h"

FrameSleep::FrameSleep(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  display_ = X11WindowOf(window).display;
  if (display_ != nullptr) socket_ = ConnectionNumber(static_cast<Display*>(display_));
#if defined(BURGERSTAND_EPOLL_PWAIT2)
  if (display_ != nullptr) {
    watch_ = epoll_create1(EPOLL_CLOEXEC);
    epoll_event readable{};
    readable.events = EPOLLIN;
    if (watch_ >= 0 && epoll_ctl(watch_, EPOLL_CTL_ADD, socket_, &readable) != 0) {
      close(watch_);
      watch_ = -1;
    }
  }
#endif
#else
  (void)window;
#endif
}

FrameSleep::~FrameSleep() {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (watch_ >= 0) close(watch_);
#endif
}

bool FrameSleep::SleepUntil(Clock::time_point deadline) {
  if (display_ == nullptr) {
    std::this_thread::sleep_until(deadline);
    return true;
  }
  if (SleepUntilSomething(deadline)) {
    // The frame is slept out and the pump finds what came.
    std::this_thread::sleep_until(deadline);
    return true;
  }
  return PumpDueAnyway();
}

void FrameSleep::Pumped(bool found) {
  due_ = found;
  skipped_ = 0;
}

#if defined(SDL_VIDEO_DRIVER_X11)
bool FrameSleep::SleepUntilSomething(Clock::time_point deadline) {
  auto* display = static_cast<Display*>(display_);
  // Events that Xlib read along with an answer wait in its queue, not on the socket.
  // Both are read from the display itself, as Xlib's macros do: nothing is linked
  // beyond SDL.
  if (QLength(display) > 0) return true;
  for (;;) {
    const Clock::duration left = deadline - Clock::now();
    if (left <= Clock::duration::zero()) return false;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
    const timespec timeout{static_cast<std::time_t>(seconds.count()),
                           static_cast<long>(std::chrono::nanoseconds(left - seconds).count())};
    // A timeout never ends early: when it ends, the deadline has come.
    const int ready = WaitOnSocket(timeout);
    if (ready == 0) return false;
    if (ready < 0 && errno == EINTR) {
      due_ = true;  // a signal: SDL turns some into events at its pump
      continue;
    }
    return true;  // something came, or the connection failed, which the pump will tell
  }
}

int FrameSleep::WaitOnSocket(const timespec& timeout) {
#if defined(BURGERSTAND_EPOLL_PWAIT2)
  if (watch_ >= 0) {
    epoll_event event{};
    const int ready = epoll_pwait2(watch_, &event, 1, &timeout, nullptr);
    if (ready >= 0 || errno != ENOSYS) return ready;
    close(watch_);  // a system older than its C library: poll from now on
    watch_ = -1;
  }
#endif
  pollfd socket{socket_, POLLIN, 0};
  return ppoll(&socket, 1, &timeout, nullptr);
}
#else
bool FrameSleep::SleepUntilSomething(Clock::time_point) {
  return true;
}

int FrameSleep::WaitOnSocket(const timespec&) {
  return 1;
}
#endif
