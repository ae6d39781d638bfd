/*
 * Free functions that pass the game's waits, keys, clock readings and tones on to the object
 * platform::Rules() gives, handing it the screen with each wait.
 */
#include "platform/services.h"

#include "platform/fatal_error.h"
#include "platform/machine_rules.h"
#include "platform/screen.h"

std::string ExtendedKey(std::uint8_t scanCode) {
  // Built from a count and a character, because a "\0" literal would convert to an empty string
  // and lose the leading code 0.
  return std::string(1, '\0') + static_cast<char>(scanCode);
}

void EnterGraphicsMode() {
  ClearScreen();
}

void WaitRetrace() {
  platform::Rules().WaitFrame(TheScreen());
}

bool WaitRetraceThenInput() {
  return platform::Rules().WaitFrameThenInput(TheScreen());
}

void WaitRetraceStill(std::int32_t hundredths) {
  platform::Rules().WaitStillFrames(TheScreen(), hundredths);
}

std::string PendingKey() {
  return platform::Rules().TakeKey();
}

std::string PollKeyIdle() {
  auto& rules = platform::Rules();
  std::string key = rules.TakeKey();
  if (key.empty()) rules.IdleAfterEmptyPoll(TheScreen());
  return key;
}

float ClockSeconds() {
  return ClockSecondsAt(platform::Rules().TimeOfDayHundredths());
}

float ClockSecondsAt(std::int32_t hundredths) {
  return static_cast<float>(static_cast<double>(hundredths) / 100.0);
}

std::int32_t LastClockHundredths() {
  return platform::Rules().LastTimeOfDay();
}

void Tone(int frequency, int ticks) {
  platform::Rules().SoundTone(frequency, ticks);
}

void Pause(std::int32_t seconds) {
  auto& rules = platform::Rules();
  if (seconds <= 0 || rules.KeyWaiting()) return;
  // Lives until the wait below is over, so its destructor ends the unread spell even when an
  // exception leaves the wait.
  const MouseUnread unread;
  rules.WaitForKeyOrTimeout(TheScreen(), static_cast<double>(seconds));
}

void ExitProgram() {
  throw ProgramExit{};
}

// The class declares rules_ before pressedAtStart_, so the reference is bound before
// BeginMouseUnread is called through it.
MouseUnread::MouseUnread()
    : rules_(platform::Rules()), pressedAtStart_(rules_.BeginMouseUnread()) {}

MouseUnread::~MouseUnread() {
  rules_.EndMouseUnread(pressedAtStart_);
}
