#include "toolkit/platform/sdl/sdl_backend.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>
#include <vector>

#include "toolkit/platform/fatal_error.h"
#include "toolkit/platform/palette.h"
#include "toolkit/platform/pointer_arrow.h"
#include "toolkit/platform/sdl/quiet_sound.h"
#include "toolkit/platform/services.h"

namespace {

constexpr int kWindowWidth = 960;
constexpr int kWindowHeight = 720;
// The screen is shown 240 units high: a monitor of the time stretched the 200 rows
// over a 4:3 tube, each pixel 1.2 times as high as wide.
constexpr int kShownHeight = 240;

using FrameDuration = std::chrono::duration<std::int64_t, std::ratio<1, 70>>;

constexpr int kSampleRate = 44100;
constexpr std::uint16_t kAudioBufferSamples = 512;  // about 12 ms at 44100 Hz
constexpr double kToneAmplitude = 5000.0;
constexpr double kTicksPerSecond = 18.2;
constexpr int kLongestToneSeconds = 10;

// The line editor waits this long for an event at most; an event ends the wait at once,
// so a longer wait costs no response, only fewer wake-ups.
constexpr int kIdleMilliseconds = 50;

// The integral of a square wave of period 1 (+1 in the first half, -1 in the
// second) from the start of a period to `u` in [0, 1).
double SquareIntegral(double u) {
  return u < 0.5 ? u : 1.0 - u;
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
  if (audio_ != 0) SDL_CloseAudioDevice(audio_);
  if (soundStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (cursor_ != nullptr) SDL_FreeCursor(cursor_);
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_Quit();
}

bool SdlBackend::Open(std::string& error) {
  auto fail = [&error]() {
    const char* reason = SDL_GetError();
    error = std::string("cannot open a window: ") +
            (reason != nullptr && *reason != '\0' ? reason : "unknown error");
    return false;
  };
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  // A game that sits at its menu should not keep the screen saver away.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Unless the player names a video driver, only real displays are tried: a window
  // that nobody can see (the offscreen and dummy drivers) is no window at all.
  const bool chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr;
  if (!chosen) {
    const std::string drivers = DisplayDrivers();
    if (drivers.empty()) {
      error = "cannot open a window: no display driver";
      return false;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    if (chosen) return fail();
    error = std::string("cannot open a window: no display found (") + SDL_GetError() + ")";
    return false;
  }
  videoStarted_ = true;

  window_ = SDL_CreateWindow("Burger Stand", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kWindowWidth, kWindowHeight, SDL_WINDOW_RESIZABLE);
  if (window_ == nullptr) return fail();
  SDL_SetWindowMinimumSize(window_, kScreenWidth, kShownHeight);
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) return fail();
  if (SDL_RenderSetLogicalSize(renderer_, kScreenWidth, kShownHeight) != 0) return fail();
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               kScreenWidth, kScreenHeight);
  if (texture_ == nullptr) return fail();

  const Palette& palette = DefaultPalette();
  for (std::size_t i = 0; i < palette.size(); ++i) {
    colours_[i] = 0xFF000000u | (std::uint32_t{palette[i][0]} << 16) |
                  (std::uint32_t{palette[i][1]} << 8) | std::uint32_t{palette[i][2]};
  }

  SDL_ShowCursor(SDL_DISABLE);
  pointerVisible_ = false;
  UpdatePointerShape();
  SDL_StartTextInput();
  OpenSound();
  mustPresent_ = true;
  return true;
}

void SdlBackend::OpenSound() {
  // Sound is a subsystem of its own so that a machine without it still plays, silently.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  soundStarted_ = true;
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kAudioBufferSamples;
  wanted.callback = nullptr;
  SDL_AudioSpec obtained{};
  // No changes allowed: SDL converts to the device's own format and rate.
  audio_ = OpenSoundDeviceQuietly(wanted, obtained);
  if (audio_ != 0) SDL_PauseAudioDevice(audio_, 0);
}

void SdlBackend::PresentIfNeeded(const ScreenPixels& screen) {
  if (!mustPresent_ && std::memcmp(shown_.data(), screen.data(), screen.size()) == 0) return;
  shown_ = screen;
  mustPresent_ = false;
  void* pixels = nullptr;
  int pitch = 0;
  if (texture_ != nullptr && SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
    auto* rows = static_cast<std::uint8_t*>(pixels);
    for (int y = 0; y < kScreenHeight; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(rows + static_cast<std::ptrdiff_t>(y) * pitch);
      const std::uint8_t* from = shown_.data() + y * kScreenWidth;
      for (int x = 0; x < kScreenWidth; ++x) row[x] = colours_[from[x]];
    }
    SDL_UnlockTexture(texture_);
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  // The whole logical area, given exactly: the picture then lies where
  // SDL_RenderWindowToLogical says, and the pointer readings agree with it.
  const SDL_FRect whole{0.0f, 0.0f, float{kScreenWidth}, float{kShownHeight}};
  SDL_RenderCopyF(renderer_, texture_, nullptr, &whole);
  SDL_RenderPresent(renderer_);
}

void SdlBackend::DrainEvents() {
  SDL_PumpEvents();
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    HandleEvent(event);
  }
}

void SdlBackend::WaitEvents(int milliseconds) {
  const Clock::time_point until = Clock::now() + std::chrono::milliseconds(milliseconds);
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, milliseconds) != 0) {
    HandleEvent(event);
    DrainEvents();
  } else {
    // Nothing came; should the wait have ended early, the rest is slept, never spun.
    std::this_thread::sleep_until(until);
  }
}

