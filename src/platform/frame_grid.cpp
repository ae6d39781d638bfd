#include "platform/frame_grid.h"

namespace platform {

namespace {
constexpr std::int64_t kLateFrames = 2;
}

MachineTime FrameGrid::NextDeadline(MachineTime now) {
  if (!started_) Restart(now);
  ++frames_;
  const MachineTime deadline = anchor_ + frames_ * kTimePerFrame;
  if (now - deadline > kLateFrames * kTimePerFrame) {
    anchor_ = now;
    frames_ = 0;
    return now;
  }
  return deadline;
}

MachineTime FrameGrid::CatchUp(MachineTime now) {
  if (!started_) Restart(now);
  const std::int64_t due = (now - anchor_ + kTimePerFrame - 1) / kTimePerFrame;
  if (due > frames_) frames_ = due;
  return anchor_ + frames_ * kTimePerFrame;
}

void FrameGrid::Restart(MachineTime now) {
  started_ = true;
  anchor_ = now;
  frames_ = 0;
}

}  // namespace platform
