// burgerstand-replay: the real game on the headless machine, driven by a script.
//
//   burgerstand-replay [--assets DIR] SCRIPT      (SCRIPT may be - for standard input)

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "harness/replay_run.h"

namespace {

int Usage() {
  std::cerr << "usage: burgerstand-replay [--assets DIR] SCRIPT\n"
               "  SCRIPT is a file of replay commands, or - for standard input\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string assets;
  std::string scriptPath;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // A trailing --assets with no value fails this test, and its leading dashes also keep it from
    // being taken as the script, so it ends in the usage text.
    if (arg == "--assets" && i + 1 < argc) {
      assets = argv[++i];
    } else if (scriptPath.empty() && (arg == "-" || arg.rfind("--", 0) != 0)) {
      // Only one script is accepted: a second path finds scriptPath already filled and falls
      // through to Usage.
      scriptPath = arg;
    } else {
      return Usage();
    }
  }
  if (scriptPath.empty()) return Usage();

  std::ifstream file;
  if (scriptPath != "-") {
    std::error_code ignored;
    // Opening a directory for reading can succeed on Linux and fail only at the first read, so it
    // is caught here. The error_code overload does not throw; a missing path gives false and is
    // reported by the open below.
    if (std::filesystem::is_directory(scriptPath, ignored)) {
      std::cerr << "burgerstand-replay: cannot read " << scriptPath << ": it is a directory\n";
      return 2;
    }
    file.open(scriptPath);
    if (!file) {
      std::cerr << "burgerstand-replay: cannot read " << scriptPath << ": " << std::strerror(errno)
                << '\n';
      return 2;
    }
  }
  // Output paths stay where the harness was started, whatever folder the game reads.
  std::error_code noStart;
  const std::filesystem::path startDir = std::filesystem::current_path(noStart);
  if (noStart) {
    std::cerr << "burgerstand-replay: cannot tell the current directory: " << noStart.message()
              << '\n';
    return 2;
  }
  // This comes after the script is opened, so with "--assets data run.txt" run.txt is looked up in
  // the starting folder, not in data.
  if (!assets.empty() && chdir(assets.c_str()) != 0) {
    std::cerr << "burgerstand-replay: cannot change to " << assets << ": " << std::strerror(errno)
              << '\n';
    return 2;
  }
  std::istream& script = scriptPath == "-" ? std::cin : file;
  return RunReplay(script, std::cout, std::cerr, startDir);
}
