// A game brought back from its cut recording: the file written on after its last
// whole line, the live machine's clocks read on from the recording's, and the whole
// game, continued on the harness's machine, one recording that plays to its end.

#include "recorded_game/continued_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "backends/headless/replay_machine.h"
#include "harness/playback_run.h"
#include "harness/replay_run.h"
#include "platform/resumed_machine.h"
#include "recorded_game/state_dump.h"
#include "recording/recording_file_sink.h"
#include "recording/text_line_sink.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

struct GoOnCase {
  const char* name;
  std::string before;
  std::string after;  // once "x" is written on
};

TEST(RecordingGoesOn, AfterTheLastWholeLineAndNotBeforeTheFirstWrite) {
  const std::vector<GoOnCase> cases = {
      {"ends with its line end", "a\nb\n", "a\nb\nx\n"},
      {"its last line cut short", "a\nb\npart", "a\nb\nx\n"},
      {"a carriage return kept", "a\r\nb\r\n", "a\r\nb\r\nx\n"},
  };
  const TempDirectory folder("go-on");
  for (const GoOnCase& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = folder.path() / "game.rec";
    WriteFile(file, c.before);
    recording::FileLineSink sink;
    const Status opened = sink.OpenToGoOn(file.string());
    ASSERT_TRUE(opened) << opened.Why();
    EXPECT_EQ(ReadFile(file), c.before) << "nothing changes before the first write";
    sink.WriteLine("x");
    EXPECT_TRUE(sink.Close());
    EXPECT_EQ(ReadFile(file), c.after);
  }
  recording::FileLineSink sink;
  const Status missing = sink.OpenToGoOn((folder.path() / "none.rec").string());
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.Why().find("none.rec"), std::string::npos) << missing.Why();
  EXPECT_FALSE(sink.OpenToGoOn(folder.path().string()));
}

// A live machine whose clock the test sets.
class FakeLive : public platform::Machine {
 public:
  platform::MachineTime now = 0;
  platform::MachineTime askedDeadline = 0;
  bool visible = false;

  platform::MachineTime Now() override { return now; }
  std::int32_t TimeOfDayHundredths() override { return 999; }  // never read
  platform::MachineTime WaitUntil(platform::MachineTime deadline, platform::WaitFor) override {
    askedDeadline = deadline;
    if (deadline < platform::kNever) now = std::max(now, deadline);
    return now;
  }
  bool NextInput(platform::Input&) override { return false; }
  platform::PointerPixel Pointer() override { return {}; }
  bool HasDisplay() const override { return true; }
  void Show(const ScreenPixels&, const std::vector<platform::Rect>&) override {}
  void SetPointerVisible(bool v) override { visible = v; }
  void PlayTone(int, double) override {}
};

