#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/hand_over.h"
#include "platform/machine.h"
#include "platform/machine_facts.h"
#include "recording/recording_format.h"

// The headless machine of a recorded game: every call is answered with the
// recording's next line. A call of another kind than that line is a divergence, and
// so is a call after the last answer of a recording that holds the game's end. When a
// recording cut short runs out, the calls go on to the replay script's machine given
// by ContinueWith, which takes over where the recording left the game (HandOver);
// without one the run ends as a script that ran out (RecordingRanOut). The hand-over
// comes at the game's first call after the last line, whatever the call: a tone or the
// pointer hidden there is already the other machine's.
// The recording is read a line ahead of the game, so a line that cannot be read ends
// the playback when the game comes to it (RecordingUnreadable).

// The game does not do what the recording did.
struct RecordingDiverges : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A cut recording ran out with no machine to go on with.
struct RecordingRanOut : std::exception {
  const char* what() const noexcept override { return "the recording ran out"; }
};

// A line of the recording cannot be read; the message names it.
struct RecordingUnreadable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class PlaybackMachine : public platform::Machine {
 public:
  // `reader` has read the recording's header and start.
  explicit PlaybackMachine(recording::RecordingReader& reader);

  // Sets the machine a cut recording goes on with; `handOver` gives it where the
  // recording left the game first, so it goes on at the recording's time, time of day
  // and frame grid.
  using HandOverTo = std::function<void(const platform::HandOver& where)>;
  void ContinueWith(platform::Machine* after, HandOverTo handOver) {
    after_ = after;
    handOverTo_ = std::move(handOver);
  }
  // Whether the recording ran out and the script's machine answers now.
  bool HandedOver() const { return handedOver_; }

  platform::MachineTime Now() override;
  std::int32_t TimeOfDayHundredths() override;
  platform::MachineTime WaitUntil(platform::MachineTime deadline, platform::WaitFor what) override;
  bool NextInput(platform::Input& input) override;
  platform::PointerPixel Pointer() override;
  // Whether pictures are shown: not before the hand-over, so that playing a recording
  // costs nothing of drawing; from there on as the machine it goes on with shows them,
  // the first picture whole (nothing was shown before it).
  bool HasDisplay() const override { return handedOver_ && after_->HasDisplay(); }
  void Show(const ScreenPixels& screen, const std::vector<platform::Rect>& changed) override;
  void SetPointerVisible(bool visible) override;
  void PlayTone(int frequency, double seconds) override;

  const platform::MachineFacts& Facts() const { return facts_; }
  // The facts as the recording's state line tells them: a version-1 recording told
  // the last time of day the game read (0 when it read none).
  platform::MachineFacts FactsAsRecorded() const;
  // Where the game stands as far as the recording goes.
  platform::HandOver Where() const { return {facts_, lastPointer_, lastFrame_, away_}; }
  // The next answer, read ahead; null when none is left (the closing lines, when the
  // recording has them, are then in Ending()).
  const recording::Reading* Ahead();
  const recording::Closing& Ending() const { return reader_.Ending(); }

 private:
  // The next answer, which must be for `call`; null once a cut recording has run
  // out and the script's machine answers.
  const recording::Reading* Take(recording::Call call);
  // A call that answers nothing: when a cut recording has run out, it is the other
  // machine's from here. True when that machine takes it.
  bool PassesOn();
  void HandOver();
  void Saw(platform::MachineTime time) { facts_.now = time; }

  recording::RecordingReader& reader_;
  recording::Reading ahead_;
  bool read_ = false;  // ahead_ holds the next answer, unless over_
  bool over_ = false;
  platform::Machine* after_ = nullptr;
  HandOverTo handOverTo_;
  bool handedOver_ = false;
  platform::PointerPixel lastPointer_;
  platform::MachineTime lastFrame_ = 0;
  bool away_ = false;  // the last of the game's spells out of sight has not ended
  platform::MachineFacts facts_;
};
