#pragma once

#include <cstdint>
#include <string>

#include "toolkit/platform/screen.h"

// What needs a machine: show the screen, deliver keys and mouse readings, wait for
// the next frame, tell the time of day, sound a tone, wait with a timeout. The game
// is linked with one backend (the SDL window or the headless harness) and reaches it
// only through the services of services.h and the mouse gateway.
namespace platform {

struct MouseReading {
  std::int16_t cx = 0;       // 0..639, two units per screen pixel
  std::int16_t dx = 0;       // 0..199
  std::int16_t buttons = 0;  // bit 0 left, bit 1 right
};

class Backend {
 public:
  virtual ~Backend() = default;

  // Return once per displayed frame, 70 times a second, showing the screen.
  virtual void WaitFrame(const ScreenPixels& screen) = 0;
  // Remove and return the pending key text ("" when none) without waiting.
  virtual std::string TakeKey() = 0;
  // Whether a key is queued; the key stays queued.
  virtual bool KeyWaiting() = 0;
  // A keyboard poll outside a frame wait found no key (the line editor's loop):
  // let a little time pass without spinning, keeping the screen shown.
  virtual void IdleAfterEmptyPoll(const ScreenPixels& screen) = 0;
  // Wait until `seconds` have passed or a key is queued, whichever comes first,
  // keeping the screen shown; the key stays queued.
  virtual void WaitForKeyOrTimeout(const ScreenPixels& screen, double seconds) = 0;
  // Time of day in hundredths of a second since midnight (0..8639999).
  virtual std::int32_t TimeOfDayHundredths() = 0;
  // Sound `frequency` Hz for `ticks` ticks of 1/18.2 s after any tone already
  // sounding; returns at once.
  virtual void SoundTone(int frequency, int ticks) = 0;
  virtual MouseReading ReadMouse() = 0;
  virtual void ShowPointer(bool visible) = 0;
};

// The backend the game runs on; set once by the entry point before start-up.
void SetBackend(Backend* backend);
Backend& CurrentBackend();

}  // namespace platform
