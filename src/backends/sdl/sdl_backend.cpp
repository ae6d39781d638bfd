#include "backends/sdl/sdl_backend.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>
#include <vector>

#include "backends/sdl/desktop_identity.h"
#include "platform/finger_reach.h"
#include "platform/pointer_arrow.h"
#include "platform/services.h"
#include "platform/square_wave.h"

namespace {

// The window when the desktop's size is unknown.
constexpr platform::Size kFallbackWindow{960, 720};

using Clock = std::chrono::steady_clock;
// The machines' time unit, 1/70000 s, as a duration of the clock.
using MachineUnit =
    std::chrono::duration<platform::MachineTime, std::ratio<1, platform::kTimePerSecond>>;

Clock::time_point ClockAt(platform::MachineTime time) {
  return Clock::time_point(std::chrono::duration_cast<Clock::duration>(MachineUnit(time)));
}

std::string OneKey(char code) {
  return std::string(1, code);
}

// The video drivers that show a window to somebody, in SDL's order of preference, as
// a list for SDL_HINT_VIDEODRIVER. Wayland is left out when there is no sign of a
// Wayland session, so that its client library does not complain on the terminal.
std::string DisplayDrivers() {
  const bool wayland =
      std::getenv("WAYLAND_DISPLAY") != nullptr || std::getenv("XDG_RUNTIME_DIR") != nullptr;
  std::string list;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string name = SDL_GetVideoDriver(i);
    if (name == "offscreen" || name == "dummy" || name == "evdev") continue;
    if (name == "wayland" && !wayland) continue;
    if (!list.empty()) list += ',';
    list += name;
  }
  return list;
}

}  // namespace

SdlBackend::~SdlBackend() {
  tones_.reset();
  if (cursor_ != nullptr) SDL_FreeCursor(cursor_);
  view_.reset();
  frame_.reset();
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_Quit();
}

Status SdlBackend::Open() {
  auto fail = []() {
    const char* reason = SDL_GetError();
    return Failure{std::string("cannot open a window: ") +
                   (reason != nullptr && *reason != '\0' ? reason : "unknown error")};
  };
  // A game that sits at its menu should not keep the screen saver away.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // A signal (the system's at a shutdown or a log-out, a kill, Ctrl+C in a terminal)
  // stops the program as a kill does, not as the player's close would: SDL would turn
  // it into a quit, the game would end for good, and --continue would refuse the
  // recording as a finished game. Its lines are written as they come.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Unless the player names a video driver, only real displays are tried: a window
  // that nobody can see (the offscreen and dummy drivers) is no window at all.
  const bool chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr;
  if (!chosen) {
    const std::string drivers = DisplayDrivers();
    if (drivers.empty()) return Failure{"cannot open a window: no display driver"};
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  }
  NameWindowClass();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    if (chosen) return fail();
    return Failure{std::string("cannot open a window: no display found (") + SDL_GetError() + ")"};
  }
  videoStarted_ = true;

  PreferPlainWindowSurface();
  const platform::Size size = DefaultWindow();
  window_ = SDL_CreateWindow("Burger Stand", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             size.width, size.height, SDL_WINDOW_RESIZABLE);
  if (window_ == nullptr) return fail();
  SetWindowIcon(window_);
  SDL_SetWindowMinimumSize(window_, platform::kShownWidth, platform::kShownHeight);
  frame_ = std::make_unique<WindowFrame>(window_);
  frame_->Fit();
  view_ = std::make_unique<WindowView>(window_);
  frameSleep_ = std::make_unique<FrameSleep>(window_);

  SDL_ShowCursor(SDL_DISABLE);
  pointerVisible_ = false;
  UpdatePointerShape();
  SDL_StartTextInput();
  return {};
}

platform::Size SdlBackend::DefaultWindow() {
  SDL_Rect desktop{};
  if (SDL_GetDisplayUsableBounds(0, &desktop) != 0 || desktop.w <= 0 || desktop.h <= 0) {
    return kFallbackWindow;
  }
  return platform::DefaultWindowSize({desktop.w, desktop.h});
}

void SdlBackend::PreferPlainWindowSurface() {
  // On X11 the window surface can be a shared-memory image of the window itself, which
  // needs no GL: where GL is a software renderer, redrawing the whole window through it
  // for a changed pixel costs milliseconds, and loading it a hundred megabytes. Other
  // drivers have no such surface and keep SDL's own choice.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && std::strcmp(driver, "x11") == 0 &&
      SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION) == nullptr) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
}