void SdlBackend::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      throw ProgramExit{};
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          throw ProgramExit{};
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          UpdatePointerShape();
          mustPresent_ = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          mustPresent_ = true;
          break;
        default:
          break;
      }
      break;
    case SDL_RENDER_DEVICE_RESET:
      // The renderer lost its textures: make the screen's texture again.
      if (texture_ != nullptr) SDL_DestroyTexture(texture_);
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                   kScreenWidth, kScreenHeight);
      mustPresent_ = true;
      break;
    case SDL_RENDER_TARGETS_RESET:
      mustPresent_ = true;
      break;
    case SDL_KEYDOWN:
      HandleKeyDown(event.key);
      break;
    case SDL_TEXTINPUT:
      for (const char* c = event.text.text; *c != '\0'; ++c) {
        const auto code = static_cast<unsigned char>(*c);
        if (code >= 0x20 && code < 0x7F) keys_.push_back(OneKey(*c));
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      // A press is reported at the next reading even if it was let go before it,
      // so a quick tap on a touchpad still clicks.
      if (event.button.button == SDL_BUTTON_LEFT) buttonsPressedSinceRead_ |= 1u;
      if (event.button.button == SDL_BUTTON_RIGHT) buttonsPressedSinceRead_ |= 2u;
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
    keys_.push_back(ExtendedKey(static_cast<std::uint8_t>(kScanF1 + (code - SDL_SCANCODE_F1))));
    return;
  }
  for (const KeyText& k : kKeys) {
    if (k.code == code) {
      keys_.push_back(k.text);
      return;
    }
  }
  // Printable characters arrive as text input.
}

void SdlBackend::ToggleFullscreen() {
  const Uint32 flags = SDL_GetWindowFlags(window_);
  const bool full = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  UpdatePointerShape();
  mustPresent_ = true;
}

void SdlBackend::UpdatePointerShape() {
  // The size of one screen pixel in window units, from the renderer's own letterbox.
  float x0 = 0.0f;
  float y0 = 0.0f;
  float x1 = 0.0f;
  float y1 = 0.0f;
  SDL_RenderWindowToLogical(renderer_, 0, 0, &x0, &y0);
  SDL_RenderWindowToLogical(renderer_, 1000, 1000, &x1, &y1);
  if (x1 <= x0 || y1 <= y0) return;
  const float scaleX = 1000.0f / (x1 - x0);
  const float scaleY = 1000.0f / ((y1 - y0) * kScreenHeight / kShownHeight);
  if (cursor_ != nullptr && std::fabs(scaleX - pointerScaleX_) < 0.01f &&
      std::fabs(scaleY - pointerScaleY_) < 0.01f) {
    return;
  }
  const int width = std::clamp(static_cast<int>(std::lround(kArrowWidth * scaleX)), 1, 256);
  const int height = std::clamp(static_cast<int>(std::lround(kArrowHeight * scaleY)), 1, 256);
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return;
  SDL_LockSurface(surface);
  auto* rows = static_cast<std::uint8_t*>(surface->pixels);
  for (int y = 0; y < height; ++y) {
    auto* row =
        reinterpret_cast<std::uint32_t*>(rows + static_cast<std::ptrdiff_t>(y) * surface->pitch);
    const int arrowY = std::min((2 * y + 1) * kArrowHeight / (2 * height), kArrowHeight - 1);
    for (int x = 0; x < width; ++x) {
      const int arrowX = std::min((2 * x + 1) * kArrowWidth / (2 * width), kArrowWidth - 1);
      switch (ArrowPixel(arrowX, arrowY)) {
        case 'B':
          row[x] = 0xFF000000u;
          break;
        case 'W':
          row[x] = 0xFFFFFFFFu;
          break;
        default:
          row[x] = 0x00000000u;
          break;
      }
    }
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

void SdlBackend::WaitFrame(const ScreenPixels& screen) {
  PresentIfNeeded(screen);

  // Frames fall on a fixed grid from an anchor, so waits do not drift; a game more
  // than two frames behind (a long wait elsewhere) starts a new grid.
  const Clock::time_point now = Clock::now();
  if (!framesStarted_) {
    framesStarted_ = true;
    frameAnchor_ = now;
    framesSinceAnchor_ = 0;
  }
  ++framesSinceAnchor_;
  Clock::time_point deadline =
      frameAnchor_ + std::chrono::duration_cast<Clock::duration>(FrameDuration(framesSinceAnchor_));
  if (now - deadline > std::chrono::duration_cast<Clock::duration>(FrameDuration(2))) {
    frameAnchor_ = now;
    framesSinceAnchor_ = 0;
    deadline = now;
  }
  // One wake a frame: what arrived meanwhile is handled on waking, before the game
  // reads the keys and the mouse (the pointer itself moves without waiting for us).
  std::this_thread::sleep_until(deadline);
  DrainEvents();
  if (mustPresent_) PresentIfNeeded(screen);
}

// Keys and the mouse are read as of the last wait: every wait (the frame, the line
// editor's idle, a pause) handles the events that came, and the game always waits
// between two readings, so pumping the window's events again here would be work done
// twice on every pass.
std::string SdlBackend::TakeKey() {
  if (keys_.empty()) return {};
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

bool SdlBackend::KeyWaiting() {
  if (keys_.empty()) DrainEvents();
  return !keys_.empty();
}

void SdlBackend::IdleAfterEmptyPoll(const ScreenPixels& screen) {
  PresentIfNeeded(screen);
  WaitEvents(kIdleMilliseconds);
  PresentIfNeeded(screen);
}

void SdlBackend::WaitForKeyOrTimeout(const ScreenPixels& screen, double seconds) {
  PresentIfNeeded(screen);
  const Clock::time_point deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                        std::chrono::duration<double>(seconds));
  DrainEvents();
  while (keys_.empty()) {
    const Clock::time_point at = Clock::now();
    if (at >= deadline) break;
    // Rounded up, so the last wait ends at or after the deadline.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - at).count();
    WaitEvents(static_cast<int>(std::min<std::int64_t>(left, 1000)));
    PresentIfNeeded(screen);
  }
}

std::int32_t SdlBackend::TimeOfDayHundredths() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto part = std::chrono::duration_cast<std::chrono::milliseconds>(
                        now - std::chrono::system_clock::from_time_t(seconds))
                        .count();
  const std::int64_t hundredths =
      ((std::int64_t{local.tm_hour} * 60 + local.tm_min) * 60 + std::min(local.tm_sec, 59)) * 100 +
      std::clamp<std::int64_t>(part, 0, 999) / 10;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(hundredths, 0, 8639999));
}

