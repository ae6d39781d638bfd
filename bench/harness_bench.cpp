// The replay harness's own speed: virtual seconds of game run per wall-clock second.
//
//   BM_HarnessMainMenu       burgerstand-replay, 100 virtual hours at the main menu
//   BM_HarnessLineEditor     burgerstand-replay, 100 virtual hours in the purchase's
//                            line editor, nothing typed
//   BM_HarnessStoreDays      burgerstand-replay, 1,000 business days, each the store
//                            open until its first item's time runs out
//   BM_HarnessMainMenuInProcess  ten virtual minutes at the main menu through RunReplay,
//                            no process start
//   BM_HarnessBotDay         a business day played by a program in the process:
//                            four units of every ingredient bought, the store
//                            opened, every item assembled until the day closes;
//                            store_* counters: from the opening to the close only
//   BM_ContinueThirtyStoreDays  thirty such days recorded, then brought back from the
//                            file as `burgerstand --continue` does, up to the hand-over
//
// The process benchmarks run the same scripts on the previous build's harness too,
// in the same iterations, when BURGERSTAND_PREVIOUS_REPLAY names its program (built
// from the commit before a change, in a folder of its own): their previous_* counters
// and `speedup` set the two side by side.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <istream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "backends/headless/driven_script.h"
#include "core/game_state.h"
#include "harness/replay_run.h"
#include "platform/machine.h"
#include "recorded_game/continued_game.h"
#include "recording/recording_file_sink.h"
#include "recording/text_line_sink.h"
#include "toolkit/buttons.h"
#include "toolkit/number_text.h"

extern char** environ;

namespace {

using WallClock = std::chrono::steady_clock;

constexpr double kMainMenuVirtualSeconds = 600;
constexpr double kStartClockSeconds = 12 * 60 * 60;  // the harness's default time of day
constexpr int kStoreDays = 1000;

double SecondsSince(WallClock::time_point start) {
  return std::chrono::duration<double>(WallClock::now() - start).count();
}

void ReportSpeed(benchmark::State& state, double virtualSeconds, double wallSeconds) {
  state.counters["virtual_s"] = virtualSeconds / static_cast<double>(state.iterations());
  state.counters["virtual_per_wall"] = virtualSeconds / wallSeconds;
}

// The "clock" of each state line of a run's output, in seconds of the day.
std::vector<double> StateClocks(const std::string& out) {
  std::vector<double> clocks;
  const std::string key = "\"clock\":";
  for (auto at = out.find(key); at != std::string::npos; at = out.find(key, at + 1)) {
    clocks.push_back(std::strtod(out.c_str() + at + key.size(), nullptr));
  }
  return clocks;
}

// The virtual seconds from the default start to the last state line, each state line
// less than a day after the one before it.
double VirtualSeconds(const std::string& out) {
  double total = 0;
  double last = kStartClockSeconds;
  for (const double clock : StateClocks(out)) {
    total += std::fmod(clock - last + platform::kSecondsPerDay, platform::kSecondsPerDay);
    last = clock;
  }
  return total;
}

// Runs `program` (a burgerstand-replay) on the script with its output in `outFile`;
// true when it ended with status 0.
bool RunReplayProcess(const std::string& program, const std::string& script,
                      const std::string& outFile) {
  std::vector<std::string> args = {program, "--assets", BURGERSTAND_ASSETS, script};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One harness program's runs of a script: wall and virtual time.
struct Runs {
  double wall = 0;
  double virtualSeconds = 0;
  bool failed = false;

  void RunOnce(const std::string& program, const std::string& script) {
    const std::string out =
        (std::filesystem::temp_directory_path() / "burgerstand-bench-out.txt").string();
    const auto start = WallClock::now();
    failed = failed || !RunReplayProcess(program, script, out);
    wall += SecondsSince(start);
    virtualSeconds += VirtualSeconds(ReadFile(out));
  }
};

// Runs the script on this build's harness, and on the previous build's when it is
// given, one after the other in every iteration.
void CompareWithPreviousBuild(benchmark::State& state, const std::string& script) {
  const char* previous = std::getenv("BURGERSTAND_PREVIOUS_REPLAY");
  Runs now, before;
  for (auto _ : state) {
    now.RunOnce(BURGERSTAND_REPLAY, script);
    if (previous != nullptr) before.RunOnce(previous, script);
  }
  if (now.failed || before.failed || now.virtualSeconds <= 0) {
    state.SkipWithError("a harness did not end the script with status 0 and its state");
    return;
  }
  ReportSpeed(state, now.virtualSeconds, now.wall);
  if (previous == nullptr) return;
  state.counters["previous_virtual_per_wall"] = before.virtualSeconds / before.wall;
  state.counters["speedup"] = before.wall / now.wall * now.virtualSeconds / before.virtualSeconds;
}

void BM_HarnessMainMenu(benchmark::State& state) {
  CompareWithPreviousBuild(state, BURGERSTAND_BENCH_DIR "/main-menu-100-hours.txt");
}
BENCHMARK(BM_HarnessMainMenu)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_HarnessLineEditor(benchmark::State& state) {
  CompareWithPreviousBuild(state, BURGERSTAND_BENCH_DIR "/line-editor-100-hours.txt");
}
BENCHMARK(BM_HarnessLineEditor)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);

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
  // Plays `days` business days, buying stock before each while the bank pays for it.
  explicit DayBot(int days = 1) : days_(days) {}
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