void SdlBackend::Show(const ScreenPixels& screen, const std::vector<platform::Rect>& changed) {
  if (view_->Show(screen, changed)) frameSleep_->Talked();
}

bool SdlBackend::HandleEvents(bool pump) {
  if (pump) SDL_PumpEvents();
  SDL_Event event;
  bool found = false;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    found = true;
    HandleEvent(event);
  }
  return found;
}

void SdlBackend::DrainEvents() {
  frameSleep_->Pumped(HandleEvents(true));
}

void SdlBackend::Queue(platform::Input::Kind kind, std::string key, int button, int reach) {
  inputs_.push_back({kind, std::move(key), button, reach});
}

int SdlBackend::FingerReach() {
  float dotsPerInch = 0;
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), nullptr, &dotsPerInch, nullptr) != 0) {
    dotsPerInch = 0;
  }
  float across = 0, down = 0;
  view_->PixelSize(across, down);
  return platform::FingerReach(dotsPerInch, across);
}

void SdlBackend::WaitEvents(int milliseconds) {
  const Clock::time_point until = Clock::now() + std::chrono::milliseconds(milliseconds);
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, milliseconds) != 0) {
    HandleEvent(event);
    DrainEvents();
  } else if (milliseconds >= 0) {
    // Nothing came; should the wait have ended early, the rest is slept, never spun.
    std::this_thread::sleep_until(until);
  }
}

int SdlBackend::EventWaitMilliseconds(platform::MachineTime deadline) {
  const platform::MachineTime now = Now();
  if (deadline >= platform::kNever) return -1;  // no timeout: only an event ends it
  // Rounded up, so the last wait ends at or after the deadline.
  const platform::MachineTime milliseconds =
      (std::max<platform::MachineTime>(deadline - now, 0) + platform::kTimePerMillisecond - 1) /
      platform::kTimePerMillisecond;
  return static_cast<int>(std::min<platform::MachineTime>(milliseconds, INT32_MAX));
}

void SdlBackend::HandleEvent(const SDL_Event& event) {
  using Kind = platform::Input::Kind;
  switch (event.type) {
    case SDL_QUIT:
      Queue(Kind::kClose);
      break;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(event.window);
      break;
    case SDL_KEYDOWN:
      HandleKeyDown(event.key);
      break;
    case SDL_TEXTINPUT:
      for (const char* c = event.text.text; *c != '\0'; ++c) {
        const auto code = static_cast<unsigned char>(*c);
        if (code >= 0x20 && code < 0x7F) Queue(Kind::kKey, OneKey(*c));
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int button = event.button.button == SDL_BUTTON_LEFT    ? platform::kLeftButton
                         : event.button.button == SDL_BUTTON_RIGHT ? platform::kRightButton
                                                                   : 0;
      if (button != 0) {
        // SDL makes a touch screen's finger a mouse of its own: its press reaches.
        const bool finger = event.button.which == SDL_TOUCH_MOUSEID;
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        Queue(down ? Kind::kButtonDown : Kind::kButtonUp, {}, button,
              down && finger ? FingerReach() : 0);
      }
      break;
    }
    default:
      break;
  }
}

void SdlBackend::HandleWindowEvent(const SDL_WindowEvent& window) {
  frame_->FrameMayBeKnown();
  switch (window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      Queue(platform::Input::Kind::kClose);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
      view_->Invalidate();
      UpdatePointerShape();
      Queue(platform::Input::Kind::kShowAgain);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      Queue(platform::Input::Kind::kAway);
      break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      // Out of a minimized window, whichever way it comes back.
      Queue(platform::Input::Kind::kBack);
      [[fallthrough]];
    case SDL_WINDOWEVENT_EXPOSED:
      view_->Invalidate();
      Queue(platform::Input::Kind::kShowAgain);
      break;
    default:
      break;
  }
}

