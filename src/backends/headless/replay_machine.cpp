#include "backends/headless/replay_machine.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "backends/headless/screen_shot.h"
#include "platform/bounded_line.h"
#include "platform/screen.h"
#include "system/file_writing.h"

namespace {
constexpr std::int64_t kClickHoldFrames = 2;
constexpr std::int32_t kNoon = 12 * 60 * 60 * 100;
// The line editor's poll that finds no key lets a millisecond pass.
constexpr platform::MachineTime kPoll = platform::kTimePerMillisecond;

// The last frame of the grid through `frame` that comes before `time`, and `frame`
// itself when none after it does.
platform::MachineTime LastFrameBefore(platform::MachineTime frame, platform::MachineTime time) {
  return frame +
         std::max<platform::MachineTime>(0, (time - 1 - frame) / kUnitsPerFrame) * kUnitsPerFrame;
}
}  // namespace

ReplayMachine::ReplayMachine(std::istream& script, std::ostream& out,
                             std::filesystem::path outputDir)
    : script_(script), out_(out), outputDir_(std::move(outputDir)) {
  facts_.timeOfDay = kNoon;
}

std::filesystem::path ReplayMachine::OutputPath(const std::string& file) const {
  const std::filesystem::path path(file);
  return path.is_absolute() || outputDir_.empty() ? path : outputDir_ / path;
}

void ReplayMachine::FailedWrite(const Command& command, const std::string& why) const {
  const std::string what = command.text == "-" ? "standard output" : command.text;
  throw ReplayScriptError{"line " + std::to_string(command.line) + ": cannot write " + what +
                          (why.empty() ? "" : ": " + why)};
}

