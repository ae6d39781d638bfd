#pragma once

#include <cstdint>

// The mouse gateway: functions 1 (show the pointer), 2 (hide it) and 3 (read the
// position on the 640 x 200 grid and the buttons).

constexpr std::int16_t kShowPointer = 1;
constexpr std::int16_t kHidePointer = 2;
constexpr std::int16_t kReadMouse = 3;

struct MouseRegisters {
  std::int16_t function = 0;
  std::int16_t bx = 0;
  std::int16_t cx = 0;
  std::int16_t dx = 0;
};

// The registers shared by every call, and the button states of the last call
// (-1 down, 0 up).
MouseRegisters& TheMouse();
extern std::int16_t mouseLeft;
extern std::int16_t mouseRight;

// Passes the registers to the mouse service and takes its results back; left and
// right follow bits 0 and 1 of bx.
void MouseCall(std::int16_t& function, std::int16_t& bx, std::int16_t& cx, std::int16_t& dx,
               std::int16_t& left, std::int16_t& right, std::int16_t init);

// The service's visibility counter: the pointer shows while it is 0.
std::int16_t PointerCounter();

// Shorthands for the three calls the game makes, over the shared registers.
void ShowMousePointer();
void HideMousePointer();
void ReadMousePosition();

// Forgets the counter and registers (a fresh run in the same process).
void ResetMouse();
