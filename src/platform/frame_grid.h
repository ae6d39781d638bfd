#pragma once

#include <cstdint>

#include "platform/machine.h"

// The display's 70 Hz: frame deadlines fall on a fixed grid from an anchor, so the
// waits do not drift. A game more than two frames behind (a long redraw, a hidden
// tab) starts a new grid at once instead of racing to catch up; after a wait of
// another kind (a pause, the line editor) the next frame is a whole frame away, as
// the retrace that follows it would be.
namespace platform {

class FrameGrid {
 public:
  // The deadline of the frame wait that starts at `now`.
  MachineTime NextDeadline(MachineTime now);
  // That wait ended at `ended`: how late the machine ends a wait that sleeps to its
  // deadline is kept for CatchUp.
  void Ended(MachineTime ended);
  // The deadline of the last frame wait.
  MachineTime Deadline() const { return deadline_; }
  // After NextDeadline: the last frame of the grid at or before `until`, for a wait
  // through the frames from NextDeadline's to it (never before NextDeadline's).
  MachineTime LastFrameBy(MachineTime until) const;
  // That wait, for the frames up to `last`, ended at `ended`: the grid stands at the
  // last of them that had come by then, as if each had been waited for.
  void EndedWithin(MachineTime ended, MachineTime last);
  // Another wait ended at `now`.
  void Restart(MachineTime now);
  // The game slept through frames in which it had nothing to do and woke at `woke`
  // for input that came after the last frame it waited for: the deadline of the first
  // frame of the grid whose pass would have read that input, as if the game had
  // waited for every frame before it. A pass reads as late after its frame as the
  // machine ends a wait, and the machine wakes as late after the input: a wake no
  // later than twice that past a frame is that frame's.
  MachineTime CatchUp(MachineTime woke);

 private:
  bool started_ = false;
  MachineTime anchor_ = 0;
  std::int64_t frames_ = 0;
  MachineTime deadline_ = 0;  // of the last frame wait
  bool sleeps_ = false;       // whether that wait began before its deadline
  MachineTime lateness_ = 0;  // how late the last wait that slept ended
};

}  // namespace platform
