// A recording cut after any of its lines and played on by the rest of its script is
// the run of the whole script: the same states, field by field, the same pictures,
// pixel by pixel, and the same answers of the machine after the cut, line by line. The rest of the
// script starts where the recording leaves the game; what the recording cannot know (input that had
// come but that the game had not read yet, a pointer moved but not read) is given again at the cut,
// as docs/recordings.md says.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "backends/headless/replay_machine.h"
#include "game/entry.h"
#include "harness/playback_run.h"
#include "harness/replay_run.h"
#include "recorded_game/state_dump.h"
#include "recording/playback_machine.h"
#include "recording/recording_machine.h"
#include "recording/text_line_sink.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

using nlohmann::json;
constexpr std::int64_t kUnitsPerSecond = 70000;
constexpr std::int64_t kUnitsPerFrame = 1000;

// One primitive command of a script and the virtual time at which it is due.
struct Step {
  enum class Kind { kWait, kMove, kInput, kOutput, kClock };
  Kind kind = Kind::kWait;
  std::string line;
  std::int64_t units = 0;  // of a wait
  std::int64_t at = 0;     // when it is due (filled in by Timed)
  int inputs = 0;          // input events it queues
  std::string output;      // the file a `shot` or `state` writes
};

Step Make(Step::Kind kind, std::string line, std::int64_t units = 0, int inputs = 0,
          std::string output = {}) {
  Step s;
  s.kind = kind;
  s.line = std::move(line);
  s.units = units;
  s.inputs = inputs;
  s.output = std::move(output);
  return s;
}

std::string Lines(const std::vector<Step>& steps) {
  std::string text;
  for (const Step& s : steps) text += s.line + '\n';
  return text;
}

void Timed(std::vector<Step>& steps) {
  std::int64_t at = 0;
  for (Step& s : steps) {
    s.at = at;
    at += s.units;
  }
}

std::string WaitLine(std::int64_t units) {
  if (units % kUnitsPerFrame == 0) return "frames " + std::to_string(units / kUnitsPerFrame);
  char text[48];
  std::snprintf(text, sizeof text, "wait %.9f",
                static_cast<double>(units) / static_cast<double>(kUnitsPerSecond));
  return text;
}

// A seeded random game: clicks on the buttons of every screen (the store's line of
// ingredients among them) and anywhere, presses and releases of either button on
// their own, digits, signs and editing keys, waits from a fraction of a frame to a
// whole store day, now and then Esc or QUIT, and a `state` or `shot` every few steps.
class RandomGame {
 public:
  explicit RandomGame(std::uint64_t seed) : dice_(seed) {}

  std::vector<Step> Script(int length) {
    if (Chance(50)) {
      char clock[32];
      std::snprintf(clock, sizeof clock, "clock %02d:%02d:%02d.%02d", Below(24), Below(60),
                    Below(60), Below(100));
      Add(Make(Step::Kind::kClock, Chance(30) ? "clock 23:59:50.00" : clock));
    }
    // The title card's pause, to its end or cut short by a key.
    if (Chance(40)) {
      Wait(1 + Below(139999));
      Input("key x");
    }
    Wait(Chance(50) ? 2 * kUnitsPerSecond + Below(2000) : Below(200000));
    if (Chance(60)) Click(80, 105);  // OPEN STORE, when the main menu is there
    while (static_cast<int>(steps_.size()) < length) Act();
    Timed(steps_);
    return steps_;
  }

 private:
  int Below(int n) { return static_cast<int>(dice_() % static_cast<std::uint64_t>(n)); }
  bool Chance(int percent) { return Below(100) < percent; }

