/*
 * Plays the machine for the game from a script on a clock of its own. Platform calls go through
 * Sync first, which carries out the commands that are due, and then answer from the state those
 * commands left: queued keys, pointer position, buttons. Only the waiting calls move now_, while
 * wait commands move scriptTime_, and the gap between the two decides when the next line is read.
 * The end of the script, a quit or a bad line leaves as an exception through whichever platform
 * call the game was making.
 */
#include "toolkit/platform/headless/replay_machine.h"

#include <cmath>
#include <fstream>

#include "core/game_state.h"
#include "toolkit/platform/headless/screen_shot.h"
#include "toolkit/platform/headless/state_dump.h"
#include "toolkit/platform/screen.h"

namespace {
constexpr std::int64_t kHundredthsPerDay = 24LL * 60 * 60 * 100;
constexpr std::int64_t kClickHoldFrames = 2;
}  // namespace

ReplayMachine::ReplayMachine(std::istream& script, std::ostream& out,
                             std::filesystem::path outputDir)
    : script_(script), out_(out), outputDir_(std::move(outputDir)) {}

std::filesystem::path ReplayMachine::OutputPath(const std::string& file) const {
  const std::filesystem::path path(file);
  return path.is_absolute() || outputDir_.empty() ? path : outputDir_ / path;
}

void ReplayMachine::FailedWrite(const Command& command) const {
  const std::string what = command.text == "-" ? "standard output" : command.text;
  throw ReplayScriptError{"line " + std::to_string(command.line) + ": cannot write " + what};
}

bool ReplayMachine::NextCommand(Command& command) {
  // The remaining steps of a click go before any new line, or the press and release would mix with
  // later commands.
  if (!expanded_.empty()) {
    command = expanded_.front();
    expanded_.pop_front();
    return true;
  }
  std::string line;
  while (std::getline(script_, line)) {
    ++lineNumber_;
    std::string error;
    if (!ParseCommand(line, command, error)) {
      throw ReplayScriptError{"line " + std::to_string(lineNumber_) + ": " + error + ": " + line};
    }
    if (command.kind == CommandKind::kNone) continue;
    command.line = lineNumber_;
    if (command.kind == CommandKind::kClock && anyCommand_) {
      throw ReplayScriptError{"line " + std::to_string(lineNumber_) +
                              ": clock must come before any other command"};
    }
    anyCommand_ = true;
    // The command itself becomes the move and keeps its x and y; the other four steps are queued.
    // The waits between them give the game time to read the button both down and up.
    if (command.kind == CommandKind::kClick) {
      // move, press, frames 2, release, frames 2
      Command step;
      step.kind = CommandKind::kPress;
      expanded_.push_back(step);
      step.kind = CommandKind::kWait;
      step.units = kClickHoldFrames * kUnitsPerFrame;
      expanded_.push_back(step);
      step.kind = CommandKind::kRelease;
      expanded_.push_back(step);
      // units still holds the two frames set for the first wait.
      step.kind = CommandKind::kWait;
      expanded_.push_back(step);
      command.kind = CommandKind::kMove;
    }
    return true;
  }
  // Tells a read error from the plain end of the script. The line that failed was not counted,
  // hence the + 1.
  if (script_.bad()) {
    throw ReplayScriptError{"line " + std::to_string(lineNumber_ + 1) + ": cannot read the script"};
  }
  return false;
}

