// Any bytes as a recording: ReadRecording either refuses them with a message that
// names a line (or says the file is empty), or reads them into readings whose values
// lie in their ranges. What it reads is written out again and read back: the writer
// and the reader must agree on every line. A recording that loads is then played
// through the real game, which may only end in one of the defined ways: at the cut
// (end: script), as recorded (end: exit, end: error MESSAGE), or diverging.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "harness/playback_run.h"
#include "recording/recording_format.h"

namespace {

using recording::Call;
using recording::Reading;
using recording::Recording;

void CheckReading(const Reading& r, int previousLine) {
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
  if (r.state) text += recording::StateLine(*r.state) + "\n";
  if (r.end) text += recording::EndLine(*r.end) + "\n";
  return text;
}

void CheckPlayback(const Recording& recording) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunPlayback(recording, nullptr, out, err);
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
      __builtin_trap();  // nothing of a recording is a script line or a write
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (chdir(BURGERSTAND_ASSETS) != 0) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  Recording read;
  std::string error;
  if (!recording::ReadRecording(in, read, error)) {
    if (error.rfind("line ", 0) != 0 && error.rfind("the file is empty", 0) != 0) {
      __builtin_trap();
    }
    return 0;
  }
  if (!error.empty()) __builtin_trap();
  int previous = 1;  // line 1 is the header
  for (const Reading& r : read.readings) {
    CheckReading(r, previous);
    previous = r.line;
  }
  if (read.state && !read.end) __builtin_trap();  // a state line ends the game with an end line

  const std::string text = Written(read);
  std::istringstream again(text);
  Recording back;
  if (!recording::ReadRecording(again, back, error)) __builtin_trap();
  if (Written(back) != text) __builtin_trap();

  std::istringstream load(std::string(reinterpret_cast<const char*>(data), size));
  if (!LoadRecording(load, back, error)) return 0;  // a state that is not JSON
  CheckPlayback(back);
  return 0;
}
