#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <istream>
#include <ostream>
#include <string>

#include "backends/headless/replay_script.h"
#include "platform/machine.h"

// The headless machine: a virtual clock that moves only while the game waits, and
// input read from a replay script. Each call first carries out the script commands
// that are due by the current virtual time. It shows no picture: `shot` writes the
// screen as it stands.

// The script ran out or said quit.
struct ReplayScriptEnded {};

// A script line that cannot be read or carried out.
struct ReplayScriptError {
  std::string message;
};

class ReplayMachine : public platform::Machine {
 public:
  // What a `state` command writes: the game state as one line of JSON.
  using StateText = std::function<std::string(const ReplayMachine&)>;

  // Lines are read from `script` only when the game's time reaches them, so a
  // program driving standard input sees the state before it chooses what next.
  // `out` receives "state -" dumps. Relative `shot` and `state` paths are taken from
  // `outputDir` (the directory the harness was started in), not from where the game
  // reads its files; an empty `outputDir` leaves them as they are.
  ReplayMachine(std::istream& script, std::ostream& out, std::filesystem::path outputDir = {});

  // Without it a `state` command stops the run as a line that cannot be carried out.
  void DescribeStateWith(StateText describe) { describe_ = std::move(describe); }

  platform::MachineTime Now() override;
  std::int32_t TimeOfDayHundredths() override;
  platform::MachineTime WaitUntil(platform::MachineTime deadline, platform::WaitFor what) override;
  // The harness's clock moves 1 ms for each empty poll of the line editor.
  platform::MachineTime IdleWait() const override { return platform::kTimePerMillisecond; }
  bool NextInput(platform::Input& input) override;
  platform::PointerPixel Pointer() override;
  bool HasDisplay() const override { return false; }
  void Show(const ScreenPixels&, const std::vector<platform::Rect>&) override {}
  void SetPointerVisible(bool visible) override;
  void PlayTone(int frequency, double seconds) override;

  // Goes on where a recorded game stopped: the time of day, the pointer and its
  // showing as the recording left them.
  void ContinueFrom(std::int32_t timeOfDay, platform::PointerPixel pointer, bool pointerVisible);
  // Carries out the rest of the script after the game has ended, so that its `shot`
  // and `state` show the end; a `quit` or the script's end stops it.
  void FinishScript();

  // Virtual time since start-up, in units of 1/70000 s.
  std::int64_t Elapsed() const { return now_; }
  // The virtual time of day in seconds.
  double ClockOfDay() const;
  bool PointerVisible() const { return pointerVisible_; }
  std::int64_t TonesSounded() const { return tones_; }

 private:
  void Sync();
  bool NextCommand(Command& command);
  void Carry(const Command& command);
  void WriteState(const Command& command);
  void Button(platform::Input::Kind kind, int button);
  std::filesystem::path OutputPath(const std::string& file) const;
  [[noreturn]] void FailedWrite(const Command& command) const;

  std::istream& script_;
  std::ostream& out_;
  std::filesystem::path outputDir_;
  StateText describe_;
  std::int64_t now_ = 0;
  std::int64_t scriptTime_ = 0;  // when the next command takes effect
  std::int64_t startHundredths_ = 12 * 60 * 60 * 100;
  bool anyCommand_ = false;  // a clock command comes before all others
  std::int64_t lineNumber_ = 0;
  std::deque<Command> expanded_;  // the steps of a click still to come
  std::deque<platform::Input> inputs_;
  platform::PointerPixel pointer_;
  bool pointerVisible_ = false;
  std::int64_t tones_ = 0;
};