void SdlBackend::HandleKeyDown(const SDL_KeyboardEvent& key) {
  struct KeyText {
    SDL_Scancode code;
    std::string text;
  };
  static const std::array<KeyText, 20> kKeys = {{
      {SDL_SCANCODE_ESCAPE, OneKey(kKeyEsc)},
      {SDL_SCANCODE_TAB, OneKey(kKeyTab)},
      {SDL_SCANCODE_BACKSPACE, OneKey(kKeyBackspace)},
      {SDL_SCANCODE_LEFT, ExtendedKey(kScanLeft)},
      {SDL_SCANCODE_RIGHT, ExtendedKey(kScanRight)},
      {SDL_SCANCODE_UP, ExtendedKey(kScanUp)},
      {SDL_SCANCODE_DOWN, ExtendedKey(kScanDown)},
      {SDL_SCANCODE_HOME, ExtendedKey(kScanHome)},
      {SDL_SCANCODE_END, ExtendedKey(kScanEnd)},
      {SDL_SCANCODE_PAGEUP, ExtendedKey(kScanPageUp)},
      {SDL_SCANCODE_PAGEDOWN, ExtendedKey(kScanPageDown)},
      {SDL_SCANCODE_INSERT, ExtendedKey(kScanInsert)},
      {SDL_SCANCODE_DELETE, ExtendedKey(kScanDelete)},
      {SDL_SCANCODE_F11, ExtendedKey(kScanF11)},
      {SDL_SCANCODE_F12, ExtendedKey(kScanF12)},
      {SDL_SCANCODE_KP_ENTER, OneKey(kKeyEnter)},
      {SDL_SCANCODE_RETURN, OneKey(kKeyEnter)},
      {SDL_SCANCODE_RETURN2, OneKey(kKeyEnter)},
      {SDL_SCANCODE_KP_TAB, OneKey(kKeyTab)},
      {SDL_SCANCODE_KP_BACKSPACE, OneKey(kKeyBackspace)},
  }};
  const SDL_Scancode code = key.keysym.scancode;
  const bool enter = code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER;
  if (enter && (key.keysym.mod & KMOD_ALT) != 0) {
    if (key.repeat == 0) ToggleFullscreen();
    return;  // Alt+Enter belongs to the window, not to the game
  }
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F10) {
    Queue(platform::Input::Kind::kKey,
          ExtendedKey(static_cast<std::uint8_t>(kScanF1 + (code - SDL_SCANCODE_F1))));
    return;
  }
  for (const KeyText& k : kKeys) {
    if (k.code == code) {
      Queue(platform::Input::Kind::kKey, k.text);
      return;
    }
  }
  // Printable characters arrive as text input.
}

void SdlBackend::ToggleFullscreen() {
  frame_->ToggleFullscreen();
  view_->Invalidate();
  UpdatePointerShape();
  Queue(platform::Input::Kind::kShowAgain);
}

void SdlBackend::UpdatePointerShape() {
  // The size of one screen pixel in window units.
  float scaleX = 0.0f;
  float scaleY = 0.0f;
  view_->PixelSize(scaleX, scaleY);
  if (scaleX <= 0.0f || scaleY <= 0.0f) return;
  if (cursor_ != nullptr && std::fabs(scaleX - pointerScaleX_) < 0.01f &&
      std::fabs(scaleY - pointerScaleY_) < 0.01f) {
    return;
  }
  const ScaledArrow arrow = ScaleArrow(scaleX, scaleY, 256);
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, arrow.width, arrow.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return;
  SDL_LockSurface(surface);
  auto* rows = static_cast<std::uint8_t*>(surface->pixels);
  for (int y = 0; y < arrow.height; ++y) {
    std::memcpy(rows + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                arrow.pixels.data() + static_cast<std::ptrdiff_t>(y) * arrow.width,
                static_cast<std::size_t>(arrow.width) * sizeof(std::uint32_t));
  }
  SDL_UnlockSurface(surface);
  SDL_Cursor* cursor = SDL_CreateColorCursor(surface, 0, 0);
  SDL_FreeSurface(surface);
  if (cursor == nullptr) return;  // keep the arrow we have
  SDL_SetCursor(cursor);
  if (cursor_ != nullptr) SDL_FreeCursor(cursor_);
  cursor_ = cursor;
  pointerScaleX_ = scaleX;
  pointerScaleY_ = scaleY;
}

platform::MachineTime SdlBackend::Now() {
  return std::chrono::duration_cast<MachineUnit>(Clock::now().time_since_epoch()).count();
}

