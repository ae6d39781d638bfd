#pragma once

#include <SDL.h>

#include <chrono>
#include <ctime>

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
  ~FrameSleep();
  FrameSleep(const FrameSleep&) = delete;
  FrameSleep& operator=(const FrameSleep&) = delete;

  // Sleeps until `deadline`, never less; whether a pump is due on waking.
  bool SleepUntil(Clock::time_point deadline);
  // Whether the sleep can tell that something came on the connection.
  bool Watches() const { return display_ != nullptr; }
  // Where it Watches: sleeps until `deadline` or until something comes on the X
  // connection, whichever is first; true when something came (a pump is then due).
  bool SleepUntilSomething(Clock::time_point deadline);
  // After a wake at the deadline with nothing come: whether a pump is due all the same.
  bool PumpDueAnyway() { return due_ || ++skipped_ >= kMostSkipped; }
  // A pump was made; `found` whether it brought any event.
  void Pumped(bool found);
  // A call was made that may have read from the window system's connection.
  void Talked() { due_ = true; }

 private:
  // The longest run of wakes without a pump: half a second at 70 a second.
  static constexpr int kMostSkipped = 35;

  // One wait on the connection's socket for at most `timeout`: 1 when something came,
  // 0 when the time ran out, -1 with errno set on an error.
  int WaitOnSocket(const struct timespec& timeout);

  void* display_ = nullptr;  // the X display; nullptr: not X11, every wake pumps
  int socket_ = -1;          // the X connection's socket
  // An epoll set holding the socket, -1 for none: a wait on it costs what a bare
  // sleep costs, where a poll of the socket costs more at every frame.
  int watch_ = -1;
  int skipped_ = 0;
  bool due_ = true;
};
