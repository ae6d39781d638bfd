#include "backends/windows/game_window.h"

#include <windowsx.h>

#include <algorithm>
#include <string>

#include "backends/windows/game_keys.h"
#include "platform/finger_reach.h"
#include "platform/palette.h"

namespace {

constexpr wchar_t kClassName[] = L"BurgerStandWindow";
constexpr wchar_t kTitle[] = L"Burger Stand";
constexpr DWORD kWindowedStyle = WS_OVERLAPPEDWINDOW;
// The icon in the program's resources (burgerstand.rc).
constexpr int kIconResource = 1;
// The timer that gives the game its turns while the system's move, size or menu loop
// runs, at the shortest period Windows has (10 ms; the system's tick may make it
// longer): the game then takes a pass at each, and its frame grid catches up as ever.
constexpr UINT_PTR kTurnTimer = 1;

// Zero in both directions while the window is minimized, which Resized tests for.
platform::Size ClientSize(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return {client.right - client.left, client.bottom - client.top};
}

bool RegisterWindowClass() {
  WNDCLASSEXW type{};
  type.cbSize = sizeof type;
  // A device context of its own: one taken from the shared cache for every picture is
  // made ready again each time (under Wine, its drawing state and the X resources'
  // defaults, read from files, twelve times a second in the open store).
  type.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
  type.hInstance = GetModuleHandleW(nullptr);
  type.hIcon = LoadIconW(type.hInstance, MAKEINTRESOURCEW(kIconResource));
  type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  type.lpszClassName = kClassName;
  type.lpfnWndProc = DefWindowProcW;  // until the window has its object: see Open
  return RegisterClassExW(&type) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

GameWindow::~GameWindow() {
  FreePicture();
  if (window_ != nullptr) DestroyWindow(window_);
  // Left where it was (even inside a system loop, when the game ended there): its
  // stack goes with it.
  if (messageFiber_ != nullptr) DeleteFiber(messageFiber_);
  if (madeGameFiber_) ConvertFiberToThread();
}

bool GameWindow::MakeFibers() {
  gameFiber_ = ConvertThreadToFiber(nullptr);
  if (gameFiber_ == nullptr) return false;
  madeGameFiber_ = true;
  messageFiber_ = CreateFiber(0, &GameWindow::MessageFiber, this);
  return messageFiber_ != nullptr;
}

VOID CALLBACK GameWindow::MessageFiber(LPVOID self) {
  auto* window = static_cast<GameWindow*>(self);
  for (;;) {
    window->HandleQueued();
    SwitchToFiber(window->gameFiber_);
  }
}

void GameWindow::EnterSystemLoop() {
  if (messageFiber_ == nullptr) return;  // the game's stack is inside the loop: no turns
  if (systemLoops_++ == 0) SetTimer(window_, kTurnTimer, USER_TIMER_MINIMUM, nullptr);
}

void GameWindow::LeaveSystemLoop() {
  if (systemLoops_ == 0) return;
  if (--systemLoops_ == 0) KillTimer(window_, kTurnTimer);
}

Status GameWindow::Open() {
  // Without fibers the messages are handled on the game's own stack, and the game
  // stands still while the window moves.
  if (!MakeFibers()) messageFiber_ = nullptr;
  const Palette& palette = DefaultPalette();
  for (std::size_t i = 0; i < palette.size(); ++i) {
    colours_[i] = (std::uint32_t{palette[i][0]} << 16) | (std::uint32_t{palette[i][1]} << 8) |
                  std::uint32_t{palette[i][2]};
  }
  if (!RegisterWindowClass()) {
    return Failure{"cannot open a window: the window class cannot be registered"};
  }
  window_ = CreateWindowExW(0, kClassName, kTitle, kWindowedStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                            platform::kShownWidth, platform::kShownHeight, nullptr, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
  if (window_ == nullptr) return Failure{"cannot open a window: " + std::to_string(GetLastError())};
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&GameWindow::Procedure));

  // The first size: from the work area of the window's monitor (the desktop less the
  // task bar), for even pixels, the frame around it, centred.
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT& work = monitor.rcWork;
  const platform::Size frame = FrameSize();
  const platform::Size client = platform::DefaultWindowSize(
      {work.right - work.left - frame.width, work.bottom - work.top - frame.height});
  const int width = client.width + frame.width;
  const int height = client.height + frame.height;
  SetWindowPos(window_, nullptr, work.left + (work.right - work.left - width) / 2,
               work.top + (work.bottom - work.top - height) / 2, width, height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(window_, SW_SHOWNORMAL);
  Resized();
  ReadPointer();
  UpdateWindow(window_);
  return {};
}

// Grows an empty rectangle by the frame, so what comes out is the frame alone: -8, -31, 8, 8 would
// give 16 by 39. It measures the windowed style even during full screen.
platform::Size GameWindow::FrameSize() const {
  RECT r{0, 0, 0, 0};
  AdjustWindowRectExForDpi(&r, kWindowedStyle, FALSE, 0, GetDpiForWindow(window_));
  return {r.right - r.left, r.bottom - r.top};
}

LRESULT CALLBACK GameWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Win32 keeps the window's object, and hands messages' structures, in integers.
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  auto* self = reinterpret_cast<GameWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  return self->Handle(message, wParam, lParam);
}

LRESULT GameWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  if (HandleKey(message, wParam, lParam)) return 0;
  switch (message) {
    case WM_CLOSE:
      Queue(platform::Input::Kind::kClose);  // the game ends as on Esc; it closes the window
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      PointerAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      HandleButton(message);
      return 0;
    case WM_MOUSEMOVE:
      PointerAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_NCMOUSEMOVE: {
      POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ScreenToClient(window_, &at);
      PointerAt(at);
      break;
    }
    case WM_MOVE:
      ReadPointer();
      return 0;
    case WM_SIZE:
      // Minimized, the game stands still until the window is back.
      if (wParam == SIZE_MINIMIZED) Queue(platform::Input::Kind::kAway);
      if (wParam == SIZE_RESTORED || wParam == SIZE_MAXIMIZED) Queue(platform::Input::Kind::kBack);
      Resized();
      ReadPointer();
      return 0;
    case WM_SIZING:
      KeepShape(wParam, *reinterpret_cast<RECT*>(lParam));  // NOLINT(performance-no-int-to-ptr)
      return TRUE;
    case WM_GETMINMAXINFO: {
      const platform::Size frame = FrameSize();
      auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);  // NOLINT(performance-no-int-to-ptr)
      limits->ptMinTrackSize = {platform::kShownWidth + frame.width,
                                platform::kShownHeight + frame.height};
      return 0;
    }
    case WM_DPICHANGED: {
      // NOLINTNEXTLINE(performance-no-int-to-ptr)
      const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_SETCURSOR:
      if (LOWORD(lParam) != HTCLIENT) break;
      SetCursor(pointerVisible_ ? LoadCursorW(nullptr, IDC_ARROW) : nullptr);
      return TRUE;
    case WM_ERASEBKGND:
      return 1;  // the picture covers the whole client area, bars included
    case WM_ENTERSIZEMOVE:
    case WM_ENTERMENULOOP:
      EnterSystemLoop();
      break;
    case WM_EXITSIZEMOVE:
    case WM_EXITMENULOOP:
      LeaveSystemLoop();
      break;
    case WM_TIMER:
      if (wParam != kTurnTimer) break;
      // The game's turn, from inside the system's loop; it gives the loop its turn
      // back at its next wait.
      if (InSystemLoop() && messagesTurn_) SwitchToFiber(gameFiber_);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      // The handle is const, as meant: not what it stands for.
      const HDC dc = BeginPaint(window_, &paint);  // NOLINT(misc-misplaced-const)
      if (pictureDc_ != nullptr) {
        const RECT& r = paint.rcPaint;
        BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, pictureDc_, r.left, r.top,
               SRCCOPY);
      }
      EndPaint(window_, &paint);
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

bool GameWindow::HandleKey(UINT message, WPARAM wParam, LPARAM lParam) {
  constexpr LPARAM kAltHeld = LPARAM{1} << 29;
  constexpr LPARAM kRepeat = LPARAM{1} << 30;
  switch (message) {
    case WM_KEYDOWN: {
      std::string key = GameKeyOf(wParam);
      if (!key.empty()) Queue(platform::Input::Kind::kKey, std::move(key));
      // Taken even when GameKeyOf knows no key; a printable one follows as WM_CHAR.
      return true;
    }
    case WM_SYSKEYDOWN:
      // Alt+Enter belongs to the window, not to the game; F10 comes as a system key.
      if (wParam == VK_RETURN && (lParam & kAltHeld) != 0) {
        // The repeat bit is set while the keys stay down; without this test, holding them would
        // flip the window back and forth.
        if ((lParam & kRepeat) == 0) ToggleFullScreen();
        return true;
      }
      if (wParam == VK_F10) {
        Queue(platform::Input::Kind::kKey, GameKeyOf(wParam));
        // Passed on, F10 would put the window into menu mode and hold up the next keys.
        return true;
      }
      return false;  // Alt+F4 and the rest as Windows has them
    case WM_SYSCHAR:
      return wParam == '\r';  // no beep for Alt+Enter
    case WM_CHAR:
      // Printable characters; Esc, Tab, Backspace and Enter came as keys already.
      if (wParam >= 0x20 && wParam < 0x7F) {
        Queue(platform::Input::Kind::kKey, std::string(1, static_cast<char>(wParam)));
      }
      return true;
    default:
      return false;
  }
}

void GameWindow::HandleButton(UINT message) {
  const bool down = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN;
  const bool left = message == WM_LBUTTONDOWN || message == WM_LBUTTONUP;
  // While a button is held the window keeps the mouse, so its release is seen too.
  if (down) {
    SetCapture(window_);
  } else if ((GetKeyState(left ? VK_RBUTTON : VK_LBUTTON) & 0x8000) == 0) {
    ReleaseCapture();
  }
  Queue(down ? platform::Input::Kind::kButtonDown : platform::Input::Kind::kButtonUp, {},
        left ? platform::kLeftButton : platform::kRightButton,
        down && ByFinger() ? FingerReach() : 0);
}

bool GameWindow::ByFinger() {
  // Windows marks the mouse messages that a pen or a finger made; a finger's have 0x80.
  constexpr LPARAM kSignatureMask = static_cast<LPARAM>(0xFFFFFF00);
  constexpr LPARAM kPenOrTouch = static_cast<LPARAM>(0xFF515700);
  constexpr LPARAM kTouch = 0x80;
  const LPARAM extra = GetMessageExtraInfo();
  return (extra & kSignatureMask) == kPenOrTouch && (extra & kTouch) != 0;
}

int GameWindow::FingerReach() const {
  const double dotsPerColumn = static_cast<double>(scaler_.Area().width) / kScreenWidth;
  return platform::FingerReach(GetDpiForWindow(window_), dotsPerColumn);
}

// Works out one side from the other at 4:3, on the client area without the frame, after raising
// both to the smallest size.
void GameWindow::KeepShape(WPARAM edge, RECT& frame) const {
  const platform::Size border = FrameSize();
  const int width = std::max<int>(frame.right - frame.left - border.width, platform::kShownWidth);
  const int height =
      std::max<int>(frame.bottom - frame.top - border.height, platform::kShownHeight);
  if (edge == WMSZ_TOP || edge == WMSZ_BOTTOM) {
    // Dragging the top or bottom sets the height, and the right edge follows: a client height of
    // 600 gives 600 * 4 / 3 = 800.
    frame.right = frame.left + height * 4 / 3 + border.width;
    return;
  }
  const int shapedHeight = width * 3 / 4 + border.height;
  if (edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT) {
    // The top is under the pointer here, so it moves and the bottom edge stays; for the other
    // edges the bottom moves.
    frame.top = frame.bottom - shapedHeight;
  } else {
    frame.bottom = frame.top + shapedHeight;
  }
}

void GameWindow::ToggleFullScreen() {
  if (!fullScreen_) {
    windowed_.length = sizeof windowed_;
    // The placement holds the normal rectangle and whether the window was maximized, so leaving
    // full screen brings back either state.
    GetWindowPlacement(window_, &windowed_);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& all = monitor.rcMonitor;
    SetWindowLongPtrW(window_, GWL_STYLE, WS_POPUP | WS_VISIBLE);
    SetWindowPos(window_, HWND_TOP, all.left, all.top, all.right - all.left, all.bottom - all.top,
                 SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
  } else {
    SetWindowLongPtrW(window_, GWL_STYLE, kWindowedStyle | WS_VISIBLE);
    SetWindowPlacement(window_, &windowed_);
    // Nothing moves here: SWP_FRAMECHANGED makes Windows work out the frame again for the style
    // set above.
    SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
  }
  fullScreen_ = !fullScreen_;
  Resized();
}

void GameWindow::Queue(platform::Input::Kind kind, std::string key, int button, int reach) {
  inputs_.push_back({kind, std::move(key), button, reach});
}

void GameWindow::TakeMessages() {
  if (messageFiber_ == nullptr) return HandleQueued();
  messagesTurn_ = true;
  SwitchToFiber(messageFiber_);
  messagesTurn_ = false;
}

void GameWindow::HandleQueued() {
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE) != FALSE) {
    if (message.message == WM_QUIT) {
      Queue(platform::Input::Kind::kClose);
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void GameWindow::FreePicture() {
  if (pictureDc_ != nullptr) {
    // A bitmap cannot be deleted while it is selected, so the former one goes back in first.
    SelectObject(pictureDc_, formerBitmap_);
    DeleteDC(pictureDc_);
  }
  if (picture_ != nullptr) DeleteObject(picture_);
  pictureDc_ = nullptr;
  picture_ = nullptr;
  pixels_ = nullptr;
  pictureSize_ = {};
}

// A failure leaves no picture and a size of zero, so the next Resized with a visible client area
// tries again.
bool GameWindow::MakePicture(platform::Size size) {
  FreePicture();
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = size.width;
  format.bmiHeader.biHeight = -size.height;  // top row first
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  picture_ = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (picture_ == nullptr) return false;
  pictureDc_ = CreateCompatibleDC(nullptr);
  if (pictureDc_ == nullptr) {
    FreePicture();
    return false;
  }
  formerBitmap_ = SelectObject(pictureDc_, picture_);
  // This memory belongs to the bitmap and goes with it; FreePicture clears the pointer for that
  // reason.
  pixels_ = static_cast<std::uint32_t*>(bits);
  pictureSize_ = size;
  return true;
}

void GameWindow::Resized() {
  const platform::Size size = ClientSize(window_);
  if (size.width <= 0 || size.height <= 0) return;  // minimised: the picture waits
  if (size != pictureSize_ && !MakePicture(size)) return;
  scaler_.Resize(size);
  Draw({{0, 0, size.width, size.height}});
}

void GameWindow::Show(const ScreenPixels& screen, const std::vector<platform::Rect>& changed) {
  // The copy lets Resized draw again without waiting for the game's next Show.
  screen_ = screen;
  if (pixels_ == nullptr) return;  // drawn whole once there is a picture
  std::vector<platform::Rect> rects;
  for (const platform::Rect& band : changed) {
    const platform::Rect r = scaler_.WindowRectOf(band);
    if (!r.Empty()) rects.push_back(r);
  }
  Draw(rects);
}

void GameWindow::Draw(const std::vector<platform::Rect>& rects) {
  if (rects.empty() || pixels_ == nullptr) return;
  GdiFlush();  // GDI is done with the picture before it is written
  const platform::Target target{pixels_, pictureSize_.width * 4, pictureSize_};
  for (const platform::Rect& r : rects) scaler_.Draw(screen_, colours_, r, target);
  // The handle is const, as meant: not what it stands for.
  const HDC dc = GetDC(window_);  // NOLINT(misc-misplaced-const)
  if (dc == nullptr) return;
  for (const platform::Rect& r : rects) {
    BitBlt(dc, r.x, r.y, r.width, r.height, pictureDc_, r.x, r.y, SRCCOPY);
  }
  ReleaseDC(window_, dc);
}

bool GameWindow::PointerInClientArea() const {
  POINT at{};
  if (GetCursorPos(&at) == FALSE || WindowFromPoint(at) != window_) return false;
  ScreenToClient(window_, &at);
  RECT client{};
  GetClientRect(window_, &client);
  return PtInRect(&client, at) != FALSE;
}

void GameWindow::SetPointerVisible(bool visible) {
  if (visible == pointerVisible_) return;
  pointerVisible_ = visible;
  // Changes the cursor at once instead of at the next mouse movement; elsewhere it may belong to
  // another window and is left alone.
  if (PointerInClientArea()) SetCursor(visible ? LoadCursorW(nullptr, IDC_ARROW) : nullptr);
}

void GameWindow::ReadPointer() {
  POINT at{};
  if (GetCursorPos(&at) == FALSE) return;
  ScreenToClient(window_, &at);
  PointerAt(at);
}

platform::PointerPixel GameWindow::Pointer() const {
  // The arrow's tip is its hot spot: the client pixel there shows the screen pixel.
  const platform::ScreenPoint pixel =
      platform::WindowToScreen(scaler_.Area(), pointer_.x, pointer_.y);
  return {pixel.x, pixel.y};
}
