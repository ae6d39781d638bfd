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
  // Another wait ended at `now`.
  void Restart(MachineTime now);
  // The game slept through frames in which it had nothing to do and woke at `now`:
  // the deadline of the first frame from `now` on the grid, as if it had waited for
  // every frame before it.
  MachineTime CatchUp(MachineTime now);

 private:
  bool started_ = false;
  MachineTime anchor_ = 0;
  std::int64_t frames_ = 0;
};

}  // namespace platform
