#include "backends/headless/replay_machine.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "backends/headless/screen_shot.h"
#include "platform/bounded_line.h"
#include "platform/screen.h"

namespace {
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
  if (!expanded_.empty()) {
    command = expanded_.front();
    expanded_.pop_front();
    return true;
  }
  std::string line;
  for (;;) {
    const platform::LineRead read = platform::ReadBoundedLine(script_, line);
    if (read == platform::LineRead::kEnd) break;
    ++lineNumber_;
    const std::string at = "line " + std::to_string(lineNumber_) + ": ";
    if (read == platform::LineRead::kFailed) throw ReplayScriptError{at + "cannot read the script"};
    if (read == platform::LineRead::kTooLong) {
      throw ReplayScriptError{
          at + "longer than " + std::to_string(platform::kLongestLine) +
          " bytes (1 MiB), the longest a script line may be: " + platform::Excerpt(line)};
    }
    std::string error;
    if (!ParseCommand(line, command, error)) {
      throw ReplayScriptError{at + error + ": " + platform::Excerpt(line)};
    }
    if (command.kind == CommandKind::kNone) continue;
    command.line = lineNumber_;
    if (command.kind == CommandKind::kClock && anyCommand_) {
      throw ReplayScriptError{"line " + std::to_string(lineNumber_) +
                              ": clock must come before any other command"};
    }
    anyCommand_ = true;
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
      step.kind = CommandKind::kWait;
      expanded_.push_back(step);
      command.kind = CommandKind::kMove;
    }
    return true;
  }
  return false;
}

void ReplayMachine::Button(platform::Input::Kind kind, int button) {
  platform::Input input;
  input.kind = kind;
  input.button = button;
  inputs_.push_back(std::move(input));
}

void ReplayMachine::Carry(const Command& command) {
  using Kind = platform::Input::Kind;
  switch (command.kind) {
    case CommandKind::kClock:
      startHundredths_ = command.units;
      break;
    case CommandKind::kWait:
      scriptTime_ += command.units;
      break;
    case CommandKind::kMove:
      pointer_ = {command.x, command.y};
      break;
    case CommandKind::kPress:
      Button(Kind::kButtonDown, platform::kLeftButton);
      break;
    case CommandKind::kRelease:
      Button(Kind::kButtonUp, platform::kLeftButton);
      break;
    case CommandKind::kRightPress:
      Button(Kind::kButtonDown, platform::kRightButton);
      break;
    case CommandKind::kRightRelease:
      Button(Kind::kButtonUp, platform::kRightButton);
      break;
    case CommandKind::kKey:
      inputs_.push_back({Kind::kKey, command.text, 0});
      break;
    case CommandKind::kType:
      for (const char ch : command.text) inputs_.push_back({Kind::kKey, std::string(1, ch), 0});
      break;
    case CommandKind::kShot:
      if (!WriteScreenShot(OutputPath(command.text).string(), TheScreen())) FailedWrite(command);
      break;
    case CommandKind::kState:
      WriteState(command);
      break;
    case CommandKind::kQuit:
      throw ReplayScriptEnded{};
    case CommandKind::kClick:
    case CommandKind::kNone:
      break;
  }
}

void ReplayMachine::WriteState(const Command& command) {
  if (!describe_) {
    throw ReplayScriptError{"line " + std::to_string(command.line) +
                            ": this machine cannot describe the game state"};
  }
  if (command.text == "-") {
    out_ << describe_(*this) << std::endl;  // flushed: a driver is waiting for it
    if (!out_) FailedWrite(command);
  } else {
    // Binary: the same bytes on every machine, with no line ends of its own.
    std::ofstream file(OutputPath(command.text), std::ios::binary);
    file << describe_(*this) << '\n';
    file.close();
    if (!file) FailedWrite(command);
  }
}

void ReplayMachine::Sync() {
  while (scriptTime_ <= now_) {
    Command command;
    if (!NextCommand(command)) throw ReplayScriptEnded{};
    Carry(command);
  }
}

platform::MachineTime ReplayMachine::Now() {
  Sync();
  return now_;
}

platform::MachineTime ReplayMachine::WaitUntil(platform::MachineTime deadline,
                                               platform::WaitFor what) {
  Sync();
  // The screen loop's sleep until input costs nothing to skip: the game goes on with
  // its passes, frame by frame, exactly as it did before it slept.
  if (what == platform::WaitFor::kNextInput) return now_;
  // A pause ends at the next command when it comes first: it may be a key. Nothing
  // else ends a wait early: the virtual clock stands still for whoever drives it, so
  // there is nothing to answer sooner for.
  const platform::MachineTime until =
      what == platform::WaitFor::kKey ? std::min(deadline, scriptTime_) : deadline;
  now_ = std::max(now_, until);
  return now_;
}

bool ReplayMachine::NextInput(platform::Input& input) {
  Sync();
  if (inputs_.empty()) return false;
  input = std::move(inputs_.front());
  inputs_.pop_front();
  return true;
}

platform::PointerPixel ReplayMachine::Pointer() {
  Sync();
  return pointer_;
}

std::int32_t ReplayMachine::TimeOfDayHundredths() {
  Sync();
  return static_cast<std::int32_t>((startHundredths_ + now_ / platform::kTimePerHundredth) %
                                   platform::kHundredthsPerDay);
}

double ReplayMachine::ClockOfDay() const {
  const double seconds = static_cast<double>(startHundredths_) / 100.0 +
                         static_cast<double>(now_) / static_cast<double>(platform::kTimePerSecond);
  return std::fmod(seconds, 86400.0);
}

void ReplayMachine::PlayTone(int, double) {
  Sync();
  ++tones_;
}

void ReplayMachine::SetPointerVisible(bool visible) {
  Sync();
  pointerVisible_ = visible;
}

void ReplayMachine::ContinueFrom(std::int32_t timeOfDay, platform::PointerPixel pointer,
                                 bool pointerVisible) {
  startHundredths_ = timeOfDay - now_ / platform::kTimePerHundredth;
  pointer_ = pointer;
  pointerVisible_ = pointerVisible;
}

void ReplayMachine::FinishScript() {
  Command command;
  while (NextCommand(command) && command.kind != CommandKind::kQuit) Carry(command);
}