// The window's events are taken on every wait, and only then: the game always waits
// between two readings, so pumping them again at a reading would be work done twice.
platform::MachineTime SdlBackend::WaitUntil(platform::MachineTime deadline,
                                            platform::WaitFor what) {
  // Input collected by the last wait came by its end.
  if (what == platform::WaitFor::kNextInput && !inputs_.empty()) return lastWaitEnded_;
  if (what == platform::WaitFor::kDeadline) return lastWaitEnded_ = WaitFrame(deadline);
  if (what == platform::WaitFor::kStillFrames) return lastWaitEnded_ = WaitStillFrames(deadline);
  // Input or the deadline ends the wait. The window's other events (the pointer's
  // moves) are handled and the wait goes on, so a game that waits does not wake for
  // a pointer crossing its window.
  DrainEvents();
  while (inputs_.empty() && Now() < deadline) {
    WaitEvents(EventWaitMilliseconds(deadline));
  }
  return lastWaitEnded_ = Now();
}

// One wake a frame: what arrived meanwhile is taken on waking (the pointer itself
// moves without waiting for us), without a pump when nothing can have come.
platform::MachineTime SdlBackend::WaitFrame(platform::MachineTime deadline) {
  const platform::MachineTime began = Now();
  TakeEventsOnWaking(frameSleep_->SleepUntil(ClockAt(deadline)));
  return WaitEnded(began, deadline);
}

// One wake for the frames, where the sleep can tell that something came: the window's
// other events (the pointer's moves) are handled and the wait goes on; input ends it at
// the frame whose pass would have read it.
platform::MachineTime SdlBackend::WaitStillFrames(platform::MachineTime last) {
  const platform::MachineTime began = Now();
  while (inputs_.empty() && frameSleep_->Watches()) {
    if (!frameSleep_->SleepUntilSomething(ClockAt(last))) {
      TakeEventsOnWaking(frameSleep_->PumpDueAnyway());
      return WaitEnded(began, last);
    }
    DrainEvents();
  }
  return WaitFrame(platform::StillFrameOfInput(last, began, Now(), lateness_.Late()));
}

platform::MachineTime SdlBackend::WaitEnded(platform::MachineTime began,
                                            platform::MachineTime deadline) {
  const platform::MachineTime ended = Now();
  lateness_.Ended(began, deadline, ended);
  return ended;
}

void SdlBackend::TakeEventsOnWaking(bool pumpDue) {
  if (pumpDue) {
    DrainEvents();
  } else if (HandleEvents(false)) {
    frameSleep_->Talked();  // events came by another way: look again at the next wake
  }
}

bool SdlBackend::NextInput(platform::Input& input) {
  if (inputs_.empty()) return false;
  input = std::move(inputs_.front());
  inputs_.pop_front();
  return true;
}

std::int32_t SdlBackend::TimeOfDayHundredths() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // The local time of a second is looked up once: the open store reads the clock at
  // every frame.
  if (seconds != secondRead_) {
    std::tm local{};
    localtime_r(&seconds, &local);
    secondRead_ = seconds;
    secondOfDay_ =
        (std::int64_t{local.tm_hour} * 60 + local.tm_min) * 60 + std::min(local.tm_sec, 59);
  }
  const auto part = std::chrono::duration_cast<std::chrono::milliseconds>(
                        now - std::chrono::system_clock::from_time_t(seconds))
                        .count();
  const std::int64_t hundredths = secondOfDay_ * 100 + std::clamp<std::int64_t>(part, 0, 999) / 10;
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(hundredths, 0, platform::kHundredthsPerDay - 1));
}

void SdlBackend::PlayTone(int frequency, double seconds) {
  std::vector<std::int16_t> samples = platform::ToneSamples(frequency, seconds);
  if (samples.empty()) return;
  tones_->Play(std::move(samples));
}

platform::PointerPixel SdlBackend::Pointer() {
  int windowX = 0;
  int windowY = 0;
  SDL_GetMouseState(&windowX, &windowY);
  // The window pixel at the arrow's tip shows the screen pixel that its centre falls in.
  const platform::ScreenPoint at = view_->ScreenPixelAt(windowX, windowY);
  return {at.x, at.y};
}

void SdlBackend::SetPointerVisible(bool visible) {
  if (visible == pointerVisible_) return;
  pointerVisible_ = visible;
  SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
  frameSleep_->Talked();
}