  void Add(Step step) { steps_.push_back(std::move(step)); }
  void Wait(std::int64_t units) {
    if (units > 0) Add(Make(Step::Kind::kWait, WaitLine(units), units));
  }
  void Input(const std::string& line, int events = 1) {
    Add(Make(Step::Kind::kInput, line, 0, events));
  }
  void Move(int x, int y) {
    Add(Make(Step::Kind::kMove, "move " + std::to_string(x) + " " + std::to_string(y)));
  }
  void Click(int x, int y) {
    Move(x, y);
    Input("press");
    Wait(Below(4) * kUnitsPerFrame + (Chance(20) ? Below(999) : 0));
    Input("release");
    Wait(Below(4) * kUnitsPerFrame);
  }
  void Output() {
    const bool shot = Chance(40);
    const std::string file =
        (shot ? "shot-" : "state-") + std::to_string(outputs_++) + (shot ? ".png" : ".json");
    Add(Make(Step::Kind::kOutput, (shot ? "shot " : "state ") + file, 0, 0, file));
  }

  void Act() {
    static const std::vector<std::pair<int, int>> kButtons = {
        // the main menu (QUIT apart)
        {80, 65},
        {80, 105},
        {80, 145},
        {160, 65},
        {160, 105},
        {160, 145},
        {240, 65},
        {240, 105},
        // MAIN MENU, and the menu prices' two buttons
        {280, 9},
        {115, 165},
        {195, 165},
        // ingredients to order
        {40, 60},
        {100, 60},
        {160, 60},
        {220, 60},
        {280, 90},
        {40, 125},
        {160, 160}};
    const int roll = Below(100);
    if (roll < 22) {
      const auto [x, y] =
          kButtons[static_cast<std::size_t>(Below(static_cast<int>(kButtons.size())))];
      Click(x, y);
    } else if (roll < 40) {
      // the store's line of ingredients
      Click(24 + 30 * Below(10), Chance(50) ? 146 : 181);
    } else if (roll < 44) {
      Click(Below(322) - 1, Below(202) - 1);
    } else if (roll < 48) {
      Move(Below(322) - 1, Below(202) - 1);
    } else if (roll < 51) {
      static const std::vector<std::string> kButtonEdges = {"press", "release", "rpress",
                                                            "rrelease"};
      Input(kButtonEdges[static_cast<std::size_t>(Below(4))]);
    } else if (roll < 58) {
      std::string digits;
      for (int n = 1 + Below(4); n > 0; --n) digits += static_cast<char>('0' + Below(10));
      if (Chance(30))
        digits.insert(static_cast<std::size_t>(Below(static_cast<int>(digits.size()))), ".");
      Input("type " + digits, static_cast<int>(digits.size()));
    } else if (roll < 66) {
      static const std::vector<std::string> kKeys = {"enter", "enter", "enter",  "tab", "backspace",
                                                     "left",  "right", "delete", "-",   "x"};
      Input("key " + kKeys[static_cast<std::size_t>(Below(static_cast<int>(kKeys.size())))]);
    } else if (roll < 67) {
      // Seldom the end of the game; else the line editor's Esc, or nothing.
      if (Below(20) == 0) {
        Chance(50) ? Input("key esc") : Click(235, 145);  // QUIT, or whatever is there
      } else {
        Wait(kUnitsPerFrame);
      }
    } else if (roll < 88) {
      const int kind = Below(10);
      Wait(kind < 4   ? (1 + Below(5)) * kUnitsPerFrame
           : kind < 7 ? 7 * (1 + Below(5000))
           : kind < 9 ? kUnitsPerSecond * (1 + Below(4))
                      : kUnitsPerSecond * (15 + Below(30)));
    } else {
      Output();
    }
  }

  std::mt19937_64 dice_;
  std::vector<Step> steps_;
  int outputs_ = 0;
};

struct GameRun {
  int status = 0;
  std::string out, err;
  std::string recording;
};

std::string EndLine(const std::string& out) {
  const auto at = out.rfind("end: ");
  return at == std::string::npos ? "" : out.substr(at);
}

GameRun Direct(const std::string& script, const fs::path& outputs) {
  const InDirectory assets(BURGERSTAND_ASSETS);
  std::istringstream in(script);
  std::ostringstream out, err;
  recording::TextLineSink sink;
  GameRun run;
  run.status = RunReplay(in, out, err, outputs, &sink);
  run.out = out.str();
  run.err = err.str();
  run.recording = sink.text;
  return run;
}

