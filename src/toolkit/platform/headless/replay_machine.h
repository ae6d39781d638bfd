#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <istream>
#include <ostream>
#include <string>

#include "toolkit/platform/backend.h"
#include "toolkit/platform/headless/replay_script.h"

// The headless machine: a virtual clock that moves only while the game waits, and
// input read from a replay script. Each platform call first carries out the script
// commands that are due by the current virtual time.

// The script ran out or said quit.
struct ReplayScriptEnded {};

// A script line that cannot be read or carried out.
struct ReplayScriptError {
  std::string message;
};

class ReplayMachine : public platform::Backend {
 public:
  // Lines are read from `script` only when the game's time reaches them, so a
  // program driving standard input sees the state before it chooses what next.
  // `out` receives "state -" dumps. Relative `shot` and `state` paths are taken from
  // `outputDir` (the directory the harness was started in), not from where the game
  // reads its files; an empty `outputDir` leaves them as they are.
  ReplayMachine(std::istream& script, std::ostream& out, std::filesystem::path outputDir = {});

  void WaitFrame(const ScreenPixels& screen) override;
  std::string TakeKey() override;
  bool KeyWaiting() override;
  void IdleAfterEmptyPoll(const ScreenPixels& screen) override;
  void WaitForKeyOrTimeout(const ScreenPixels& screen, double seconds) override;
  std::int32_t TimeOfDayHundredths() override;
  void SoundTone(int frequency, int ticks) override;
  platform::MouseReading ReadMouse() override;
  void ShowPointer(bool visible) override;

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
  void Advance(std::int64_t units);
  std::filesystem::path OutputPath(const std::string& file) const;
  [[noreturn]] void FailedWrite(const Command& command) const;

  std::istream& script_;
  std::ostream& out_;
  std::filesystem::path outputDir_;
  std::int64_t now_ = 0;
  std::int64_t scriptTime_ = 0;  // when the next command takes effect
  std::int64_t startHundredths_ = 12 * 60 * 60 * 100;
  bool anyCommand_ = false;  // a clock command comes before all others
  int lineNumber_ = 0;
  std::deque<Command> expanded_;  // the steps of a click still to come
  std::deque<std::string> keys_;
  std::int16_t cx_ = 0, dx_ = 0, buttons_ = 0;
  bool pointerVisible_ = false;
  std::int64_t tones_ = 0;
};
