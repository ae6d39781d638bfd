// The recording machine between the game and a machine whose clock did not start at
// the game's start (a window's clock counts from the program's), and the file a
// recording is written to.

#include "recording/recording_machine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "recording/recording_file_sink.h"
#include "test_support.h"

namespace {

using platform::MachineTime;
using platform::WaitFor;

// A machine whose clock reads `start` at the game's first call and moves only by its
// waits, each of which sleeps to its deadline.
class ClockMachine : public platform::Machine {
 public:
  explicit ClockMachine(MachineTime start) : now_(start) {}

  MachineTime Now() override { return now_; }
  std::int32_t TimeOfDayHundredths() override { return 0; }
  MachineTime WaitUntil(MachineTime deadline, WaitFor) override {
    deadlines.push_back(deadline);
    if (deadline > now_) now_ = deadline;
    return now_;
  }
  bool NextInput(platform::Input&) override { return false; }
  platform::PointerPixel Pointer() override { return {}; }
  bool HasDisplay() const override { return true; }
  void Show(const ScreenPixels&, const std::vector<platform::Rect>&) override {}
  void SetPointerVisible(bool) override {}
  void PlayTone(int, double) override {}

  std::vector<MachineTime> deadlines;  // as the machine was given them

 private:
  MachineTime now_;
};

class TextSink : public recording::LineSink {
 public:
  void WriteLine(std::string_view line) override { lines.emplace_back(line); }
  std::vector<std::string> lines;
};

// Where the window's clock may stand when the game starts: at 0, and a day on.
const std::vector<MachineTime> kStarts = {0, 24 * 60 * 60 * platform::kTimePerSecond + 7};

TEST(RecordingMachine, AWaitEndsAtItsDeadlineOnTheMachinesOwnClock) {
  for (const MachineTime start : kStarts) {
    SCOPED_TRACE(start);
    ClockMachine machine(start);
    TextSink sink;
    recording::RecordingMachine recorder(machine, sink);
    EXPECT_EQ(recorder.Now(), 0);
    EXPECT_EQ(recorder.WaitUntil(platform::kTimePerFrame, WaitFor::kDeadline),
              platform::kTimePerFrame);
    ASSERT_EQ(machine.deadlines.size(), 1u);
    EXPECT_EQ(machine.deadlines[0], start + platform::kTimePerFrame);
    EXPECT_EQ(sink.lines.back(), "wait 1000");
  }
}

// A game that waits for each frame of five seconds: 350 frames, whatever the
// machine's clock read when it started; a deadline given to the machine on the
// recording's clock would lie in its past, and the game would spin.
TEST(RecordingMachine, FiveSecondsOfFramesTakeThreeHundredAndFiftyWaits) {
  constexpr MachineTime kFiveSeconds = 5 * platform::kTimePerSecond;
  for (const MachineTime start : kStarts) {
    SCOPED_TRACE(start);
    ClockMachine machine(start);
    TextSink sink;
    recording::RecordingMachine recorder(machine, sink);
    MachineTime now = recorder.Now();
    int waits = 0;
    while (now < kFiveSeconds && waits <= 1000) {
      now = recorder.WaitUntil(now + platform::kTimePerFrame, WaitFor::kDeadline);
      ++waits;
    }
    EXPECT_EQ(waits, 350);
    EXPECT_EQ(sink.lines.back(), "wait 350000");
  }
}

std::string FileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every line is in the file as soon as it is written, before the file is closed: a
// program killed then loses nothing already played.
TEST(RecordingFileSink, EachLineIsInTheFileAsItIsWritten) {
  TempDirectory dir("burgerstand-sink");
  const std::string path = (dir.path() / "game.rec").string();
  recording::FileLineSink sink;
  const Status opened = sink.Open(path);
  ASSERT_TRUE(opened) << opened.Why();
  sink.WriteLine("burgerstand-recording 2");
  EXPECT_EQ(FileText(path), "burgerstand-recording 2\n");
  sink.WriteLine("now 0");
  EXPECT_EQ(FileText(path), "burgerstand-recording 2\nnow 0\n");
  EXPECT_TRUE(sink.Close());
}

// On a full disk the harness's run stops at the first line that cannot be written,
// naming it; the window's recording stops there and the game plays on.
TEST(RecordingFileSink, AFailedWriteStopsOrIsToldAsItsOwnerChose) {
  {
    recording::FileLineSink sink(recording::OnWriteFailure::kStop);
    const Status opened = sink.Open("/dev/full");
    ASSERT_TRUE(opened) << opened.Why();
    try {
      sink.WriteLine("burgerstand-recording 2");
      ADD_FAILURE() << "a line written to a full disk";
    } catch (const recording::RecordingNotWritten& e) {
      EXPECT_STREQ(e.what(),
                   "cannot write the recording /dev/full at its line 1: No space left on device");
    }
    EXPECT_FALSE(sink.Close());
  }
  {
    recording::FileLineSink sink(recording::OnWriteFailure::kTellAndPlayOn);
    const Status opened = sink.Open("/dev/full");
    ASSERT_TRUE(opened) << opened.Why();
    EXPECT_NO_THROW(sink.WriteLine("burgerstand-recording 2"));
    EXPECT_NO_THROW(sink.WriteLine("now 0"));
    EXPECT_NO_THROW(sink.Finish());
    EXPECT_FALSE(sink.Close());
  }
}

}  // namespace
