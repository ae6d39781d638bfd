/*
 * Hands the machine a screen only when it has a display and the picture changed or was marked
 * stale.
 */
#include "toolkit/platform/present_if_changed.h"

namespace platform {

void ScreenPresenter::Present(Machine& machine, const ScreenPixels& screen) {
  if (!machine.HasDisplay()) return;
  if (!stale_ && shown_ == screen) return;
  shown_ = screen;
  stale_ = false;
  machine.Show(shown_);
}

}  // namespace platform
