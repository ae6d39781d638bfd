#pragma once

#include <cstdint>
#include <string>

namespace platform {
class MachineRules;
}

// The display, keyboard, clock and speaker services that the game uses, over the
// current backend.

// Extended keys arrive as two characters: code 0, then the scan code.
constexpr char kKeyEsc = 27;
constexpr char kKeyEnter = 13;
constexpr char kKeyTab = 9;
constexpr char kKeyBackspace = 8;
constexpr std::uint8_t kScanLeft = 75;
constexpr std::uint8_t kScanRight = 77;
constexpr std::uint8_t kScanUp = 72;
constexpr std::uint8_t kScanDown = 80;
constexpr std::uint8_t kScanHome = 71;
constexpr std::uint8_t kScanEnd = 79;
constexpr std::uint8_t kScanPageUp = 73;
constexpr std::uint8_t kScanPageDown = 81;
constexpr std::uint8_t kScanInsert = 82;
constexpr std::uint8_t kScanDelete = 83;
constexpr std::uint8_t kScanF1 = 59;  // F1..F10 are 59..68
constexpr std::uint8_t kScanF11 = 133;
constexpr std::uint8_t kScanF12 = 134;

// The two-character text of an extended key.
std::string ExtendedKey(std::uint8_t scanCode);

void EnterGraphicsMode();
void WaitRetrace();
// The screen loop's wait in a pass that can change nothing but the time (the store
// closed, no button held): the next retrace, and when no input came by then, the
// retrace at which a pass would have read the next input. Nothing on the screen reads
// the time meanwhile, so the passes that would have run would have changed nothing.
// True when the game slept until input: it is there to be read at this retrace.
bool WaitRetraceThenInput();
// The open store's wait in a pass after which the passes change nothing, input aside,
// for `hundredths` hundredths of the time of day from the clock's last reading on (its
// own hundredth first): the next retrace, and the retraces that all come before a
// change in the same wait, which input ends at the retrace whose pass reads it.
void WaitRetraceStill(std::int32_t hundredths);
std::string PendingKey();
// The line editor's poll: PendingKey, and when it finds nothing, a short idle.
std::string PollKeyIdle();
float ClockSeconds();
// The time of day that ClockSeconds gives at `hundredths` after midnight.
float ClockSecondsAt(std::int32_t hundredths);
// The hundredths after midnight of the clock's last reading, without reading it.
std::int32_t LastClockHundredths();
void Tone(int frequency, int ticks);
// Waits `seconds`, or until a key is pressed; the key stays queued. The mouse is not
// read meanwhile.
void Pause(std::int32_t seconds);
[[noreturn]] void ExitProgram();

// While one lives the game does not read the mouse (a pause, the title card, the line
// editor): a press and release that both fall within it are not seen.
class MouseUnread {
 public:
  MouseUnread();
  ~MouseUnread();
  MouseUnread(const MouseUnread&) = delete;
  MouseUnread& operator=(const MouseUnread&) = delete;

 private:
  platform::MachineRules& rules_;
  int pressedAtStart_;
};
