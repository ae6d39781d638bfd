#include "platform/frame_grid.h"

#include <algorithm>

namespace platform {

namespace {
constexpr std::int64_t kLateFrames = 2;
}

MachineTime FrameGrid::NextDeadline(MachineTime now) {
  if (!started_) Restart(now);
  ++frames_;
  deadline_ = anchor_ + frames_ * kTimePerFrame;
  if (now - deadline_ > kLateFrames * kTimePerFrame) {
    anchor_ = now;
    frames_ = 0;
    deadline_ = now;
  }
  sleeps_ = now < deadline_;
  return deadline_;
}

void FrameGrid::Ended(MachineTime ended) {
  // A wait asked for after its deadline ends at once, whenever that is: it says
  // nothing of the machine's lateness.
  if (sleeps_) lateness_ = std::clamp<MachineTime>(ended - deadline_, 0, kTimePerFrame - 1);
}

MachineTime FrameGrid::LastFrameBy(MachineTime until) const {
  if (until <= deadline_) return deadline_;
  return anchor_ + (until - anchor_) / kTimePerFrame * kTimePerFrame;
}

void FrameGrid::EndedWithin(MachineTime ended, MachineTime last) {
  const MachineTime reached = std::max(deadline_, StillFrameReached(last, ended));
  frames_ = (reached - anchor_) / kTimePerFrame;
  deadline_ = reached;
  Ended(ended);
}

MachineTime FrameGrid::CatchUp(MachineTime woke) {
  if (!started_) Restart(woke);
  const MachineTime read = woke - 2 * lateness_ - anchor_;
  const std::int64_t due = (read + kTimePerFrame - 1) / kTimePerFrame;
  // The input was not there when the last frame's wait ended: the pass of the frame
  // after it is the first that could have read it.
  frames_ = std::max(frames_ + 1, due);
  return anchor_ + frames_ * kTimePerFrame;
}

void FrameGrid::Restart(MachineTime now) {
  started_ = true;
  anchor_ = now;
  frames_ = 0;
}

}  // namespace platform
