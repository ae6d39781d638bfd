// burgerstand-soak: a seeded random player that plays the real game in this process
// for hours of virtual time, through the replay harness, and checks after every step
// that the game keeps the books its rules keep (src/referee: the player, its rules
// model and its screen probe).
//
//   burgerstand-soak [--seed N] [--hours H] [--assets DIR] [--script PREFIX]
//
// The first broken rule stops the soak with the seed and the step, and a non-zero
// exit status; the same seed plays the same game again, and --script writes each
// run's script (PREFIX<run>.txt) for burgerstand-replay.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "backends/headless/replay_script.h"
#include "referee/soak_run.h"

namespace {

// The largest and the current resident set of this process, in kB.
std::string MemoryLine() {
  std::ifstream status("/proc/self/status");
  std::string line, peak = "?", now = "?";
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) peak = line.substr(6);
    if (line.rfind("VmRSS:", 0) == 0) now = line.substr(6);
  }
  auto trim = [](std::string s) {
    s.erase(0, s.find_first_not_of(" \t"));
    return s;
  };
  return "max RSS " + trim(peak) + ", RSS " + trim(now);
}

int Usage() {
  std::cerr << "usage: burgerstand-soak [--seed N] [--hours H] [--assets DIR] [--script PREFIX]\n"
               "  plays H hours of virtual time (default 1) with seed N (default 1), reading\n"
               "  the game's files from DIR (default: the current directory); --script writes\n"
               "  each run's script to PREFIX<run>.txt for burgerstand-replay\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t seed = 1;
  double hours = 1;
  std::string assets;
  std::string scriptPrefix;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return Usage();
    const std::string value = argv[++i];
    char* end = nullptr;
    if (arg == "--seed") {
      seed = std::strtoull(value.c_str(), &end, 10);
      if (end == value.c_str() || *end != '\0') return Usage();
    } else if (arg == "--hours") {
      hours = std::strtod(value.c_str(), &end);
      if (end == value.c_str() || *end != '\0' || !(hours > 0) || hours > 1e5) return Usage();
    } else if (arg == "--assets") {
      assets = value;
    } else if (arg == "--script") {
      scriptPrefix = value;
    } else {
      return Usage();
    }
  }
  // Script files are named from where the soak was started, not from the assets folder.
  std::error_code noFolder;
  if (!scriptPrefix.empty() && !std::filesystem::path(scriptPrefix).is_absolute()) {
    const std::filesystem::path here = std::filesystem::current_path(noFolder);
    if (noFolder) return Usage();
    scriptPrefix = (here / scriptPrefix).string();
  }
  if (!assets.empty()) {
    std::filesystem::current_path(assets, noFolder);
    if (noFolder) {
      std::cerr << "burgerstand-soak: cannot change to " << assets << ": " << noFolder.message()
                << '\n';
      return 2;
    }
  }

  const std::string memoryAtStart = MemoryLine();
  referee::RandomPlayer player(seed,
                               std::llround(hours * 3600.0 * static_cast<double>(kUnitsPerSecond)));
  if (const Status played = referee::PlaySoak(player, scriptPrefix); !played) {
    std::cerr << "burgerstand-soak: " << played.Why() << '\n';
    return 2;
  }
  const referee::PlayTotals& t = player.totals();
  const double playedHours = static_cast<double>(t.units) / kUnitsPerSecond / 3600.0;
  std::printf(
      "burgerstand-soak: seed %llu, %.2f virtual hours in %lld steps over %d runs\n"
      "  days played %d, orders %d, purchase entries %d, price entries %d\n"
      "  store clicks %lld (%lld on a wrong ingredient), steps checked against the rules %d\n"
      "  corners: %lld store frames watched one by one, %lld store steps across midnight,\n"
      "  %d purchases to a stock's limit or past it, %d price passes on a band's edge,\n"
      "  %d long games begun near the counters' largest values\n"
      "  memory at start: %s\n  memory at end:   %s\n",
      static_cast<unsigned long long>(seed), playedHours, static_cast<long long>(t.steps), t.runs,
      t.days, t.orders, t.purchases, t.priceEntries, static_cast<long long>(t.storeClicks),
      static_cast<long long>(t.wrongClicks), t.checkedSteps,
      static_cast<long long>(t.watchedFrames), static_cast<long long>(t.midnightSteps),
      t.stockFills, t.edgePrices, t.longGames, memoryAtStart.c_str(), MemoryLine().c_str());
  if (!player.Failure().empty()) {
    std::printf(
        "burgerstand-soak: FAILED at step %lld (run %d, %.4f virtual hours in): %s\n"
        "  to play it again: burgerstand-soak --seed %llu --hours %.4f --script soak-run-\n"
        "  (soak-run-%d.txt is then the failing run's script for burgerstand-replay)\n",
        static_cast<long long>(t.steps), t.runs, playedHours, player.Failure().c_str(),
        static_cast<unsigned long long>(seed), hours, t.runs);
    return 1;
  }
  std::printf("burgerstand-soak: every check held\n");
  return 0;
}
