// Any bytes as a recording: the reader either refuses them with a message that names
// a line (or says the file is empty), or reads them into readings whose values lie in
// their ranges. What it reads is written out again and read back: the writer and the
// reader must agree on every line. The bytes are then played through the real game,
// which may only end in one of the defined ways: at the cut (end: script), as
// recorded (end: exit, end: error MESSAGE), diverging, or, for a recording the reader
// refused or whose state is not JSON, with a message and status 2.

#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "harness/playback_run.h"
#include "recording/recording_format.h"
#include "toolkit/game_file.h"

namespace {

using recording::Call;
using recording::Next;
using recording::Reading;
using recording::RecordingReader;

// A recording as read, whole.
struct Recording {
  int version = recording::kFormatVersion;
  std::optional<std::int32_t> startTimeOfDay;
  std::vector<Reading> readings;
  recording::Closing closing;
};

// Refused with the reader's message when it refuses the text.
Result<Recording> ReadAll(const std::string& text) {
  std::istringstream in(text);
  RecordingReader reader(in);
  if (const Status started = reader.Start(); !started) return Failure{started.Why()};
  Recording r;
  r.version = reader.Version();
  r.startTimeOfDay = reader.StartTimeOfDay();
  for (Reading reading;;) {
    const Result<Next> next = reader.Read(reading);
    if (!next) return Failure{next.Why()};
    if (*next == Next::kDone) break;
    r.readings.push_back(reading);
  }
  r.closing = reader.Ending();
  return r;
}

void CheckReading(const Reading& r, std::int64_t previousLine) {
  if (r.line <= previousLine) __builtin_trap();
  switch (r.call) {
    case Call::kClock:
      if (r.hundredths < 0 || r.hundredths >= platform::kHundredthsPerDay) __builtin_trap();
      break;
    case Call::kNow:
    case Call::kWait:
      if (r.time < 0 || r.time > recording::kLongestTime) __builtin_trap();
      break;
    case Call::kPointer:
      if (r.x < -1 || r.y < -1) __builtin_trap();
      break;
    case Call::kInput:
      if (r.input && !recording::Recordable(*r.input)) __builtin_trap();
      break;
  }
}

std::string Written(const Recording& r) {
  std::string text = recording::HeaderLine(r.version) + "\n";
  if (r.startTimeOfDay) text += recording::StartLine(*r.startTimeOfDay) + "\n";
  for (const Reading& reading : r.readings) text += recording::ReadingLine(reading) + "\n";
  if (r.closing.state) text += recording::StateLine(*r.closing.state) + "\n";
  if (r.closing.end) text += recording::EndLine(*r.closing.end) + "\n";
  return text;
}

// `refused`: the reader refused the text, or its state is not JSON.
void CheckPlayback(const std::string& text, bool refused) {
  std::istringstream in(text);
  RecordingReader reader(in);
  if (!reader.Start()) return;
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunPlayback(reader, "fuzz.rec", nullptr, out, err);
  if (status == 2) {
    if (!refused || err.str().rfind("burgerstand-replay: fuzz.rec: line ", 0) != 0)
      __builtin_trap();
    return;
  }
  const std::string printed = out.str();
  // The end line is the last line, whole.
  if (printed.empty() || printed.back() != '\n') __builtin_trap();
  const auto lastStart = printed.rfind('\n', printed.size() - 2);
  const std::string end = printed.substr(lastStart == std::string::npos ? 0 : lastStart + 1);
  switch (status) {
    case 0:
      if (end != "end: script\n" && end != "end: exit\n") __builtin_trap();
      break;
    case 1:
      if (end.rfind("end: error ", 0) != 0) __builtin_trap();
      break;
    default:
      __builtin_trap();
  }
}

}  // namespace

// The game reads its files from the artwork's folder; the current folder stays the
// fuzzer's.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetGameFolder(BURGERSTAND_ASSETS);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const Result<Recording> read = ReadAll(bytes);
  if (!read) {
    const std::string& error = read.Why();
    if (error.rfind("line ", 0) != 0 && error.rfind("the file is empty", 0) != 0) {
      __builtin_trap();
    }
    CheckPlayback(bytes, true);
    return 0;
  }
  std::int64_t previous = 1;  // line 1 is the header
  for (const Reading& r : read->readings) {
    CheckReading(r, previous);
    previous = r.line;
  }

  const std::string text = Written(*read);
  const Result<Recording> back = ReadAll(text);
  if (!back || Written(*back) != text) __builtin_trap();

  const auto& state = read->closing.state;
  CheckPlayback(bytes, state && !nlohmann::json::accept(state->begin(), state->end()));
  return 0;
}