void SdlBackend::SoundTone(int frequency, int ticks) {
  if (audio_ == 0 || frequency <= 0 || ticks <= 0) return;
  const double seconds = std::min(ticks / kTicksPerSecond, double{kLongestToneSeconds});
  const auto count = static_cast<std::size_t>(std::lround(seconds * kSampleRate));
  std::vector<std::int16_t> samples(count);
  // Each sample is the square wave's mean over the sample's span, which keeps a high
  // tone from turning into a rattle of uneven half-waves.
  const double step = static_cast<double>(frequency) / kSampleRate;
  double phase = 0.0;
  for (std::int16_t& sample : samples) {
    const double end = phase + step;
    const double whole = std::floor(end);
    const double area = SquareIntegral(end - whole) - SquareIntegral(phase);
    sample = static_cast<std::int16_t>(std::lround(kToneAmplitude * area / step));
    phase = end - whole;
  }
  SDL_QueueAudio(audio_, samples.data(),
                 static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
}

platform::MouseReading SdlBackend::ReadMouse() {
  int windowX = 0;
  int windowY = 0;
  const Uint32 state = SDL_GetMouseState(&windowX, &windowY);
  // The window pixel at the arrow's tip shows the screen pixel that its centre falls
  // in: take the mean of its two corners in the renderer's logical units.
  float leftX = 0.0f;
  float topY = 0.0f;
  float rightX = 0.0f;
  float bottomY = 0.0f;
  SDL_RenderWindowToLogical(renderer_, windowX, windowY, &leftX, &topY);
  SDL_RenderWindowToLogical(renderer_, windowX + 1, windowY + 1, &rightX, &bottomY);
  const double logicalX = (double{leftX} + rightX) / 2.0;
  const double logicalY = (double{topY} + bottomY) / 2.0;
  // A centre that falls exactly on the line between two screen pixels counts as the
  // later one, as the exact arithmetic says; the epsilon only undoes float error.
  constexpr double kTie = 1e-4;
  const int px = std::clamp(static_cast<int>(std::floor(logicalX + kTie)), 0, kScreenWidth - 1);
  const int py =
      std::clamp(static_cast<int>(std::floor(logicalY * kScreenHeight / kShownHeight + kTie)), 0,
                 kScreenHeight - 1);

  std::uint32_t buttons = buttonsPressedSinceRead_;
  buttonsPressedSinceRead_ = 0;
  if ((state & SDL_BUTTON(SDL_BUTTON_LEFT)) != 0) buttons |= 1u;
  if ((state & SDL_BUTTON(SDL_BUTTON_RIGHT)) != 0) buttons |= 2u;

  platform::MouseReading reading;
  reading.cx = static_cast<std::int16_t>(std::clamp(2 * (px + 1), 0, 639));
  reading.dx = static_cast<std::int16_t>(std::clamp(py + 1, 0, 199));
  reading.buttons = static_cast<std::int16_t>(buttons);
  return reading;
}

void SdlBackend::ShowPointer(bool visible) {
  if (visible == pointerVisible_) return;
  pointerVisible_ = visible;
  SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}
