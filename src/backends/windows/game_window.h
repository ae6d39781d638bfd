#pragma once

#include <windows.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/result.h"
#include "platform/scaling.h"
#include "platform/screen.h"

// The game's window on the Win32 interface. Its client area keeps the 4:3 shape of a
// monitor of the time while the player drags its frame (and letterboxes any other
// shape: maximised, full screen); the screen is scaled into a picture of the client
// area's own pixels (a DIB section) with even pixels, and only the parts of it that
// show a changed part of the screen are drawn and sent to the window. The pointer is
// the system's arrow; Alt+Enter switches to borderless full screen and back. The
// window's messages become the game's input: keys, the buttons, closing the window.
//
// The messages are handled on a fiber of their own, and the game runs on the thread's
// first fiber: the two take turns on the one thread. While the player drags or sizes
// the window, or has its system menu open, Windows runs a loop of its own inside the
// handling of one message and returns only when the player lets go; a timer then
// gives the game its turn from within that loop, a frame's time at a time, so the
// store's timer, the picture and the frame grid go on while the window moves.
class GameWindow {
 public:
  GameWindow() = default;
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Opens the window, sized from the work area of the desktop; refused with a one-line
  // reason.
  Status Open();
  // Handles every message queued for the window, without waiting; in the system's own
  // move, size or menu loop, lets that loop run until its timer gives the game its
  // next turn, a frame's time or so later.
  void TakeMessages();
  // Whether the system's move, size or menu loop is running: the game then waits by
  // taking messages, not by sleeping (the loop must run for the game's turn to come).
  bool InSystemLoop() const { return systemLoops_ > 0; }
  // The input that the messages brought, oldest first.
  std::deque<platform::Input>& inputs() { return inputs_; }

  void Show(const ScreenPixels& screen, const std::vector<platform::Rect>& changed);
  void SetPointerVisible(bool visible);
  // The screen pixel under the tip of the arrow, where the window's messages last put
  // it: over the window (its frame too) and while a button held it, at every move;
  // else where it left. Reading it asks the system nothing (under Wine a look at the
  // cursor is a request to its server, and the game reads the pointer at every frame;
  // a watch for the pointer's leaving is a timer there).
  platform::PointerPixel Pointer() const;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // The messages' fiber: handles every message queued, then gives the game its turn.
  static VOID CALLBACK MessageFiber(LPVOID self);
  void HandleQueued();
  // Makes the game's fiber and the messages'; false leaves the messages on the game's.
  bool MakeFibers();
  // The system's move, size or menu loop begins or ends.
  void EnterSystemLoop();
  void LeaveSystemLoop();
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  bool HandleKey(UINT message, WPARAM wParam, LPARAM lParam);
  void HandleButton(UINT message);
  // The client area has a new size: a new picture, drawn whole from the last screen.
  void Resized();
  bool MakePicture(platform::Size size);
  void FreePicture();
  // Draws the window rectangles from the last screen into the picture and sends them.
  void Draw(const std::vector<platform::Rect>& rects);
  // Keeps the client area at 4:3 while the frame's `edge` is dragged to `frame`.
  void KeepShape(WPARAM edge, RECT& frame) const;
  // The frame's width and height around a client area, at the window's DPI.
  platform::Size FrameSize() const;
  void ToggleFullScreen();
  void Queue(platform::Input::Kind kind, std::string key = {}, int button = 0, int reach = 0);
  // Whether the mouse message being handled came from a finger on a touch screen, and
  // how far a finger's press reaches, in screen columns.
  static bool ByFinger();
  int FingerReach() const;
  bool PointerInClientArea() const;
  // The pointer is at `client` (client-area coordinates), or where the system says.
  void PointerAt(POINT client) { pointer_ = client; }
  void ReadPointer();

  HWND window_ = nullptr;
  HDC pictureDc_ = nullptr;
  HBITMAP picture_ = nullptr;
  HGDIOBJ formerBitmap_ = nullptr;
  std::uint32_t* pixels_ = nullptr;
  platform::Size pictureSize_;
  platform::EvenScaler scaler_;
  platform::PackedColours colours_{};
  ScreenPixels screen_{};
  bool pointerVisible_ = false;
  POINT pointer_{};
  bool fullScreen_ = false;
  WINDOWPLACEMENT windowed_{};
  std::deque<platform::Input> inputs_;
  LPVOID gameFiber_ = nullptr;
  LPVOID messageFiber_ = nullptr;
  bool madeGameFiber_ = false;  // the thread was made a fiber here, and is made back
  bool messagesTurn_ = false;   // the messages' fiber runs, the game waits for its turn
  int systemLoops_ = 0;         // the system's loops running, one inside another
};
