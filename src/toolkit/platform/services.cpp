/*
 * Forwards the game's key, clock, sound and waiting calls to whichever backend is current, handing
 * the shared screen to the waits so they can show it.
 */
#include "toolkit/platform/services.h"

#include "toolkit/platform/backend.h"
#include "toolkit/platform/fatal_error.h"
#include "toolkit/platform/screen.h"

std::string ExtendedKey(std::uint8_t scanCode) {
  // The zero byte counts as a character: scan code 72 gives two bytes, 0 then 72.
  return std::string(1, '\0') + static_cast<char>(scanCode);
}

void EnterGraphicsMode() {
  ClearScreen();
}

void WaitRetrace() {
  platform::CurrentBackend().WaitFrame(TheScreen());
}

std::string PendingKey() {
  return platform::CurrentBackend().TakeKey();
}

std::string PollKeyIdle() {
  auto& backend = platform::CurrentBackend();
  std::string key = backend.TakeKey();
  // A key arriving during this idle is left for the next call.
  if (key.empty()) backend.IdleAfterEmptyPoll(TheScreen());
  return key;
}

float ClockSeconds() {
  const std::int32_t hundredths = platform::CurrentBackend().TimeOfDayHundredths();
  return static_cast<float>(static_cast<double>(hundredths) / 100.0);
}

void Tone(int frequency, int ticks) {
  platform::CurrentBackend().SoundTone(frequency, ticks);
}

void Pause(std::int32_t seconds) {
  auto& backend = platform::CurrentBackend();
  if (seconds <= 0 || backend.KeyWaiting()) return;
  backend.WaitForKeyOrTimeout(TheScreen(), static_cast<double>(seconds));
}

void ExitProgram() {
  // Unwinds to main, which catches it and ends with status 0.
  throw ProgramExit{};
}
