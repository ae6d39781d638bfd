#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "platform/frame_grid.h"
#include "platform/machine.h"
#include "platform/pointer_mapping.h"
#include "platform/present_if_changed.h"
#include "platform/press_rule.h"
#include "platform/screen.h"
#include "platform/time_away.h"

// The rules between the game and whatever machine it runs on, written once: the
// frame grid, showing only a changed screen, keys in the order they came, the press
// rule, the pointer's registers, the tone's length, and a game that stands still
// while it is out of sight. The services of services.h
// and the mouse gateway reach the machine only through here.
namespace platform {

class MachineRules {
 public:
  explicit MachineRules(Machine& machine) : machine_(machine) {}

  // Shows the screen and returns at the next frame of the 70 Hz grid.
  void WaitFrame(const ScreenPixels& screen);
  // The frame of a pass that can change nothing but the time: as WaitFrame; then, when
  // no input came meanwhile and no key is queued, the machine sleeps until the next
  // input and the wait ends at the first frame of the grid whose pass would have read
  // it, as if the game had passed every frame between. True when the game slept so:
  // the pass reads the mouse again at that frame. False when input came by the end of
  // the frame: the machine returns at once and the next pass reads it at this frame.
  bool WaitFrameThenInput(const ScreenPixels& screen);
  // The frame of a pass of the open store when nothing it shows or does can change
  // in the `hundredths` hundredths of the time of day from the clock's last reading
  // on (its own hundredth first): as WaitFrame, and the frames of the grid that all
  // come before the first hundredth that can change something pass in the same wait,
  // which input ends at the first frame that would have read it (with a key queued,
  // only the next frame). The game is then where passes at each of those frames would
  // have left it.
  void WaitStillFrames(const ScreenPixels& screen, std::int32_t hundredths);
  // Removes and returns the pending key text ("" when none) without waiting.
  std::string TakeKey();
  // Whether a key is queued; the key stays queued.
  bool KeyWaiting();
  // A keyboard poll outside a frame wait found no key (the line editor's loop): waits,
  // keeping the screen shown, until input comes (on a machine that polls, until its
  // next poll).
  void IdleAfterEmptyPoll(const ScreenPixels& screen);
  // Waits until `seconds` have passed or a key is queued, whichever comes first,
  // keeping the screen shown; the key stays queued.
  void WaitForKeyOrTimeout(const ScreenPixels& screen, double seconds);
  std::int32_t TimeOfDayHundredths();
  // What the last TimeOfDayHundredths gave (0 before any), without reading the clock.
  std::int32_t LastTimeOfDay() const { return timeOfDay_; }
  // Sounds `frequency` Hz for `ticks` ticks of the PC's timer; returns at once.
  void SoundTone(int frequency, int ticks);
  // The mouse service's reading: the pointer's registers and the buttons by the
  // press rule.
  MouseReading ReadMouse();
  void ShowPointer(bool visible);

  // A spell in which the game does not read the mouse begins and ends (see
  // MouseUnread in services.h).
  int BeginMouseUnread() const { return presses_.BeginSpell(); }
  void EndMouseUnread(int pressedAtStart) { presses_.EndSpell(pressedAtStart); }

 private:
  // Takes the input that came from the machine: keys into the queue, button edges to
  // the press rule; while the game is out of sight, waits until it is back. Throws
  // ProgramExit when the player closed the game.
  void TakeInput();
  // Takes what the machine has collected; false when nothing had come.
  bool TakeQueuedInput();
  // The machine's clocks as the game has them, every spell out of sight taken off.
  MachineTime Now();
  MachineTime WaitUntil(MachineTime deadline, WaitFor what);
  // Shows the screen where the machine shows pictures at all.
  void Present(const ScreenPixels& screen) {
    if (&screen == &TheScreen()) {
      presenter_.PresentTheScreen(machine_);
    } else {
      presenter_.Present(machine_, screen);
    }
  }
  // WaitFrame, returning the time the wait ended.
  MachineTime ShowAndWaitFrame(const ScreenPixels& screen);

  Machine& machine_;
  FrameGrid grid_;
  ScreenPresenter presenter_;
  PressRule presses_;
  std::deque<std::string> keys_;
  TimeAway away_;
  int pressReach_ = 0;  // the reach of the last left press taken
  MachineTime lastWaitEnded_ = 0;
  std::int32_t timeOfDay_ = 0;          // the last reading of the time of day
  MachineTime timeOfDayReadAfter_ = 0;  // when the wait before that reading ended
};

// The machine the game runs on; set by the entry wrapper before start-up, nullptr
// when the game has ended.
void SetMachine(Machine* machine);
// The rules over the current machine; stops with a message when there is none.
MachineRules& Rules();

}  // namespace platform