TEST(ResumedMachine, ReadsOnFromTheRecordingsClocksWithTheTimeBetweenTakenOff) {
  FakeLive live;
  live.now = 5'000'000;  // the live machine has run a while before the hand-over
  platform::ResumedMachine resumed(live);
  platform::HandOver where;
  where.facts.now = 700'000;                                  // ten seconds into the recording
  where.facts.timeOfDay = platform::kHundredthsPerDay - 500;  // 23:59:55.00 at its start
  where.facts.timeOfDayAt = 0;
  where.facts.pointerVisible = true;
  resumed.GoOnFrom(where);
  EXPECT_TRUE(live.visible);
  EXPECT_EQ(resumed.Now(), 700'000);
  // Across midnight: 23:59:55 + 10 s, then a second later.
  EXPECT_EQ(resumed.TimeOfDayHundredths(), 500);
  EXPECT_EQ(resumed.WaitUntil(770'000, platform::WaitFor::kDeadline), 770'000);
  EXPECT_EQ(live.askedDeadline, 5'070'000);
  EXPECT_EQ(resumed.TimeOfDayHundredths(), 600);
  resumed.WaitUntil(platform::kNever, platform::WaitFor::kNextInput);
  EXPECT_EQ(live.askedDeadline, platform::kNever) << "a wait for input stays one";
  platform::Input input;
  EXPECT_FALSE(resumed.NextInput(input)) << "nothing came";
}

TEST(ResumedMachine, TellsAGameThatWentOutOfSightThatItIsBack) {
  FakeLive live;
  platform::ResumedMachine resumed(live);
  platform::HandOver where;
  where.facts.now = 1000;
  where.away = true;
  resumed.GoOnFrom(where);
  live.askedDeadline = -1;
  EXPECT_EQ(resumed.WaitUntil(platform::kNever, platform::WaitFor::kNextInput), 1000)
      << "the sleep ends at once";
  EXPECT_EQ(live.askedDeadline, -1) << "without waiting on the live machine";
  platform::Input input;
  ASSERT_TRUE(resumed.NextInput(input));
  EXPECT_EQ(input.kind, platform::Input::Kind::kBack);
  EXPECT_FALSE(resumed.NextInput(input));
}

std::string Recorded(const std::string& script) {
  const InDirectory assets(BURGERSTAND_ASSETS);
  std::istringstream in(script);
  std::ostringstream out, err;
  recording::TextLineSink sink;
  RunReplay(in, out, err, {}, &sink);
  return sink.text;
}

// Continues the recording in `file` on the harness's machine driven by `rest`.
Continued ContinueOnTheHarness(const fs::path& file, const std::string& rest) {
  const InDirectory assets(BURGERSTAND_ASSETS);
  std::ifstream played(file, std::ios::binary);
  recording::RecordingReader reader(played);
  const Status started = reader.Start();
  EXPECT_TRUE(started) << started.Why();
  recording::FileLineSink sink;
  const Status opened = sink.OpenToGoOn(file.string());
  EXPECT_TRUE(opened) << opened.Why();
  std::istringstream script(rest);
  std::ostringstream out;
  ReplayMachine live(script, out);
  live.DescribeStateWith(StateJson);
  Continued continued;
  try {
    continued = RunContinuedGame(live, reader, sink);
  } catch (const ReplayScriptEnded&) {
    ADD_FAILURE() << "the script ran out before the game ended";
  }
  EXPECT_TRUE(sink.Close());
  return continued;
}

std::string PlayedEnd(const fs::path& file) {
  const InDirectory assets(BURGERSTAND_ASSETS);
  std::ifstream played(file, std::ios::binary);
  recording::RecordingReader reader(played);
  const Status started = reader.Start();
  EXPECT_TRUE(started) << started.Why();
  std::ostringstream out, err;
  RunPlayback(reader, file.string(), nullptr, out, err);
  return out.str() + err.str();
}

TEST(ContinuedGame, GoesOnInTheSameFileWhichPlaysAsOneRecording) {
  // Killed in the store while the ticket's time runs, its last line cut short.
  const std::string killed =
      Recorded("wait 3\nclick 80 105\nwait 1\nclick 24 146\nwait 1.5\n") + "wait 12";
  const TempDirectory folder("continued");
  const fs::path file = folder.path() / "game.rec";
  WriteFile(file, killed);
  const Continued continued =
      ContinueOnTheHarness(file, "wait 40\nclick 280 9\nframes 3\nclick 235 145\nframes 3\n");
  ASSERT_EQ(continued.outcome, Continued::Outcome::kPlayed) << continued.why;
  EXPECT_EQ(continued.status, 0);
  const std::string whole = ReadFile(file);
  EXPECT_EQ(whole.rfind(killed.substr(0, killed.rfind('\n') + 1), 0), 0u);
  EXPECT_EQ(whole.find("burgerstand-recording", 1), std::string::npos);
  EXPECT_EQ(whole.find("wait 12\n"), std::string::npos) << "the cut line is gone";
  EXPECT_NE(whole.find("\"currentDay\":2"), std::string::npos) << "the day ran out";
  EXPECT_EQ(PlayedEnd(file), "end: exit\n");

  // That game is over now: its file is not played on, and stays as it is.
  const Continued again = ContinueOnTheHarness(file, "wait 1\n");
  EXPECT_EQ(again.outcome, Continued::Outcome::kOver);
  EXPECT_EQ(ReadFile(file), whole);
}

TEST(ContinuedGame, ARecordingThatDivergesIsNotPlayedOn) {
  std::string cut = Recorded("wait 3\nclick 80 65\nframes 3\n");
  const auto at = cut.find("\nnow ", cut.size() / 2);
  ASSERT_NE(at, std::string::npos);
  cut.replace(at + 1, cut.find('\n', at + 1) - at - 1, "input none");
  const TempDirectory folder("diverges");
  const fs::path file = folder.path() / "game.rec";
  WriteFile(file, cut);
  const Continued continued = ContinueOnTheHarness(file, "wait 1\n");
  EXPECT_EQ(continued.outcome, Continued::Outcome::kDiverges);
  EXPECT_NE(continued.why.find("line "), std::string::npos) << continued.why;
  EXPECT_EQ(ReadFile(file), cut);
}

// A page hidden, then taken away: the game it keeps stands still out of sight; brought
// back, it goes on.
TEST(ContinuedGame, AGameTakenAwayOutOfSightGoesOnWhenBroughtBack) {
  // The recording as the page hidden then writes it: at a look at the input, the
  // game went out of sight, read both clocks, and waits until it is back.
  const std::string recorded = Recorded("wait 3\nclick 80 105\nwait 1\n");
  const auto look = recorded.rfind("\ninput none\n");
  ASSERT_NE(look, std::string::npos);
  // The time it went away: the last one read, a `now` or the end of a `wait`.
  const auto lastNow = recorded.rfind("\nnow ", look);
  const auto lastWait = recorded.rfind("\nwait ", look);
  ASSERT_NE(lastNow, std::string::npos);
  const auto lastTime = lastWait == std::string::npos ? lastNow : std::max(lastNow, lastWait);
  const auto word = recorded.find(' ', lastTime) + 1;
  const std::string at = recorded.substr(word, recorded.find('\n', word) - word);
  const std::string away =
      recorded.substr(0, look + 1) + "input away\nnow " + at + "\nclock 12:00:04.30\ninput none\n";
  const TempDirectory folder("away");
  const fs::path file = folder.path() / "game.rec";
  WriteFile(file, away);
  const Continued continued = ContinueOnTheHarness(file, "wait 2\nkey esc\nwait 1\n");
  ASSERT_EQ(continued.outcome, Continued::Outcome::kPlayed) << continued.why;
  const std::string whole = ReadFile(file);
  EXPECT_NE(whole.find("input back", away.size()), std::string::npos) << whole.substr(away.size());
  EXPECT_EQ(PlayedEnd(file), "end: exit\n");
}

}  // namespace
