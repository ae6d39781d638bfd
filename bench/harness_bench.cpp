// The replay harness's own speed: virtual seconds of game run per wall-clock second.
//
//   BM_HarnessMainMenuProcess   burgerstand-replay with "wait 600": ten virtual
//                               minutes at the main menu, process start included
//   BM_HarnessMainMenuInProcess the same script through RunReplay, no process start
//   BM_HarnessBotDay            a business day played by a program in the process:
//                               four units of every ingredient bought, the store
//                               opened, every item assembled until the day closes;
//                               store_* counters: from the opening to the close only

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <istream>
#include <sstream>
#include <string>
#include <vector>

#include "backends/headless/driven_script.h"
#include "core/game_state.h"
#include "harness/replay_run.h"
#include "toolkit/buttons.h"
#include "toolkit/number_text.h"

extern char** environ;

namespace {

using WallClock = std::chrono::steady_clock;

constexpr double kMainMenuVirtualSeconds = 600;
constexpr double kStartClockSeconds = 12 * 60 * 60;  // the harness's default time of day

double SecondsSince(WallClock::time_point start) {
  return std::chrono::duration<double>(WallClock::now() - start).count();
}

void ReportSpeed(benchmark::State& state, double virtualSeconds, double wallSeconds) {
  state.counters["virtual_s"] = virtualSeconds / static_cast<double>(state.iterations());
  state.counters["virtual_per_wall"] = virtualSeconds / wallSeconds;
}

// Runs burgerstand-replay on the script with its output thrown away; true when it
// ended with status 0.
bool RunReplayProcess(const std::string& script) {
  std::vector<std::string> args = {BURGERSTAND_REPLAY, "--assets", BURGERSTAND_ASSETS, script};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_HarnessMainMenuProcess(benchmark::State& state) {
  const std::string script = BURGERSTAND_BENCH_DIR "/main-menu-10-minutes.txt";
  double wall = 0;
  for (auto _ : state) {
    const auto start = WallClock::now();
    if (!RunReplayProcess(script)) {
      state.SkipWithError("burgerstand-replay did not end with status 0");
      return;
    }
    wall += SecondsSince(start);
  }
  ReportSpeed(state, kMainMenuVirtualSeconds * static_cast<double>(state.iterations()), wall);
}
BENCHMARK(BM_HarnessMainMenuProcess)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_HarnessMainMenuInProcess(benchmark::State& state) {
  double wall = 0;
  for (auto _ : state) {
    std::istringstream script("wait 600\n");
    std::ostringstream out, err;
    const auto start = WallClock::now();
    const int status = RunReplay(script, out, err);
    wall += SecondsSince(start);
    if (status != 0) {
      state.SkipWithError("the run did not end with status 0");
      return;
    }
  }
  ReportSpeed(state, kMainMenuVirtualSeconds * static_cast<double>(state.iterations()), wall);
}
BENCHMARK(BM_HarnessMainMenuInProcess)->Unit(benchmark::kMillisecond);

// Plays one day, choosing each next line when the game's time reaches it.
class DayBot {
 public:
  std::string Next();
  bool Finished() const { return reported_; }
  // When the store opened: the game's time of day, and the wall clock.
  double StoreOpenedClock() const { return storeOpenedClock_; }
  WallClock::time_point StoreOpenedWall() const { return storeOpenedWall_; }

 private:
  static constexpr int kUnitsBought =
      4;  // 4 of each of the 20 cost 18.76, below the 20 in the bank
  static constexpr long kMostLines = 1000000;

  std::string PlayStore() const;

  int bought_ = 0;
  bool storeSeen_ = false;
  bool reported_ = false;
  long lines_ = 0;
  double storeOpenedClock_ = -1;
  WallClock::time_point storeOpenedWall_{};
};

const Hotspot* FindHotspot(const std::string& label) {
  const HotspotTable& table = Hotspots();
  for (int i = 1; i <= table.count; ++i) {
    if (table.entry[i].label == label) return &table.entry[i];
  }
  return nullptr;
}

std::string ClickOn(const Hotspot& spot) {
  return "click " + std::to_string(spot.x + spot.w / 2) + " " + std::to_string(spot.y + spot.h / 2);
}

std::string DayBot::Next() {
  if (reported_ || ++lines_ > kMostLines) return {};  // done, or lost: end the run
  if (game.storeOpen == 1) {
    if (!storeSeen_) {
      storeSeen_ = true;
      storeOpenedClock_ = game.ticketStartTime;  // the first ticket's start
      storeOpenedWall_ = WallClock::now();
    }
    return PlayStore();
  }
  if (storeSeen_) {  // the day has closed
    reported_ = true;
    return "state -";
  }
  if (bought_ < kIngredientCount) {
    const auto n = static_cast<std::int16_t>(bought_ + 1);
    if (const Hotspot* cell = FindHotspot(TrimmedNumberText(n))) {
      ++bought_;
      // The message of a purchase stays four seconds; a click during it would be lost.
      return ClickOn(*cell) + "\ntype " + std::to_string(kUnitsBought) + "\nkey enter\nwait 4.2";
    }
    if (const Hotspot* button = FindHotspot("ORDER FOOD")) return ClickOn(*button);
    return "frames 1";  // the title card
  }
  if (const Hotspot* button = FindHotspot("OPEN STORE")) return ClickOn(*button);
  if (const Hotspot* button = FindHotspot("MAIN MENU")) return ClickOn(*button);
  return "frames 1";
}

// Clicks the line button of the ingredient the current item needs next. Between
// items (the "Complete..." pause) the needed step is the sequence's end, 0: wait.
std::string DayBot::PlayStore() const {
  const int step = game.recipeStep;
  const std::int16_t need = step >= 1 && step <= kRecipeSteps ? game.itemSequence[step] : 0;
  if (need < 1 || need > kIngredientCount || game.clickedIngredient != 0) return "frames 1";
  if (game.Ingredient[need].stock < 1) return "wait 0.5";  // the item will time out
  const Hotspot* line = FindHotspot("LINE" + TrimmedNumberText(need));
  return line != nullptr ? ClickOn(*line) : "frames 1";
}

// The "clock" of the state line, in seconds of the day; -1 when there is none.
double ClockOfStateLine(const std::string& out) {
  const std::string key = "\"clock\":";
  const auto at = out.find(key);
  if (at == std::string::npos) return -1;
  return std::strtod(out.c_str() + at + key.size(), nullptr);
}

void BM_HarnessBotDay(benchmark::State& state) {
  double wall = 0;
  double virtualSeconds = 0;
  double storeWall = 0;
  double storeVirtual = 0;
  std::int64_t orders = 0;
  for (auto _ : state) {
    DayBot bot;
    DrivenScript lines([&bot] { return bot.Next(); });
    std::istream script(&lines);
    std::ostringstream out, err;
    const auto start = WallClock::now();
    const int status = RunReplay(script, out, err);
    const auto end = WallClock::now();
    wall += std::chrono::duration<double>(end - start).count();
    const double clock = ClockOfStateLine(out.str());
    if (status != 0 || !bot.Finished() || clock < 0 || game.currentDay != 2) {
      state.SkipWithError("the bot did not play a whole day");
      return;
    }
    virtualSeconds += clock - kStartClockSeconds;
    storeVirtual += clock - bot.StoreOpenedClock();
    storeWall += std::chrono::duration<double>(end - bot.StoreOpenedWall()).count();
    orders += game.orderNumber;
  }
  ReportSpeed(state, virtualSeconds, wall);
  state.counters["store_virtual_s"] = storeVirtual / static_cast<double>(state.iterations());
  state.counters["store_virtual_per_wall"] = storeVirtual / storeWall;
  state.counters["orders"] = static_cast<double>(orders) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HarnessBotDay)->Unit(benchmark::kMillisecond);

}  // namespace
