#pragma once

#include <cstdint>
#include <vector>

#include "platform/hand_over.h"
#include "platform/machine.h"

// A live machine (the window, the page) taking over a game brought back from its
// recording: from the hand-over on, its monotonic clock reads on from the recording's
// last time and its time of day on from the recording's time of day, so the time
// between the recording's end and the hand-over is taken off both, as for a game out
// of sight. The pointer is shown or hidden as the game last asked. A game that had
// gone out of sight (a page hidden before the browser took it away) is told first
// that it is back, in sight of the player now. The rest passes through as it is.
namespace platform {

class ResumedMachine : public Machine {
 public:
  explicit ResumedMachine(Machine& live) : live_(live) {}

  // The game goes on from `where` now.
  void GoOnFrom(const HandOver& where);

  MachineTime Now() override { return Game(live_.Now()); }
  std::int32_t TimeOfDayHundredths() override;
  MachineTime WaitUntil(MachineTime deadline, WaitFor what) override;
  bool NextInput(Input& input) override;
  PointerPixel Pointer() override { return live_.Pointer(); }
  bool HasDisplay() const override { return live_.HasDisplay(); }
  void Show(const ScreenPixels& screen, const std::vector<Rect>& changed) override {
    live_.Show(screen, changed);
  }
  void SetPointerVisible(bool visible) override { live_.SetPointerVisible(visible); }
  void PlayTone(int frequency, double seconds) override { live_.PlayTone(frequency, seconds); }

 private:
  MachineTime Game(MachineTime live) const { return live + offset_; }

  Machine& live_;
  MachineTime offset_ = 0;  // the game's time less the live machine's
  MachineFacts facts_;      // the time of day as the recording left it
  bool back_ = false;       // the game is still to be told it is back in sight
};

}  // namespace platform
