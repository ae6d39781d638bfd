#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "harness/playback_run.h"
#include "harness/replay_run.h"
#include "recording/recording_format.h"
#include "recording/recording_machine.h"
#include "recording/text_line_sink.h"
#include "test_support.h"

namespace {

using nlohmann::json;

struct GameRun {
  int status = 0;
  std::string out;
  std::string err;
  std::string recording;  // what the run recorded
};

// A scripted run of the game, recorded.
GameRun Record(const std::string& script,
               const std::filesystem::path& folder = BURGERSTAND_ASSETS) {
  const InDirectory assets(folder);
  std::istringstream in(script);
  std::ostringstream out, err;
  recording::TextLineSink sink;
  GameRun run;
  run.status = RunReplay(in, out, err, {}, &sink);
  run.out = out.str();
  run.err = err.str();
  run.recording = sink.text;
  return run;
}

// A recording played back, with `script` where it stops when there is one.
GameRun Play(const std::string& recordingText, const char* script = nullptr,
             const std::filesystem::path& folder = BURGERSTAND_ASSETS) {
  const InDirectory assets(folder);
  std::istringstream file(recordingText);
  recording::RecordingReader reader(file);
  GameRun run;
  if (const Status started = reader.Start(); !started) {
    ADD_FAILURE() << "not a recording: " << started.Why();
    run.status = -1;
    return run;
  }
  std::istringstream in(script != nullptr ? script : "");
  std::ostringstream out, err;
  run.status = RunPlayback(reader, "game.rec", script != nullptr ? &in : nullptr, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

std::string LastLine(const std::string& text) {
  std::string line;
  std::istringstream lines(text);
  for (std::string next; std::getline(lines, next);) {
    if (!next.empty()) line = next;
  }
  return line;
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// Up to the first click on the store's line, a second after it.
const std::string kUntilTheStore =
    "wait 3\n"
    // a purchase of 10 burgers, typed
    "click 80 65\nframes 3\nclick 40 60\nframes 3\ntype 10\nkey enter\nwait 5\nclick 280 9\n"
    "frames 3\n"
    // nine new menu prices, typed
    "click 80 145\nframes 3\nclick 115 165\nframes 3\n"
    "type 4.25\nkey enter\ntype 2.5\nkey enter\ntype 1\nkey enter\ntype 1.5\nkey enter\n"
    "type 2\nkey enter\ntype 1.25\nkey enter\ntype .75\nkey enter\ntype 1\nkey enter\n"
    "type 0.5\nkey enter\nframes 3\nclick 195 165\nframes 3\n"
    // the store opens; a click on its first ingredient
    "click 80 105\nwait 1\nclick 24 146\nwait 1\n";

// The rest of the day: another click, the time running out, the report, QUIT.
const std::string kRestOfTheGame =
    "click 24 181\nwait 2\nwait 20\nclick 280 9\nframes 3\nclick 235 145\nframes 3\n";

class RecordedGame : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    whole_ = new GameRun(Record(kUntilTheStore + kRestOfTheGame));
    cut_ = new GameRun(Record(kUntilTheStore));
  }
  static void TearDownTestSuite() {
    delete whole_;
    delete cut_;
  }
  static const GameRun& whole() { return *whole_; }
  static const GameRun& cut() { return *cut_; }

 private:
  static GameRun* whole_;
  static GameRun* cut_;
};

GameRun* RecordedGame::whole_ = nullptr;
GameRun* RecordedGame::cut_ = nullptr;

TEST_F(RecordedGame, ARecordedRunEndsWithTheGamesStateAndEnd) {
  ASSERT_EQ(whole().status, 0) << whole().err;
  EXPECT_EQ(LastLine(whole().out), "end: exit");
  EXPECT_EQ(whole().recording.rfind("burgerstand-recording 2\nstart 12:00:00.00\n", 0), 0u);
  EXPECT_EQ(LastLine(whole().recording), "end exit");
  const json state = json::parse(Replace(
      whole().recording.substr(whole().recording.rfind("\nstate ") + 7), "\nend exit\n", ""));
  EXPECT_EQ(state["currentDay"], 2) << "the store day ended";
  EXPECT_LE(state["Ingredient"][1]["stock"].get<int>(), 12);
  EXPECT_EQ(state["MenuItem"][1]["price"], 4.25);
}

TEST_F(RecordedGame, PlaysBackToTheSameEndInTheSameState) {
  const GameRun played = Play(whole().recording, "state -\n");
  EXPECT_EQ(played.status, 0) << played.out << played.err;
  EXPECT_EQ(LastLine(played.out), "end: exit");
  // The script's `state -` after the end shows the recorded state.
  const std::string recorded = whole().recording.substr(whole().recording.rfind("\nstate ") + 7);
  const std::string shown = played.out.substr(0, played.out.find('\n'));
  EXPECT_EQ(json::parse(shown), json::parse(recorded.substr(0, recorded.find('\n'))));
}

TEST_F(RecordedGame, ACutRecordingPlaysToItsCutAndEndsAsAScript) {
  ASSERT_EQ(LastLine(cut().out), "end: script");
  // The same game up to where its script ran out: the start of the whole one.
  ASSERT_EQ(whole().recording.compare(0, cut().recording.size(), cut().recording), 0);
  EXPECT_EQ(cut().recording.find("\nstate "), std::string::npos);

  const GameRun played = Play(cut().recording);
  EXPECT_EQ(played.status, 0) << played.err;
  EXPECT_EQ(LastLine(played.out), "end: script");

  // A script then plays on from the cut, in the store.
  const GameRun on = Play(cut().recording, "state -\nwait 1\n");
  EXPECT_EQ(LastLine(on.out), "end: script");
  const json state = json::parse(on.out.substr(0, on.out.find('\n')));
  EXPECT_EQ(state["storeOpen"], 1);
  EXPECT_GE(state["Ingredient"][1]["stock"].get<int>(), 11);
}

TEST_F(RecordedGame, ARecordingCutInsideALinePlaysToItsLastWholeLine) {
  // As a full disk leaves it: the start of a line written, not its end.
  const std::string& rec = cut().recording;
  const auto lastLine = rec.rfind('\n', rec.size() - 2) + 1;
  const GameRun played = Play(rec.substr(0, lastLine + 3), "state -\n");
  EXPECT_EQ(played.status, 0) << played.err;
  EXPECT_EQ(LastLine(played.out), "end: script");
  const json state = json::parse(played.out.substr(0, played.out.find('\n')));
  EXPECT_EQ(state["storeOpen"], 1);
}

// The number of the line that `text` begins at `at`.
std::string LineAt(const std::string& text, std::size_t at) {
  return std::to_string(1 + std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
}

struct Break {
  const char* what;
  std::string from, to;  // in the recording
  std::string message;   // what standard error says, after the recording's name
};

TEST_F(RecordedGame, ALineThatCannotBeReadEndsThePlaybackWhereTheGameComesToIt) {
  const std::string& rec = whole().recording;
  const auto pointer = rec.find("\npointer 80 65\n") + 1;
  const auto state = rec.rfind("\nstate {") + 1;
  ASSERT_NE(pointer, 0u);
  const std::vector<Break> breaks = {
      {"a reading out of range", "\npointer 80 65\n", "\npointer 80 65000\n",
       "game.rec: line " + LineAt(rec, pointer) + ": pointer wants X Y"},
      {"a state that is not JSON", "\nstate {", "\nstate {{",
       "game.rec: line " + LineAt(rec, state) + ": the state is not JSON"},
  };
  for (const Break& b : breaks) {
    SCOPED_TRACE(b.what);
    const std::string edited = Replace(rec, b.from, b.to);
    ASSERT_NE(edited, rec);
    const GameRun played = Play(edited, "shot /dev/null\n");
    EXPECT_EQ(played.status, 2);
    EXPECT_NE(played.err.find(b.message), std::string::npos) << played.err;
    EXPECT_EQ(played.out.find("end: "), std::string::npos) << "no end line: " << played.out;
  }
}

TEST_F(RecordedGame, AClickElsewhereDiverges) {
  // The ORDER FOOD click moved off every button: the purchase never happens.
  const std::string edited = Replace(whole().recording, "pointer 80 65\n", "pointer 5 190\n");
  ASSERT_NE(edited, whole().recording);
  const GameRun played = Play(edited);
  EXPECT_EQ(played.status, 1);
  EXPECT_EQ(LastLine(played.out).rfind("end: error recording diverges: ", 0), 0u) << played.out;
}

struct Edit {
  const char* what;
  std::string from, to;    // in the recording
  const char* divergence;  // what the end line names
};

TEST_F(RecordedGame, AnEditedRecordingNamesWhereItDiverges) {
  const std::string& rec = whole().recording;
  const std::string stateLine = rec.substr(rec.rfind("\nstate ") + 1);
  const std::string balance = "\"bankBalance\":";
  const auto at = stateLine.find(balance);
  ASSERT_NE(at, std::string::npos);
  const std::string lastReading = rec.substr(0, rec.rfind("\nstate "));
  const std::string reading = lastReading.substr(lastReading.rfind('\n') + 1);

  const std::vector<Edit> edits = {
      {"another balance", stateLine.substr(0, at + balance.size()),
       stateLine.substr(0, at + balance.size()) + "1",
       "end: error recording diverges: bankBalance"},
      {"another end", "\nend exit\n", "\nend error File not found\n",
       "end: error recording diverges: line "},
      {"an answer more", "\n" + reading + "\nstate ", "\n" + reading + "\n" + reading + "\nstate ",
       "the game has ended, the recording goes on"},
  };
  for (const Edit& e : edits) {
    SCOPED_TRACE(e.what);
    const std::string edited = Replace(rec, e.from, e.to);
    ASSERT_NE(edited, rec);
    const GameRun played = Play(edited);
    EXPECT_EQ(played.status, 1);
    EXPECT_NE(LastLine(played.out).find(e.divergence), std::string::npos) << played.out;
  }
}

TEST_F(RecordedGame, AnswerOfAnotherKindDivergesNamingItsLine) {
  // The first pointer reading turned into the time of day.
  const std::string& rec = whole().recording;
  const auto at = rec.find("\npointer ");
  ASSERT_NE(at, std::string::npos);
  std::string edited = rec;
  edited.replace(at + 1, rec.find('\n', at + 1) - at - 1, "clock 12:00:00.00");
  const GameRun played = Play(edited);
  EXPECT_EQ(played.status, 1);
  EXPECT_EQ(LastLine(played.out), "end: error recording diverges: line " + LineAt(rec, at + 1) +
                                      ": the game reads the pointer, the recording has 'clock "
                                      "12:00:00.00'");
}

TEST_F(RecordedGame, AClosedWindowEndsTheGameAsEscDoes) {
  // Cut where the game takes its input on the main menu, and the window closes there.
  const std::string& rec = whole().recording;
  const auto at = rec.find("\ninput none\n", rec.find("\npointer "));
  ASSERT_NE(at, std::string::npos);
  const std::string closed = rec.substr(0, at + 1) + "input close\n";
  const GameRun played = Play(closed);
  EXPECT_EQ(played.status, 0) << played.out;
  EXPECT_EQ(LastLine(played.out), "end: exit");
}

TEST_F(RecordedGame, AStandStillOutOfSightPlaysBackAsRecorded) {
  // Cut in the store where the game takes its input, and the page went out of sight
  // there for 30 s: the game reads both clocks as it goes and as it comes back, and
  // waits for its return in between. Any other order of readings would diverge.
  const std::string& rec = cut().recording;
  const auto at = rec.rfind("\ninput none\n");
  ASSERT_NE(at, std::string::npos);
  const auto lastClock = rec.rfind("\nclock ");
  ASSERT_NE(lastClock, std::string::npos);
  const auto wait = rec.rfind("\nwait ", at);
  ASSERT_NE(wait, std::string::npos);
  const long long left = std::stoll(rec.substr(wait + 6)) + 100;
  const long long back = left + 30LL * 70000;
  const std::string away = rec.substr(0, at + 1) + "input away\nnow " + std::to_string(left) +
                           "\nclock 12:00:03.00\ninput none\nwait " + std::to_string(back) +
                           "\ninput back\nnow " + std::to_string(back) +
                           "\nclock 12:00:33.00\ninput none\n";
  const GameRun played = Play(away, "state -\n");
  EXPECT_EQ(played.status, 0) << played.out << played.err;
  EXPECT_EQ(LastLine(played.out), "end: script");
  const json state = json::parse(played.out.substr(0, played.out.find('\n')));
  EXPECT_EQ(state["storeOpen"], 1) << "the day goes on";
}

// A recording made by hand to break the clocks: from the game's first input, spells
// out of sight, each from time 0 to `back`, as many as it takes the time away past
// what any time may hold.
std::string SpellsOutOfSight(long long back, int spells) {
  std::string text = "burgerstand-recording 2\nstart 12:00:00.00\n";
  const std::string at = std::to_string(back);
  for (int i = 0; i < spells; ++i) {
    text += "input away\nnow 0\nclock 12:00:00.00\ninput none\nwait " + at + "\ninput back\nnow " +
            at + "\nclock 12:00:00.00\n";
  }
  return text + "input none\n";
}

struct HostileClock {
  const char* what;
  long long back;
  std::string message;  // what standard error says
};

// 4,167 spells of a thousand years would add up past the largest number the clocks
// hold: the line that cannot be is refused before any of it is added.
TEST(HostileRecording, SpellsOutOfSightPastAThousandYearsEndNamingTheLine) {
  const std::vector<HostileClock> cases = {
      {"spells to a thousand years", recording::kLongestTime,
       "game.rec: line 7: wait wants a time: a whole number of 1/70000 s below 2213568000000000"},
      {"spells to a unit short of it, and back to 0", recording::kLongestTime - 1,
       "game.rec: line 12: the time goes back, from 2213567999999999 to 0"},
  };
  for (const HostileClock& c : cases) {
    SCOPED_TRACE(c.what);
    const GameRun played = Play(SpellsOutOfSight(c.back, 4167));
    EXPECT_EQ(played.status, 2);
    EXPECT_NE(played.err.find(c.message), std::string::npos) << played.err;
    EXPECT_EQ(played.out.find("end: "), std::string::npos) << "no end line: " << played.out;
  }
}

TEST(RecordedStop, EndsWithTheStopAndPlaysBackToIt) {
  // The order food screen's fifth picture is missing: the game stops, shows the
  // message, and a key ends it.
  const TempDirectory folder("burgerstand-recorded-stop");
  for (const auto& entry : std::filesystem::directory_iterator(BURGERSTAND_ASSETS)) {
    if (entry.path().filename() != "F-5.img") {
      std::filesystem::copy_file(entry.path(), folder.path() / entry.path().filename());
    }
  }
  const GameRun stopped = Record("wait 3\nclick 80 65\nframes 3\nkey x\nframes 3\n", folder.path());
  ASSERT_EQ(stopped.status, 1) << stopped.err;
  EXPECT_EQ(LastLine(stopped.out), "end: error File not found");
  EXPECT_EQ(LastLine(stopped.recording), "end error File not found");

  const GameRun played = Play(stopped.recording, nullptr, folder.path());
  EXPECT_EQ(played.status, 1);
  EXPECT_EQ(LastLine(played.out), "end: error File not found");

  // With every picture there, the same answers lead elsewhere.
  const GameRun elsewhere = Play(stopped.recording);
  EXPECT_EQ(elsewhere.status, 1);
  EXPECT_EQ(LastLine(elsewhere.out).rfind("end: error recording diverges: ", 0), 0u)
      << elsewhere.out;
}

// The `state -` lines a run printed, in order.
std::vector<std::string> StateLines(const std::string& out) {
  std::vector<std::string> states;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind('{', 0) == 0) states.push_back(line);
  }
  return states;
}

struct Continuation {
  const char* name;
  std::string recorded;  // the script that was recorded, cut where it ends
  std::string rest;      // played on from the cut
};

// A recording cut where its script ran out, played on by the rest of the script, is
// the run of the whole script: the same states, clock and tickets included.
TEST(CutRecording, PlayedOnByAScriptIsTheWholeScriptsRun) {
  const std::vector<Continuation> cases = {
      {"a plain wait", "wait 5\n", "state -\n"},
      {"cut in the line editor, a quantity typed after it",
       "clock 09:30:00.00\nwait 3\nclick 80 65\nframes 3\nclick 40 60\nframes 3\n",
       "wait 2.5\nstate -\ntype 10\nkey enter\nwait 5\nstate -\n"},
      {"cut on the main menu before the time of day was read, the store opened after",
       "clock 18:45:30.00\nwait 3\nframes 7\n",
       "click 80 105\nwait 1\nstate -\nclick 24 146\nwait 20\nstate -\n"},
  };
  for (const Continuation& c : cases) {
    SCOPED_TRACE(c.name);
    const GameRun whole = Record(c.recorded + c.rest);
    const GameRun cut = Record(c.recorded);
    ASSERT_EQ(LastLine(cut.out), "end: script");
    const GameRun on = Play(cut.recording, (c.rest).c_str());
    EXPECT_EQ(LastLine(on.out), "end: script") << on.err;
    const auto expected = StateLines(whole.out);
    ASSERT_FALSE(expected.empty());
    const auto played = StateLines(on.out);
    ASSERT_EQ(played.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(json::parse(played[i]), json::parse(expected[i])) << "state " << i;
    }
  }
}

TEST(CutRecording, CutInTheLineEditorBuysWhatTheScriptTypes) {
  const GameRun cut = Record("wait 3\nclick 80 65\nframes 3\nclick 40 60\nframes 3\n");
  const GameRun on = Play(cut.recording, "type 10\nkey enter\nwait 5\nstate -\n");
  const auto states = StateLines(on.out);
  ASSERT_EQ(states.size(), 1u) << on.out << on.err;
  const json state = json::parse(states[0]);
  EXPECT_EQ(state["Ingredient"][1]["stock"], 12);
  EXPECT_EQ(state["bankBalance"], 12.5);
}

TEST(RecordedClock, IsTheTimeOfDayTheScriptSaw) {
  // The script's own `state -` and the played recording's show the same clock.
  const GameRun recorded = Record("clock 08:15:00.00\nwait 5\nstate -\n");
  const auto states = StateLines(recorded.out);
  ASSERT_EQ(states.size(), 1u);
  EXPECT_DOUBLE_EQ(json::parse(states[0])["clock"].get<double>(), 8 * 3600 + 15 * 60 + 5);
  EXPECT_EQ(recorded.recording.rfind("burgerstand-recording 2\nstart 08:15:00.00\n", 0), 0u);
  const GameRun played = Play(recorded.recording, "state -\n");
  const auto shown = StateLines(played.out);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(json::parse(shown[0]), json::parse(states[0]));
}

// Ten hours at the main menu and in the line editor: the harness lets the idle time
// pass at once, in a few answers of the machine instead of one a frame or a
// millisecond, and the state shows up at the frame the passes one by one reach.
TEST(IdleTime, IsSkippedToTheNextCommand) {
  struct Case {
    const char* name;
    std::string script;
    double seconds;  // the script's virtual time
    double within;   // the state comes at the next frame, or the editor's next poll
  };
  const std::vector<Case> cases = {
      {"at the main menu", "wait 3\nwait 36000\nstate -\n", 36003, 1.0 / 70},
      {"in the line editor", "wait 3\nclick 80 65\nframes 3\nclick 40 60\nwait 36000\nstate -\n",
       36003 + 11.0 / 70, 0.001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GameRun run = Record(c.script);
    const auto states = StateLines(run.out);
    ASSERT_EQ(states.size(), 1u) << run.out << run.err;
    EXPECT_LT(std::count(run.recording.begin(), run.recording.end(), '\n'), 300);
    const double clock = json::parse(states[0])["clock"].get<double>();
    EXPECT_GE(clock, 43200 + c.seconds - 1e-6);
    EXPECT_LT(clock, 43200 + c.seconds + c.within);
  }
  // The title card's pause ends at 2 s and the frames follow on from there: the
  // state at 36,003 s falls on a frame.
  EXPECT_EQ(json::parse(StateLines(Record(cases[0].script).out).at(0))["clock"], 79203.0);
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A recording of the first version: a purchase typed into the line editor, which told
// its idle length at every empty poll, then QUIT.
TEST(FirstVersionRecording, PlaysToItsEndAndOnFromACutInTheLineEditor) {
  const std::string v1 =
      ReadFile(std::filesystem::path(BURGERSTAND_RECORDINGS) / "purchase-v1.rec");
  ASSERT_EQ(v1.rfind("burgerstand-recording 1\n", 0), 0u);
  const GameRun whole = Play(v1, "state -\n");
  EXPECT_EQ(LastLine(whole.out), "end: exit") << whole.out;
  EXPECT_EQ(json::parse(StateLines(whole.out).at(0))["Ingredient"][1]["stock"], 12);

  // Cut as a window's recording is cut while the editor waits for a key: after the
  // idle length it told, a thousand years, before the wait ended.
  const auto editor = v1.find("\nidlewait 70\n", v1.find("\npointer 40 60\n"));
  ASSERT_NE(editor, std::string::npos);
  const std::string cut = v1.substr(0, editor) + "\nidlewait 2207520000000000\n";
  const GameRun on = Play(cut, "type 7\nkey enter\nwait 5\nstate -\n");
  const auto states = StateLines(on.out);
  ASSERT_EQ(states.size(), 1u) << on.out << on.err;
  EXPECT_EQ(json::parse(states[0])["Ingredient"][1]["stock"], 9);
  EXPECT_EQ(LastLine(on.out), "end: script");
}

// Taps beside MAIN MENU and beside an ingredient of the open store, then the report
// and QUIT: each tap's press tells its finger's reach, and the game plays back to the
// same end. Without the reach the taps land on nothing and the game goes otherwise.
TEST(RecordedTaps, PlayBackWithTheirReachAndDivergeWithout) {
  const GameRun taps = Record(
      "wait 3\nclick 80 65\nframes 3\ntap 280 20\nframes 3\n"
      "click 80 105\nwait 1\ntap 38 140\nwait 2\nwait 20\nclick 280 9\nframes 3\n"
      "click 235 145\nframes 3\n");
  ASSERT_EQ(LastLine(taps.out), "end: exit") << taps.out << taps.err;
  const std::string tap = "\ninput down 1 10\n";
  const auto first = taps.recording.find(tap);
  ASSERT_NE(first, std::string::npos) << "a tap's press tells its reach";
  EXPECT_NE(taps.recording.find(tap, first + 1), std::string::npos) << "both taps";
  EXPECT_EQ(taps.recording.find("\ninput down 1 0\n"), std::string::npos);

  const GameRun played = Play(taps.recording);
  EXPECT_EQ(played.status, 0) << played.out << played.err;
  EXPECT_EQ(LastLine(played.out), "end: exit");

  const GameRun asClicks = Play(Replace(taps.recording, tap, "\ninput down 1\n"));
  EXPECT_EQ(asClicks.status, 1);
  EXPECT_EQ(LastLine(asClicks.out).rfind("end: error recording diverges: ", 0), 0u) << asClicks.out;
}

}  // namespace
