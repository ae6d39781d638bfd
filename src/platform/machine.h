#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scaling.h"
#include "platform/screen.h"

// What a machine has, and nothing more: a monotonic clock and the time of day, a wait
// until a deadline that input may end early, the input that came (keys, button edges,
// a request to show the picture again, the player closing the game), the pointer's
// place in screen pixels, a way to show the 320 x 200 picture, a pointer to show or
// hide, and a tone. Every reading the game takes of a machine passes through this
// interface; the rules over it (frames, clicks, the pointer's registers, tones) are
// portable and live in machine_rules.h. The window, the page and the headless
// harness each implement it once.
namespace platform {

// Monotonic time in units of 1/70000 s: a frame (1/70 s), a millisecond and a
// hundredth of a second are all whole numbers of units.
using MachineTime = std::int64_t;
constexpr MachineTime kTimePerSecond = 70000;
constexpr int kFramesPerSecond = 70;  // the display's refresh
constexpr MachineTime kTimePerFrame = kTimePerSecond / kFramesPerSecond;
constexpr MachineTime kTimePerMillisecond = kTimePerSecond / 1000;
constexpr MachineTime kTimePerHundredth = kTimePerSecond / 100;
// A deadline that never comes (a thousand years from the machine's start): a wait
// that only input ends.
constexpr MachineTime kNever = kTimePerSecond * 60 * 60 * 24 * 365 * 1000;
// The time of day runs from 0 to kHundredthsPerDay - 1 hundredths of a second.
constexpr std::int32_t kHundredthsPerDay = 24 * 60 * 60 * 100;
constexpr double kSecondsPerDay = kHundredthsPerDay / 100.0;

// A screen pixel; -1 is the column or row just off the top left, where the harness's
// pointer can stand.
struct PointerPixel {
  int x = 0;
  int y = 0;
};

// Mouse button bits, as the mouse driver reports them.
constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;

struct Input {
  enum class Kind {
    kKey,         // `key`: the pending-key text (two characters for an extended key)
    kButtonDown,  // `button` went down
    kButtonUp,    // `button` went up
    kShowAgain,   // the picture was lost (uncovered, resized): show it again
    kClose,       // the player closed the game's window or page
    kAway,        // the game went out of sight (the page hidden, the window minimized)
    kBack,        // and came back into sight
  };
  Kind kind = Kind::kKey;
  std::string key;
  int button = 0;
  // kButtonDown: how far the finger that pressed reaches, in screen columns (about
  // 2.5 mm on the glass); 0 for a mouse, whose press lands at the pointer's tip.
  int reach = 0;
};

// What may end a wait before its deadline.
enum class WaitFor {
  kDeadline,  // nothing: a frame
  kKey,       // a pause, which a key ends: input may end the wait, the caller looks for the key
  // The line editor's idle, a wait that only input ends (its deadline is kNever). A
  // machine that polls instead (the harness, one poll a millisecond) returns at the
  // poll that would first find input, or earlier.
  kAnything,
  // The screen loop with nothing to do: the next input ends it, and nothing else (a
  // pointer that only moves is no input); it returns the time the input came. Input
  // already collected came by the end of the machine's last wait: the wait then
  // returns at once with that time. A machine that knows when its next input comes
  // (the harness) does not wait for it: it returns a frame after it, when a pass at
  // every frame would have read it.
  kNextInput,
  // The open store when nothing it shows can change before `deadline`, a frame of the
  // grid: a wait for that frame and the frames before it (`deadline` less whole
  // frames) that come after the wait begins, which input ends at the first of them
  // whose pass would have read it (StillFrameOfInput; input already collected: the
  // first of them), as a pass at every frame would have. A machine may end it at any
  // of its frames, and one that cannot tell input coming while it sleeps ends it at
  // the first: the game then waits again for the frames left.
  kStillFrames,
};

// The first frame of a wait for frames until `last` (kStillFrames) after `at`; `last`
// once `at` has reached it.
constexpr MachineTime StillFrameAfter(MachineTime last, MachineTime at) {
  return at >= last ? last : last - (last - at - 1) / kTimePerFrame * kTimePerFrame;
}

// The last frame of a wait for frames until `last` that had come by `ended`.
constexpr MachineTime StillFrameReached(MachineTime last, MachineTime ended) {
  return ended >= last ? last : StillFrameAfter(last, ended) - kTimePerFrame;
}

// How late a machine wakes after the deadlines it sleeps to, for StillFrameOfInput.
class WakeLateness {
 public:
  // A wait that began at `began` for `deadline` ended at `ended`. One asked for after
  // its deadline, or ended before it, says nothing of how late the machine wakes.
  void Ended(MachineTime began, MachineTime deadline, MachineTime ended) {
    if (began < deadline && ended >= deadline) {
      late_ = ended - deadline < kTimePerFrame ? ended - deadline : kTimePerFrame - 1;
    }
  }
  MachineTime Late() const { return late_; }

 private:
  MachineTime late_ = 0;
};

// The frame at which input ends a wait for frames until `last` that began at `began`:
// the first of its frames whose pass, at every frame, would have read the input. A
// pass reads as late after its frame as the machine ends its waits (`lateness`), and
// the machine sees input as late after it came: input seen at `seen`, no later than
// twice that past a frame, is that frame's. It may have passed by then.
constexpr MachineTime StillFrameOfInput(MachineTime last, MachineTime began, MachineTime seen,
                                        MachineTime lateness) {
  const MachineTime read = seen - 2 * lateness - 1;
  return StillFrameAfter(last, read > began ? read : began);
}

class Machine {
 public:
  virtual ~Machine() = default;

  virtual MachineTime Now() = 0;
  // Time of day in hundredths of a second since midnight (0..kHundredthsPerDay - 1).
  virtual std::int32_t TimeOfDayHundredths() = 0;
  // Returns at `deadline` (at once when it has passed), or earlier as `what` allows,
  // with the time it returned at.
  virtual MachineTime WaitUntil(MachineTime deadline, WaitFor what) = 0;
  // The next input that came, oldest first; false when none is left. Takes only what
  // the waits have collected: it does not wait.
  virtual bool NextInput(Input& input) = 0;
  // Where the pointer is, in screen pixels.
  virtual PointerPixel Pointer() = 0;

  // Whether the machine shows pictures at all (the harness does not).
  virtual bool HasDisplay() const = 0;
  // Shows `screen`, of which the rectangles `changed` differ from the last showing
  // (all of it once the picture was lost); a machine that lost more of its own
  // picture meanwhile (a new size) shows it all.
  virtual void Show(const ScreenPixels& screen, const std::vector<Rect>& changed) = 0;
  virtual void SetPointerVisible(bool visible) = 0;
  // Sound `frequency` Hz for `seconds` after any tone already sounding; returns at once.
  virtual void PlayTone(int frequency, double seconds) = 0;
};

}  // namespace platform