  int days_;
  int daysPlayed_ = 0;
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
    if (++daysPlayed_ >= days_) {
      reported_ = true;
      return "state -";
    }
    storeSeen_ = false;
    bought_ = game.bankBalance >= 20 ? 0 : kIngredientCount;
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

// Business days as one script: the store opened with the stock of the start, its
// first item's time left to run out (the day ends then), the sales report, the main
// menu again. The open store reads the clock at every pass: no pass can be skipped.
std::string StoreDaysScript() {
  const auto file = std::filesystem::temp_directory_path() / "burgerstand-bench-store-days.txt";
  std::ofstream script(file);
  script << "wait 3\n";
  for (int day = 1; day <= kStoreDays; ++day) {
    script << "click 80 105\nwait 20\nstate -\nclick 280 9\nframes 3\n";
  }
  return file.string();
}

void BM_HarnessStoreDays(benchmark::State& state) {
  CompareWithPreviousBuild(state, StoreDaysScript());
}
BENCHMARK(BM_HarnessStoreDays)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);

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
    const std::vector<double> clocks = StateClocks(out.str());
    if (status != 0 || !bot.Finished() || clocks.size() != 1 || game.currentDay != 2) {
      state.SkipWithError("the bot did not play a whole day");
      return;
    }
    virtualSeconds += clocks[0] - kStartClockSeconds;
    storeVirtual += clocks[0] - bot.StoreOpenedClock();
    storeWall += std::chrono::duration<double>(end - bot.StoreOpenedWall()).count();
    orders += game.orderNumber;
  }
  ReportSpeed(state, virtualSeconds, wall);
  state.counters["store_virtual_s"] = storeVirtual / static_cast<double>(state.iterations());
  state.counters["store_virtual_per_wall"] = storeVirtual / storeWall;
  state.counters["orders"] = static_cast<double>(orders) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HarnessBotDay)->Unit(benchmark::kMillisecond);

// The live machine a continued game is handed to: the hand-over ends the run.
struct HandedOver {};
class HandOverStop : public platform::Machine {
 public:
  platform::MachineTime Now() override { throw HandedOver{}; }
  std::int32_t TimeOfDayHundredths() override { throw HandedOver{}; }
  platform::MachineTime WaitUntil(platform::MachineTime, platform::WaitFor) override {
    throw HandedOver{};
  }
  bool NextInput(platform::Input&) override { throw HandedOver{}; }
  platform::PointerPixel Pointer() override { throw HandedOver{}; }
  bool HasDisplay() const override { return true; }
  void Show(const ScreenPixels&, const std::vector<platform::Rect>&) override {}
  void SetPointerVisible(bool) override { throw HandedOver{}; }
  void PlayTone(int, double) override { throw HandedOver{}; }
};

// Thirty business days played by the program above and recorded, the recording cut
// where the program stopped (on the sales report of the last day), then brought back
// as `burgerstand --continue` does: the recording read from a file and played at full
// speed, nothing shown, up to the hand-over to the window. The window's own part (the
// first picture) is left out.
void BM_ContinueThirtyStoreDays(benchmark::State& state) {
  constexpr int kDays = 30;
  DayBot bot(kDays);
  DrivenScript lines([&bot] { return bot.Next(); });
  std::istream script(&lines);
  std::ostringstream out, err;
  recording::TextLineSink recorded;
  if (RunReplay(script, out, err, {}, &recorded) != 0 || !bot.Finished() ||
      game.currentDay != kDays + 1) {
    state.SkipWithError("the program did not play thirty days");
    return;
  }
  const auto file = std::filesystem::temp_directory_path() / "burgerstand-bench-30-days.rec";
  std::ofstream(file, std::ios::binary) << recorded.text;
  const double virtualSeconds = StateClocks(out.str()).back() - kStartClockSeconds;
  for (auto _ : state) {
    std::ifstream played(file, std::ios::binary);
    recording::RecordingReader reader(played);
    recording::FileLineSink sink;
    if (const Status started = reader.Start(); !started) {
      state.SkipWithError(started.Why().c_str());
      return;
    }
    if (const Status opened = sink.OpenToGoOn(file.string()); !opened) {
      state.SkipWithError(opened.Why().c_str());
      return;
    }
    HandOverStop window;
    try {
      RunContinuedGame(window, reader, sink);
      state.SkipWithError("the game was not handed over");
      return;
    } catch (const HandedOver&) {
    }
  }
  state.counters["virtual_s"] = virtualSeconds;
  state.counters["recording_bytes"] = static_cast<double>(recorded.text.size());
  state.counters["recording_lines"] =
      static_cast<double>(std::count(recorded.text.begin(), recorded.text.end(), '\n'));
  state.counters["orders"] = game.orderNumber;
}
BENCHMARK(BM_ContinueThirtyStoreDays)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
