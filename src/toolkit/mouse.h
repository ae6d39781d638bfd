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

// The gateway's state in a run: the registers shared by every call, the button
// states of the last call (-1 down, 0 up), the service's visibility counter (the
// pointer shows while it is 0; hidden, -1, as a mouse driver starts) and whether the
// gateway was set up by its first call.
struct MouseState {
  MouseRegisters registers;
  std::int16_t left = 0;
  std::int16_t right = 0;
  std::int16_t counter = -1;
  bool gatewayReady = false;
  // How far the finger of the last press read reaches, in screen columns; 0 for a
  // mouse's press (platform::MouseReading::reach).
  std::int16_t reach = 0;
};

// The run in play's (toolkit/toolkit_run_state.h).
MouseState& TheMouseState();
MouseRegisters& TheMouse();

// Passes the registers to the mouse service and takes its results back; left and
// right follow bits 0 and 1 of bx.
void MouseCall(std::int16_t& function, std::int16_t& bx, std::int16_t& cx, std::int16_t& dx,
               std::int16_t& left, std::int16_t& right, std::int16_t init);

// Shorthands for the three calls the game makes, over the shared registers.
void ShowMousePointer();
void HideMousePointer();
void ReadMousePosition();
