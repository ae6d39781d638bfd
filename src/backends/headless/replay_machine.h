#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>

#include "backends/headless/replay_script.h"
#include "platform/hand_over.h"
#include "platform/machine.h"
#include "platform/machine_facts.h"

// The headless machine: a virtual clock that moves only while the game waits, and
// input read from a replay script. Each call first carries out the script commands
// that are due by the current virtual time. It shows no picture: `shot` writes the
// screen as it stands. A wait that only input ends lets the virtual time pass at once
// up to the next command: no call in between could find anything new.

// The script ran out or said quit.
struct ReplayScriptEnded : std::exception {
  const char* what() const noexcept override { return "the script ended"; }
};

// A script line that cannot be read or carried out.
struct ReplayScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ReplayMachine : public platform::Machine {
 public:
  // What a `state` command writes: the game state as one line of JSON.
  using StateText = std::function<std::string(const platform::MachineFacts&)>;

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
  bool NextInput(platform::Input& input) override;
  platform::PointerPixel Pointer() override;
  bool HasDisplay() const override { return false; }
  void Show(const ScreenPixels&, const std::vector<platform::Rect>&) override {}
  void SetPointerVisible(bool visible) override;
  void PlayTone(int frequency, double seconds) override;

  // Goes on where a recorded game stopped: its time, time of day, pointer showing and
  // tones as the recording left them, the pointer where it was, the game's frame grid;
  // the script's commands take effect from there.
  void ContinueFrom(const platform::HandOver& where);
  // Carries out the rest of the script after the game has ended, so that its `shot`
  // and `state` show the end; a `quit` or the script's end stops it.
  void FinishScript();

  // The machine's part of the game's state.
  const platform::MachineFacts& Facts() const { return facts_; }
  // The last script line read (0 before the first): the command the game has come to.
  std::int64_t ScriptLine() const { return lineNumber_; }
  // Virtual time since start-up, in units of 1/70000 s.
  std::int64_t Elapsed() const { return facts_.now; }
  bool PointerVisible() const { return facts_.pointerVisible; }
  std::int64_t TonesSounded() const { return facts_.tones; }

 private:
  // Carries out the commands due by now.
  void Sync() {
    if (scriptTime_ <= facts_.now) CarryDue();
  }
  void CarryDue();
  bool NextCommand(Command& command);
  void Carry(const Command& command);
  void WriteState(const Command& command);
  void Button(platform::Input::Kind kind, int button, std::int64_t reach = 0);
  std::filesystem::path OutputPath(const std::string& file) const;
  [[noreturn]] void FailedWrite(const Command& command, const std::string& why) const;

  std::istream& script_;
  std::ostream& out_;
  std::filesystem::path outputDir_;
  StateText describe_;
  platform::MachineFacts facts_;  // the clock starts at 12:00:00.00 unless a `clock` says
  std::int64_t scriptTime_ = 0;   // when the next command takes effect
  std::int64_t lastFrame_ = 0;    // the deadline of the last frame waited for
  bool anyCommand_ = false;       // a clock command comes before all others
  std::int64_t lineNumber_ = 0;
  std::deque<Command> expanded_;  // the steps of a click or a tap still to come
  // How far a tap's finger reaches, in screen columns, until a `reach` says otherwise:
  // about what 2.5 mm come to on a phone.
  std::int64_t touchReach_ = 10;
  std::deque<platform::Input> inputs_;
  platform::PointerPixel pointer_;
};