void ReplayMachine::Carry(const Command& command) {
  switch (command.kind) {
    case CommandKind::kClock:
      startHundredths_ = command.units;
      break;
    case CommandKind::kWait:
      scriptTime_ += command.units;
      break;
    case CommandKind::kMove:
      // Script pixels count from 0 and mouse readings from 1, with two units a pixel across: pixel
      // (10, 5) reads as cx 22 and dx 6.
      cx_ = static_cast<std::int16_t>(2 * (command.x + 1));
      dx_ = static_cast<std::int16_t>(command.y + 1);
      break;
    case CommandKind::kPress:
      buttons_ = static_cast<std::int16_t>(buttons_ | 1);
      break;
    case CommandKind::kRelease:
      buttons_ = static_cast<std::int16_t>(buttons_ & ~1);
      break;
    case CommandKind::kRightPress:
      buttons_ = static_cast<std::int16_t>(buttons_ | 2);
      break;
    case CommandKind::kRightRelease:
      buttons_ = static_cast<std::int16_t>(buttons_ & ~2);
      break;
    case CommandKind::kKey:
      keys_.push_back(command.text);
      break;
    case CommandKind::kType:
      // One queue entry per character, since TakeKey hands out one entry a call.
      for (const char ch : command.text) keys_.emplace_back(1, ch);
      break;
    case CommandKind::kShot:
      if (!WriteScreenShot(OutputPath(command.text).string(), TheScreen())) FailedWrite(command);
      break;
    case CommandKind::kState:
      if (command.text == "-") {
        out_ << StateJson(*this) << std::endl;  // flushed: a driver is waiting for it
        if (!out_) FailedWrite(command);
      } else {
        std::ofstream file(OutputPath(command.text));
        file << StateJson(*this) << '\n';
        // Closed before the test, so that a failure to write out the buffered text is seen too.
        file.close();
        if (!file) FailedWrite(command);
      }
      break;
    case CommandKind::kQuit:
      throw ReplayScriptEnded{};
    case CommandKind::kClick:
    case CommandKind::kNone:
      break;
  }
}

void ReplayMachine::Sync() {
  // Commands without a wait between them all take effect at the same moment. On return scriptTime_
  // lies after now_, so the script ends only once its last wait has passed.
  while (scriptTime_ <= now_) {
    Command command;
    if (!NextCommand(command)) throw ReplayScriptEnded{};
    Carry(command);
  }
}

void ReplayMachine::Advance(std::int64_t units) {
  now_ += units;
}

void ReplayMachine::WaitFrame(const ScreenPixels&) {
  // Synced before the clock moves: a command that falls due during this frame is carried out by
  // the next call.
  Sync();
  Advance(kUnitsPerFrame);
}

std::string ReplayMachine::TakeKey() {
  Sync();
  if (keys_.empty()) return {};
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

bool ReplayMachine::KeyWaiting() {
  Sync();
  return !keys_.empty();
}

void ReplayMachine::IdleAfterEmptyPoll(const ScreenPixels&) {
  Sync();
  // Without this step a loop that polls for a key would never reach the script's next one, as
  // virtual time would stand still.
  Advance(kUnitsPerMillisecond);
}

void ReplayMachine::WaitForKeyOrTimeout(const ScreenPixels&, double seconds) {
  const std::int64_t end = now_ + std::llround(seconds * kUnitsPerSecond);
  Sync();
  while (now_ < end && keys_.empty()) {
    // Move on to the end, or to the next command when it comes first: it may be a key.
    const std::int64_t next = scriptTime_ > now_ ? std::min(end, scriptTime_) : end;
    Advance(next - now_);
    Sync();
  }
}

std::int32_t ReplayMachine::TimeOfDayHundredths() {
  Sync();
  // Wraps at midnight: a start at 8639999 reads 0 one hundredth later.
  return static_cast<std::int32_t>((startHundredths_ + now_ / kUnitsPerHundredth) %
                                   kHundredthsPerDay);
}

double ReplayMachine::ClockOfDay() const {
  // Does not sync, so reading it carries out no commands, and it keeps the fraction of a hundredth
  // that TimeOfDayHundredths drops.
  const double seconds = static_cast<double>(startHundredths_) / 100.0 +
                         static_cast<double>(now_) / static_cast<double>(kUnitsPerSecond);
  return std::fmod(seconds, 86400.0);
}

void ReplayMachine::SoundTone(int, int) {
  Sync();
  ++tones_;
}

platform::MouseReading ReplayMachine::ReadMouse() {
  Sync();
  return {cx_, dx_, buttons_};
}

void ReplayMachine::ShowPointer(bool visible) {
  // Commands due now run before the flag changes.
  Sync();
  pointerVisible_ = visible;
}