GameRun Continued(const std::string& recordingText, const std::string& script,
                  const fs::path& outputs) {
  const InDirectory assets(BURGERSTAND_ASSETS);
  std::istringstream file(recordingText);
  recording::RecordingReader reader(file);
  GameRun run;
  if (const Status started = reader.Start(); !started) {
    ADD_FAILURE() << "not a recording: " << started.Why();
    return run;
  }
  std::istringstream in(script);
  std::ostringstream out, err;
  run.status = RunPlayback(reader, "cut.rec", &in, out, err, outputs);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// The answers the continued game's machine gives after the cut, recorded: played on
// from the cut by `script`, they are the whole run's answers after it, line for line.
std::string AnswersAfterTheCut(const std::string& recordingText, const std::string& script) {
  const InDirectory assets(BURGERSTAND_ASSETS);
  std::istringstream file(recordingText);
  recording::RecordingReader reader(file);
  const Status started = reader.Start();
  EXPECT_TRUE(started) << started.Why();
  PlaybackMachine playback(reader);
  std::istringstream in(script);
  std::ostringstream out;
  const TempDirectory outputs("answers-after-the-cut");
  ReplayMachine after(in, out, outputs.path());
  after.DescribeStateWith(StateJson);
  recording::TextLineSink sink;
  recording::RecordingMachine recorder(after, sink, recording::Begins::kAfterPlayback);
  playback.ContinueWith(&recorder, [&after, &recorder](const platform::HandOver& where) {
    after.ContinueFrom(where);
    recorder.GoOnFrom(where);
  });
  try {
    RunGameOn(playback, [](const FatalError&) {});
  } catch (const ReplayScriptEnded&) {
  }
  return sink.text;
}

// The lines of a recording that answer the game: after its start, before its end.
struct Answers {
  std::string head;  // the format and start lines
  std::vector<std::string> lines;
};

Answers AnswersOf(const std::string& recordingText) {
  Answers a;
  std::istringstream in(recordingText);
  std::string line;
  for (int i = 0; i < 2 && std::getline(in, line); ++i) a.head += line + '\n';
  while (std::getline(in, line) && line.rfind("state ", 0) != 0) a.lines.push_back(line);
  return a;
}

// Where a recording cut after its first `count` answers leaves the game.
struct Cut {
  std::int64_t before = -1;  // the time after the answer before the last (-1: none)
  std::int64_t at = 0;       // the time after the last
  int inputsRead = 0;
};

Cut CutAfter(const Answers& a, std::size_t count) {
  Cut cut;
  std::int64_t time = 0;
  for (std::size_t i = 0; i < count; ++i) {
    cut.before = time;
    const std::string& line = a.lines[i];
    if (line.rfind("now ", 0) == 0 || line.rfind("wait ", 0) == 0) {
      time = std::stoll(line.substr(line.find(' ') + 1));
    } else if (line.rfind("input ", 0) == 0 && line != "input none") {
      ++cut.inputsRead;
    }
  }
  cut.at = time;
  return cut;
}

// The rest of `steps` after `cut`: the pointer where the script last put it, the
// input that came and was not read yet, then every command not yet carried out, each
// wait ending where it ended in the whole script (a wait's end is a time at which the
// harness looks at its script, so the game's waits end there). Returns the outputs
// it writes.
std::string RestAfter(const std::vector<Step>& steps, const Cut& cut,
                      std::vector<std::string>& outputs) {
  std::string lastMove;
  int inputsCame = 0;
  std::vector<std::string> unread;
  std::string later;
  std::int64_t time = cut.at;
  const auto waitUntil = [&later, &time](std::int64_t until) {
    if (until <= time) return;
    later += WaitLine(until - time) + '\n';
    time = until;
  };
  for (const Step& s : steps) {
    if (cut.before >= 0 && s.at <= cut.before) {  // carried out before the cut
      if (s.kind == Step::Kind::kMove) lastMove = s.line;
      if (s.kind != Step::Kind::kInput) continue;
      // Of text typed in one line, the keys the game has not taken yet.
      const std::string keys = s.line.rfind("type ", 0) == 0 ? s.line.substr(5) : "";
      for (int e = 0; e < s.inputs; ++e, ++inputsCame) {
        if (inputsCame < cut.inputsRead) continue;
        unread.push_back(keys.empty() ? s.line
                                      : "key " + keys.substr(static_cast<std::size_t>(e), 1));
      }
      continue;
    }
    if (s.kind == Step::Kind::kClock) continue;  // the recording's start tells it
    waitUntil(s.at);
    if (s.kind == Step::Kind::kWait) {
      waitUntil(s.at + s.units);
      continue;
    }
    later += s.line + '\n';
    if (s.kind == Step::Kind::kOutput) outputs.push_back(s.output);
  }
  std::string rest = lastMove.empty() ? "" : lastMove + '\n';
  for (const std::string& line : unread) rest += line + '\n';
  return rest + later;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Where to cut a recording of `lines` answers: the first cut before any answer, the
// second after the last, the rest between two waits (a frame's wait and a sleep until
// the next input that slept), before an input that came, or anywhere.
std::size_t ChooseCut(int c, const std::vector<std::string>& lines, std::mt19937_64& dice) {
  if (c == 0) return 0;
  if (c == 1) return lines.size();
  const auto anywhere = [&] { return static_cast<std::size_t>(dice() % (lines.size() + 1)); };
  const auto kind = dice() % 3;
  for (int tries = 0; tries < 1000 && kind != 0; ++tries) {
    const std::size_t at = anywhere();
    if (at == 0 || at == lines.size()) continue;
    const std::string& last = lines[at - 1];
    const std::string& next = lines[at];
    if (kind == 1 && last.rfind("wait ", 0) == 0 && next.rfind("wait ", 0) == 0 &&
        std::stoll(next.substr(5)) > std::stoll(last.substr(5)) + kUnitsPerFrame) {
      return at;
    }
    if (kind == 2 && next.rfind("input ", 0) == 0 && next != "input none") return at;
  }
  return anywhere();
}

// The continued run wrote what the whole run wrote, the same to the byte (a state's
// numbers to their single-precision value): each of `outputs` that the whole run wrote
// before the game ended.
void ExpectSameOutputs(const std::vector<std::string>& outputs, const fs::path& whole,
                       const fs::path& continued) {
  for (const std::string& output : outputs) {
    if (!fs::exists(whole / output)) continue;
    ASSERT_TRUE(fs::exists(continued / output)) << output << " not written";
    if (output.rfind("state-", 0) == 0) {
      EXPECT_EQ(json::parse(ReadFile(continued / output)), json::parse(ReadFile(whole / output)))
          << output;
    } else {
      EXPECT_EQ(ReadFile(continued / output), ReadFile(whole / output)) << output;
    }
  }
}

bool PlayedInTheStore(const GameRun& run, const fs::path& outputs) {
  bool store = run.recording.find("\"LINE1\"") != std::string::npos;
  for (const auto& file : fs::directory_iterator(outputs)) {
    store = store || ReadFile(file.path()).find("\"LINE1\"") != std::string::npos;
  }
  return store;
}

// The games the tests cut: each seed a whole game of random play.
struct Seeded {
  std::uint64_t seed;
  int length;  // script steps
  int cuts;
};

TEST(CutAndContinue, RandomGamesCutAtRandomLinesGoOnAsTheWholeScriptDid) {
  const std::vector<Seeded> games = {{1, 250, 16}, {2, 400, 16},  {3, 300, 16},  {4, 500, 12},
                                     {5, 250, 16}, {6, 350, 16},  {7, 600, 10},  {8, 300, 16},
                                     {9, 450, 12}, {10, 200, 20}, {11, 300, 16}, {12, 300, 16}};
  int storeGames = 0;
  for (const Seeded& g : games) {
    SCOPED_TRACE("seed " + std::to_string(g.seed));
    const std::vector<Step> steps = RandomGame(g.seed).Script(g.length);
    const TempDirectory folder("cut-and-continue");
    const fs::path direct = folder.path() / "direct";
    fs::create_directory(direct);
    const GameRun whole = Direct(Lines(steps), direct);
    ASSERT_NE(whole.status, 2) << whole.err;
    storeGames += PlayedInTheStore(whole, direct) ? 1 : 0;
    const Answers answers = AnswersOf(whole.recording);
    ASSERT_FALSE(answers.lines.empty());

    std::mt19937_64 cutDice(g.seed * 7919);
    for (int c = 0; c < g.cuts; ++c) {
      const std::size_t count = ChooseCut(c, answers.lines, cutDice);
      SCOPED_TRACE("cut after " + std::to_string(count) + " of " +
                   std::to_string(answers.lines.size()) + " answers");
      std::string cutText = answers.head;
      for (std::size_t i = 0; i < count; ++i) cutText += answers.lines[i] + '\n';
      std::vector<std::string> outputs;
      const std::string rest = RestAfter(steps, CutAfter(answers, count), outputs);

      const fs::path on = folder.path() / ("on-" + std::to_string(c));
      fs::create_directory(on);
      const GameRun continued = Continued(cutText, rest, on);
      ASSERT_EQ(continued.status, whole.status) << continued.out << continued.err;
      EXPECT_EQ(EndLine(continued.out), EndLine(whole.out));
      ExpectSameOutputs(outputs, direct, on);
      std::string after;
      for (std::size_t i = count; i < answers.lines.size(); ++i) after += answers.lines[i] + '\n';
      EXPECT_EQ(AnswersAfterTheCut(cutText, rest), after) << "the answers after the cut";
    }
  }
  // Games reach the store and play in it.
  EXPECT_GE(storeGames, 3);
}

// The two ways a continued run went wrong, each with the commands that showed it.
struct HandOverCase {
  const char* name;
  std::string recorded;
  std::string rest;
};

TEST(CutAndContinue, GoesOnExactlyWhereTheRecordingStops) {
  const std::vector<HandOverCase> cases = {
      {"a click after the cut is read on the game's own frame grid", "wait 0.0123\nkey x\nwait 1\n",
       "wait 0.5\nmove 80 65\npress\nframes 1\nstate s.json\n"},
      {"a tone and the pointer hidden before the next answer reach the script's machine",
       "wait 2.1\nmove 80 65\npress\nframes 1\n", "state s.json\nshot s.png\n"},
  };
  for (const HandOverCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TempDirectory folder("hand-over");
    fs::create_directory(folder.path() / "whole");
    fs::create_directory(folder.path() / "cut");
    fs::create_directory(folder.path() / "on");
    const GameRun whole = Direct(c.recorded + c.rest, folder.path() / "whole");
    const GameRun cut = Direct(c.recorded, folder.path() / "cut");
    ASSERT_EQ(EndLine(cut.out), "end: script\n");
    const GameRun on = Continued(cut.recording, c.rest, folder.path() / "on");
    EXPECT_EQ(EndLine(on.out), "end: script\n") << on.err;
    const json expected = json::parse(ReadFile(folder.path() / "whole" / "s.json"));
    EXPECT_EQ(json::parse(ReadFile(folder.path() / "on" / "s.json")), expected);
    EXPECT_EQ(expected["clickedLabel"], "") << "the main menu still, no click taken yet";
    if (fs::exists(folder.path() / "whole" / "s.png")) {
      EXPECT_EQ(ReadFile(folder.path() / "on" / "s.png"),
                ReadFile(folder.path() / "whole" / "s.png"));
    }
  }
}

}  // namespace
