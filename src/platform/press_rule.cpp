#include "platform/press_rule.h"

namespace platform {

void PressRule::Press(int button) {
  held_ |= button;
  pressed_ |= button;
}

void PressRule::Release(int button) {
  held_ &= ~button;
}

int PressRule::Sample() {
  // changed: A click shorter than a frame is seen once
  const int buttons = held_ | pressed_;
  pressed_ = 0;
  return buttons;
}

}  // namespace platform
