/*
 * Stands between the game and the machine's pointer, with a visibility counter and one register
 * set shared by all calls. The shorthands put a function number into those registers and pass them
 * by reference to MouseCall, which writes the answer back, so a reading stays there until the next
 * one.
 */
#include "toolkit/mouse.h"

#include "platform/machine_rules.h"

std::int16_t mouseLeft = 0;
std::int16_t mouseRight = 0;

namespace {
// Starts hidden, as a mouse driver does after its reset.
std::int16_t counter = -1;
bool gatewayReady = false;
}  // namespace

MouseRegisters& TheMouse() {
  static MouseRegisters registers;
  return registers;
}

std::int16_t PointerCounter() {
  return counter;
}

void MouseCall(std::int16_t& function, std::int16_t& bx, std::int16_t& cx, std::int16_t& dx,
               std::int16_t& left, std::int16_t& right, std::int16_t init) {
  if (init == 1) gatewayReady = true;  // the service is a direct call: nothing to build
  auto& rules = platform::Rules();
  switch (function) {
    case kShowPointer:
      // Shows are capped at 0 but hides add up: two hides from 0 give -2, and two shows are then
      // needed before the pointer appears.
      if (counter < 0) counter = static_cast<std::int16_t>(counter + 1);
      rules.ShowPointer(counter == 0);
      break;
    case kHidePointer:
      if (counter > -32767) counter = static_cast<std::int16_t>(counter - 1);
      rules.ShowPointer(counter == 0);
      break;
    case kReadMouse: {
      const platform::MouseReading reading = rules.ReadMouse();
      bx = reading.buttons;
      cx = reading.cx;
      dx = reading.dx;
      break;
    }
    default:
      break;  // the game uses no other function
  }
  // Runs for every function. A show or hide leaves bx alone, so through the shared registers the
  // buttons keep the state of the last reading.
  left = (bx & 1) != 0 ? -1 : 0;
  right = (bx & 2) != 0 ? -1 : 0;
}

namespace {
void CallWith(std::int16_t function) {
  MouseRegisters& m = TheMouse();
  m.function = function;
  MouseCall(m.function, m.bx, m.cx, m.dx, mouseLeft, mouseRight, gatewayReady ? 0 : 1);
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

void ResetMouse() {
  counter = -1;
  gatewayReady = false;
  TheMouse() = MouseRegisters{};
  mouseLeft = 0;
  mouseRight = 0;
}
