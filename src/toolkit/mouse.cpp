/*
 * Carries out pointer requests through the platform's rules, with registers, button flags and
 * visibility counter kept in the run's shared state. The shorthands pass MouseCall references into
 * that state, so callers find a reading's results there afterwards.
 */
#include "toolkit/mouse.h"

#include "platform/machine_rules.h"
#include "toolkit/toolkit_run_state.h"

MouseState& TheMouseState() {
  return ToolkitRun().mouse;
}

MouseRegisters& TheMouse() {
  return TheMouseState().registers;
}

void MouseCall(std::int16_t& function, std::int16_t& bx, std::int16_t& cx, std::int16_t& dx,
               std::int16_t& left, std::int16_t& right, std::int16_t init) {
  MouseState& state = TheMouseState();
  if (init == 1) state.gatewayReady = true;  // the service is a direct call: nothing to build
  std::int16_t& counter = state.counter;
  auto& rules = platform::Rules();
  switch (function) {
    case kShowPointer:
      // Hides nest but shows do not accumulate: after two hides from 0 the counter is -2, and two
      // shows are needed; further shows leave it at 0.
      if (counter < 0) counter = static_cast<std::int16_t>(counter + 1);
      rules.ShowPointer(counter == 0);
      break;
    case kHidePointer:
      // The floor keeps the 16-bit counter from wrapping round to a positive value.
      if (counter > -32767) counter = static_cast<std::int16_t>(counter - 1);
      rules.ShowPointer(counter == 0);
      break;
    case kReadMouse: {
      const platform::MouseReading reading = rules.ReadMouse();
      bx = reading.buttons;
      cx = reading.cx;
      dx = reading.dx;
      state.reach = reading.reach;
      break;
    }
    default:
      break;  // the game uses no other function
  }
  // Show and hide leave bx alone, so the flags then repeat the previous reading's buttons.
  left = (bx & 1) != 0 ? -1 : 0;
  right = (bx & 2) != 0 ? -1 : 0;
}

namespace {
void CallWith(std::int16_t function) {
  MouseState& state = TheMouseState();
  MouseRegisters& m = state.registers;
  m.function = function;
  MouseCall(m.function, m.bx, m.cx, m.dx, state.left, state.right, state.gatewayReady ? 0 : 1);
}
}  // namespace

void ShowMousePointer() {
  CallWith(kShowPointer);
}
void HideMousePointer() {
  CallWith(kHidePointer);
}
void ReadMousePosition() {
  CallWith(kReadMouse);
}