bool ReplayMachine::NextCommand(Command& command) {
  if (!expanded_.empty()) {
    command = expanded_.front();
    expanded_.pop_front();
    return true;
  }
  std::string line;
  for (;;) {
    errno = 0;
    const platform::LineRead read = platform::ReadBoundedLine(script_, line);
    if (read == platform::LineRead::kEnd) break;
    ++lineNumber_;
    const std::string at = "line " + std::to_string(lineNumber_) + ": ";
    if (read == platform::LineRead::kFailed) {
      throw ReplayScriptError{at + "cannot read the script: " + std::strerror(errno)};
    }
    if (read == platform::LineRead::kTooLong) {
      throw ReplayScriptError{
          at + "longer than " + std::to_string(platform::kLongestLine) +
          " bytes (1 MiB), the longest a script line may be: " + platform::Excerpt(line)};
    }
    Result<Command> parsed = ParseCommand(line);
    if (!parsed) throw ReplayScriptError{at + parsed.Why() + ": " + platform::Excerpt(line)};
    command = std::move(*parsed);
    if (command.kind == CommandKind::kNone) continue;
    command.line = lineNumber_;
    if (command.kind == CommandKind::kClock && anyCommand_) {
      throw ReplayScriptError{"line " + std::to_string(lineNumber_) +
                              ": clock must come before any other command"};
    }
    anyCommand_ = true;
    if (command.kind == CommandKind::kClick || command.kind == CommandKind::kTap) {
      // move, press, frames 2, release, frames 2; a tap's press by a finger
      Command step;
      step.line = lineNumber_;
      step.kind = CommandKind::kPress;
      step.units = command.kind == CommandKind::kTap ? touchReach_ : 0;
      expanded_.push_back(step);
      step.units = 0;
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

void ReplayMachine::Button(platform::Input::Kind kind, int button, std::int64_t reach) {
  platform::Input input;
  input.kind = kind;
  input.button = button;
  input.reach = static_cast<int>(reach);
  inputs_.push_back(std::move(input));
}

void ReplayMachine::Carry(const Command& command) {
  using Kind = platform::Input::Kind;
  switch (command.kind) {
    case CommandKind::kClock:
      facts_.timeOfDay = static_cast<std::int32_t>(command.units);
      facts_.timeOfDayAt = facts_.now;
      break;
    case CommandKind::kWait:
      // The script's time stays short of the machine's never, where a wait that only
      // input ends would end.
      if (command.units >= platform::kNever - scriptTime_) {
        throw ReplayScriptError{"line " + std::to_string(command.line) +
                                ": the script's waits reach a thousand years"};
      }
      scriptTime_ += command.units;
      break;
    case CommandKind::kMove:
      pointer_ = {command.x, command.y};
      break;
    case CommandKind::kPress:
      Button(Kind::kButtonDown, platform::kLeftButton, command.units);
      break;
    case CommandKind::kReach:
      touchReach_ = command.units;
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
    case CommandKind::kShot: {
      if (const Status written = WriteScreenShot(OutputPath(command.text).string(), TheScreen());
          !written) {
        FailedWrite(command, written.Why());
      }
      break;
    }
    case CommandKind::kState:
      WriteState(command);
      break;
    case CommandKind::kQuit:
      throw ReplayScriptEnded{};
    case CommandKind::kClick:
    case CommandKind::kTap:
    case CommandKind::kNone:
      break;
  }
}

void ReplayMachine::WriteState(const Command& command) {
  if (!describe_) {
    throw ReplayScriptError{"line " + std::to_string(command.line) +
                            ": this machine cannot describe the game state"};
  }
  const std::string state = describe_(facts_);
  if (command.text == "-") {
    errno = 0;
    out_ << state << std::endl;  // flushed: a driver is waiting for it
    if (!out_) FailedWrite(command, errno != 0 ? std::strerror(errno) : "");
  } else if (const Status written = os::WriteWholeFile(
                 OutputPath(command.text).string(),
                 [&state](std::FILE* file) {
                   return std::fwrite(state.data(), 1, state.size(), file) == state.size() &&
                          std::fputc('\n', file) != EOF;
                 });
             !written) {
    FailedWrite(command, written.Why());
  }
}

// Reads no further than the first wait that ends after now. With now at 0 and the lines `key a`,
// `frames 3`, `key b`, it queues the first key, sets scriptTime_ to frame 3 and leaves the last
// line unread. A final wait is therefore played out in full before the script counts as ended.
void ReplayMachine::CarryDue() {
  while (scriptTime_ <= facts_.now) {
    Command command;
    if (!NextCommand(command)) throw ReplayScriptEnded{};
    Carry(command);
  }
}

platform::MachineTime ReplayMachine::Now() {
  Sync();
  return facts_.now;
}

platform::MachineTime ReplayMachine::WaitUntil(platform::MachineTime deadline,
                                               platform::WaitFor what) {
  Sync();
  platform::MachineTime& now = facts_.now;
  switch (what) {
    case platform::WaitFor::kDeadline:
      lastFrame_ = deadline;
      break;
    case platform::WaitFor::kKey:
      // A pause ends at the next command when it comes first: it may be a key.
      deadline = std::min(deadline, scriptTime_);
      break;
    case platform::WaitFor::kAnything: {
      // The line editor polls once a millisecond: the wait ends at the next poll when
      // input is there, else at the first poll at or after the next command, as the
      // polls before it would have found nothing.
      const platform::MachineTime polls =
          inputs_.empty()
              ? std::max<platform::MachineTime>(1, (scriptTime_ - now + kPoll - 1) / kPoll)
              : 1;
      deadline = std::min(deadline, now + polls * kPoll);
      break;
    }
    case platform::WaitFor::kNextInput: {
      // Nothing can come before the next command: the sleep ends at the last frame of
      // the game's grid (the frames it waits for) before it, so that the passes from
      // there on read the command at the frames a pass at every frame would have.
      if (!inputs_.empty()) return now;
      deadline = std::min(deadline, std::max(now, LastFrameBefore(lastFrame_, scriptTime_)));
      break;
    }
    case platform::WaitFor::kStillFrames: {
      // Input there already is read by the next pass: the wait is its first frame's.
      // Else nothing can come before the next command: the wait ends at the last of its
      // frames before it, as a sleep until input does.
      const platform::MachineTime first = platform::StillFrameAfter(deadline, now);
      deadline = inputs_.empty() ? std::min(deadline, LastFrameBefore(first, scriptTime_)) : first;
      lastFrame_ = deadline;
      break;
    }
  }
  now = std::max(now, deadline);
  return now;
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
  return facts_.TimeOfDayHundredths();
}

// Nothing sounds and no virtual time passes; the tone is only counted.
void ReplayMachine::PlayTone(int, double) {
  Sync();
  ++facts_.tones;
}

void ReplayMachine::SetPointerVisible(bool visible) {
  Sync();
  facts_.pointerVisible = visible;
}

void ReplayMachine::ContinueFrom(const platform::HandOver& where) {
  facts_ = where.facts;
  scriptTime_ = facts_.now;
  pointer_ = where.pointer;
  lastFrame_ = where.lastFrame;
}

// Waits are not waited for here: they only add to scriptTime_ while now stands still, so the
// commands all see the game at its end. Quit is tested before Carry, which would throw
// ReplayScriptEnded; an unreadable line still throws.
void ReplayMachine::FinishScript() {
  Command command;
  while (NextCommand(command) && command.kind != CommandKind::kQuit) Carry(command);
}
