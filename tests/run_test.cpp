// One run leaves nothing behind for the next: a new run object has every member at its
// start-up value, and the same script played twice in one process gives the same
// state and the same screen.

#include "core/run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "harness/replay_run.h"
#include "platform/fatal_error.h"
#include "platform/machine_rules.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "test_support.h"
#include "toolkit/buttons.h"
#include "toolkit/font_text.h"
#include "toolkit/line_editor.h"
#include "toolkit/mouse.h"

namespace fs = std::filesystem;

namespace {

bool AllZero(const auto& bytes) {
  for (const std::uint8_t b : bytes) {
    if (b != 0) return false;
  }
  return true;
}

// The first numbers of a freshly reset generator.
std::vector<float> FirstRandoms() {
  std::vector<float> v;
  for (int i = 0; i < 3; ++i) v.push_back(Random());
  return v;
}

std::vector<float> StartRandoms() {
  PlatformRunState fresh;
  PlatformRunState& inPlay = PlatformRun();
  InPlay<PlatformRunState>::Use(&fresh);
  std::vector<float> v = FirstRandoms();
  InPlay<PlatformRunState>::Use(&inPlay);
  return v;
}

// Changes every part of the run away from its start-up value.
void DirtyEverything() {
  game.bankBalance = 1234;
  game.orderNumber = 77;
  game.editBuffer = "left over";
  game.MenuItem[3].price = -9;
  for (int i = 0; i < 40; ++i) {
    DrawButton(static_cast<std::int16_t>(i), 1, 2, 3, "stale", kHotspotOnly, kWhite,
               Register::kYes);
  }
  {
    ScriptedMachine machine("wait 100\n");
    ShowMousePointer();  // the gateway is ready now
    for (int i = 0; i < 3; ++i) HideMousePointer();
  }
  TheMouse() = MouseRegisters{5, 3, 99, 42};
  TheMouseState().left = -1;
  TheMouseState().right = -1;
  SeedRandom(1.5);
  Random();
  Caret().assign(Caret().size(), 0xFF);
  TheFont().fill(0xAA);
  ToolkitRun().fontLoaded = true;
  TheScreen().fill(33);
}

struct Global {
  const char* name;
  std::function<bool()> atStart;
};

const std::vector<Global> kGlobals = {
    {"game",
     [] {
       const GameState fresh{};
       return game.bankBalance == fresh.bankBalance && game.orderNumber == fresh.orderNumber &&
              game.editBuffer.empty() && game.MenuItem[3].price == 0 &&
              game.MenuItem[3].name.empty();
     }},
    {"hotspot table",
     [] {
       if (Hotspots().count != 0) return false;
       for (const Hotspot& h : Hotspots().entry) {
         if (!h.label.empty() || h.x != 0 || h.w != 0) return false;
       }
       return true;
     }},
    {"mouse registers",
     [] {
       const MouseRegisters& m = TheMouse();
       return m.function == 0 && m.bx == 0 && m.cx == 0 && m.dx == 0;
     }},
    {"mouse buttons", [] { return TheMouseState().left == 0 && TheMouseState().right == 0; }},
    {"pointer counter", [] { return TheMouseState().counter == -1; }},
    {"random state",
     [] {
       const std::vector<float> got = FirstRandoms();
       return got == StartRandoms();
     }},
    {"caret", [] { return AllZero(Caret()); }},
    {"font", [] { return AllZero(TheFont()) && !FontLoaded(); }},
    {"screen", [] { return AllZero(TheScreen()); }},
};

TEST(Run, ANewRunHasEveryMemberAtItsStartValue) {
  DirtyEverything();
  for (const Global& g : kGlobals) {
    EXPECT_FALSE(g.atStart()) << g.name << " was not changed by the test";
  }
  DirtyEverything();
  StartNewRun();
  for (const Global& g : kGlobals) EXPECT_TRUE(g.atStart()) << g.name;
  LoadGameFont();
}

TEST(Run, TheGatewayIsSetUpAgainInANewRun) {
  // In a new run the first call sets the gateway up again, as at start-up: the
  // pointer shows after one show call, from the counter's start value.
  DirtyEverything();
  StartNewRun();
  ScriptedMachine machine("wait 100\n");
  ShowMousePointer();
  EXPECT_EQ(TheMouseState().counter, 0);
  LoadGameFont();
}

// A purchase, typed prices (one moved over with the caret and rubbed out), a store
// day with right and wrong clicks until an ingredient runs out, and the sales report:
// every global of the run changes on the way.
constexpr const char* kBusyDay = R"(wait 3
click 80 65
frames 3
click 100 60
frames 3
type 10
key enter
wait 5
click 280 9
frames 3
click 80 145
frames 3
click 115 165
frames 3
type 3.5
key enter
type -1
key enter
type 2
key left
key backspace
key enter
type 1.25
key enter
key enter
type 0
key enter
type 2
key enter
type 1E99
key enter
type .5
key tab
frames 3
click 280 9
frames 3
click 80 105
frames 3
click 264 146
frames 3
click 294 146
frames 3
wait 2
click 264 146
frames 3
click 294 146
frames 3
click 20 146
wait 3
click 264 146
wait 30
state state.json
shot screen.png
)";

struct RunResult {
  int status = -1;
  std::string out;
  std::string state;
  std::string shot;
};

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

RunResult PlayBusyDay() {
  TempDirectory work("runstate");
  InDirectory assets(BURGERSTAND_ASSETS);
  std::istringstream script(kBusyDay);
  std::ostringstream out, err;
  RunResult r;
  r.status = RunReplay(script, out, err, work.path());
  EXPECT_EQ(err.str(), "");
  r.out = out.str();
  r.state = ReadBytes(work.path() / "state.json");
  r.shot = ReadBytes(work.path() / "screen.png");
  return r;
}

// What changed from one run's state to the other's, as a JSON patch: "[]" for none.
std::string StateChanges(const RunResult& from, const RunResult& to) {
  return nlohmann::json::diff(nlohmann::json::parse(from.state), nlohmann::json::parse(to.state))
      .dump();
}

TEST(Run, TheSameScriptTwiceInOneProcessGivesTheSameStateAndScreen) {
  const RunResult first = PlayBusyDay();
  ASSERT_EQ(first.status, 0) << first.out;
  EXPECT_EQ(first.out, "end: script\n");
  ASSERT_FALSE(first.state.empty());
  ASSERT_FALSE(first.shot.empty());
  // The script gets where it is meant to: bought, priced, a day played and closed.
  const nlohmann::json state = nlohmann::json::parse(first.state);
  EXPECT_EQ(state["Ingredient"][5]["stock"], 12);
  EXPECT_EQ(state["MenuItem"][2]["price"], -1.0);
  EXPECT_EQ(state["currentDay"], 2);
  EXPECT_EQ(state["storeOpen"], 0);
  // The run clears the machine it was given.
  EXPECT_THROW(platform::Rules(), FatalError);

  const RunResult second = PlayBusyDay();
  EXPECT_EQ(second.status, first.status);
  EXPECT_EQ(second.out, first.out);
  EXPECT_EQ(StateChanges(first, second), "[]");
  EXPECT_TRUE(second.shot == first.shot) << "the screens differ";

  // And the same after every part of the run was changed from outside between the runs.
  DirtyEverything();
  const RunResult third = PlayBusyDay();
  EXPECT_EQ(third.out, first.out);
  EXPECT_EQ(StateChanges(first, third), "[]");
  EXPECT_TRUE(third.shot == first.shot) << "the screens differ";
}

}  // namespace
