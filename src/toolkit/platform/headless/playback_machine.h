#pragma once

#include <cstddef>
#include <string>

#include "toolkit/platform/machine.h"
#include "toolkit/platform/machine_facts.h"
#include "toolkit/platform/recording_format.h"

class ReplayMachine;

// The headless machine of a recorded game: every call is answered with the
// recording's next line. A call of another kind than that line is a divergence, and
// so is a call after the last answer of a recording that holds the game's end. When a
// recording cut short runs out, the calls go on to the replay script's machine given
// by ContinueWith, its clock and pointer carried on from the recording's; without
// one the run ends as a script that ran out.

// The game does not do what the recording did.
struct RecordingDiverges {
  std::string message;
};

class PlaybackMachine : public platform::Machine {
 public:
  explicit PlaybackMachine(const recording::Recording& recording) : recording_(recording) {}

  void ContinueWith(ReplayMachine* after) { after_ = after; }
  // Whether the recording ran out and the script's machine answers now.
  bool HandedOver() const { return handedOver_; }

  platform::MachineTime Now() override;
  std::int32_t TimeOfDayHundredths() override;
  platform::MachineTime WaitUntil(platform::MachineTime deadline, platform::WaitFor what) override;
  platform::MachineTime IdleWait() const override;
  bool NextInput(platform::Input& input) override;
  platform::PointerPixel Pointer() override;
  bool HasDisplay() const override { return false; }
  void Show(const ScreenPixels&, const std::vector<platform::Rect>&) override {}
  void SetPointerVisible(bool visible) override;
  void PlayTone(int frequency, double seconds) override;

  const recording::MachineFacts& Facts() const { return facts_; }
  // Whether answers are left, and the line of the next one.
  bool AnswersLeft() const { return next_ < recording_.readings.size(); }
  int NextLine() const { return recording_.readings[next_].line; }

 private:
  // The next answer, which must be for `call`; null once a cut recording has run
  // out and the script's machine answers. Every call moves the playback on, the
  // machine's const ones too.
  const recording::Reading* Take(recording::Call call) const;
  void HandOver() const;

  const recording::Recording& recording_;
  mutable std::size_t next_ = 0;
  ReplayMachine* after_ = nullptr;
  mutable bool handedOver_ = false;
  mutable platform::MachineTime lastTime_ = 0;
  mutable platform::MachineTime shift_ = 0;  // the recording's time minus the script's
  mutable platform::PointerPixel lastPointer_;
  mutable recording::MachineFacts facts_;
};
