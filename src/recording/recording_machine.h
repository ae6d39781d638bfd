#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/hand_over.h"
#include "platform/machine.h"
#include "platform/machine_facts.h"
#include "recording/recording_format.h"

// A machine that records: it passes every call on to the machine the game runs on,
// and writes each answer as a line of the recording as it comes. At the game's first
// call it reads the machine's clock and time of day: times are written from that
// time, so a recording starts at 0 whatever the machine's clock says, and the
// recording's `start` line tells the time of day then.
namespace recording {

// A recording could not be written, where that stops the run (the harness); the
// message names the recording's line at which writing failed and says why.
struct RecordingNotWritten : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Where the lines of a recording go.
class LineSink {
 public:
  virtual ~LineSink() = default;
  // Keeps one line (its end of line added) so that nothing written is lost when the
  // program ends without warning: a file is flushed at once. May throw
  // RecordingNotWritten.
  virtual void WriteLine(std::string_view line) = 0;
  // The recording is over, whole or cut: a file is closed. May throw
  // RecordingNotWritten.
  virtual void Finish() {}
};

// Whether a recording starts with the game or goes on from one played back.
enum class Begins { kWithTheGame, kAfterPlayback };

class RecordingMachine : public platform::Machine {
 public:
  // Writes the recording's first line. A recording that goes on after one played back
  // writes no first and start lines: its lines follow the played recording's, from
  // GoOnFrom on.
  RecordingMachine(platform::Machine& machine, LineSink& sink,
                   Begins begins = Begins::kWithTheGame);
  // The played recording ran out at `where`; `machine` reads its time on from there
  // (its time at the recording's start was 0).
  void GoOnFrom(const platform::HandOver& where);

  platform::MachineTime Now() override;
  std::int32_t TimeOfDayHundredths() override;
  platform::MachineTime WaitUntil(platform::MachineTime deadline, platform::WaitFor what) override;
  bool NextInput(platform::Input& input) override;
  platform::PointerPixel Pointer() override;
  bool HasDisplay() const override { return machine_.HasDisplay(); }
  void Show(const ScreenPixels& screen, const std::vector<platform::Rect>& changed) override {
    machine_.Show(screen, changed);
  }
  void SetPointerVisible(bool visible) override;
  void PlayTone(int frequency, double seconds) override;

  const platform::MachineFacts& Facts() const { return facts_; }
  // The game has ended: writes its final state (one line of JSON) and how it ended.
  // Nothing is recorded after it.
  void Finish(std::string_view stateJson, const End& end);

 private:
  // At the game's first call: the machine time the recording counts from, and the
  // start line.
  void Begin();
  void Write(const Reading& reading);
  // The machine's time as the recording counts it, and back.
  platform::MachineTime Recorded(platform::MachineTime machineTime) const;
  platform::MachineTime OnMachine(platform::MachineTime recordedTime) const;

  platform::Machine& machine_;
  LineSink* sink_;  // null once the game has ended
  std::optional<platform::MachineTime> start_;
  platform::MachineFacts facts_;
};

}  // namespace recording
