#include "platform/present_if_changed.h"

#include <vector>

#include "platform/screen_changes.h"

namespace platform {

void ScreenPresenter::Present(Machine& machine, const ScreenPixels& screen) {
  if (!machine.HasDisplay()) return;
  const std::vector<Rect> changed = stale_ ? std::vector<Rect>{{0, 0, kScreenWidth, kScreenHeight}}
                                           : ChangedBands(shown_, screen);
  if (changed.empty()) return;
  shown_ = screen;
  stale_ = false;
  machine.Show(shown_, changed);
}

void ScreenPresenter::PresentTheScreen(Machine& machine) {
  if (!machine.HasDisplay()) return;
  const std::uint64_t writes = ScreenWrites();
  if (!stale_ && looked_ && writes == writesSeen_) return;
  Present(machine, TheScreen());
  looked_ = true;
  writesSeen_ = writes;
}

}  // namespace platform
