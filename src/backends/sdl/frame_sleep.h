#pragma once

#include <SDL.h>

#include <chrono>

// A frame's sleep in the window, and whether SDL's event pump may find anything when
// it ends. A pump costs several system calls and locks even when nothing came, and
// the open store wakes 70 times a second, most of them to nothing. On X11 the sleep
// watches the X connection's socket: a sleep that saw nothing come, with nothing in
// Xlib's own queue, needs no pump (one system call a frame, as a bare sleep). The
// pump is due as well after any call that may have talked to the server (whose
// answers can carry events along), after a pump that found events (their handling
// may bring more, such as an input method's answer), after a signal, and at least
// every few frames, for what SDL looks after at a pump besides the window's events.
// With another video driver the sleep is a plain one and every wake pumps.
class FrameSleep {
 public:
  using Clock = std::chrono::steady_clock;

  explicit FrameSleep(SDL_Window* window);

  // Sleeps until `deadline`, never less; whether a pump is due on waking.
  bool SleepUntil(Clock::time_point deadline);
  // A pump was made; `found` whether it brought any event.
  void Pumped(bool found);
  // A call was made that may have read from the window system's connection.
  void Talked() { due_ = true; }

 private:
  // The longest run of wakes without a pump: half a second at 70 a second.
  static constexpr int kMostSkipped = 35;

  // Sleeps until `deadline` watching the X connection; whether something came on it.
  bool WatchUntil(Clock::time_point deadline);

  void* display_ = nullptr;  // the X display; nullptr: not X11, every wake pumps
  int skipped_ = 0;
  bool due_ = true;
};
