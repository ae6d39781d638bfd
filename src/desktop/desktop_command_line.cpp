#include "desktop/desktop_command_line.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "game/entry.h"
#include "system/standard_streams.h"
#include "recorded_game/recorded_game.h"

namespace {

constexpr const char* kUsage =
    "usage: burgerstand [--record FILE]\n"
    "       burgerstand --help | --version\n"
    "\n"
    "Run a burger stand: buy stock, set the menu prices, serve the line.\n"
    "\n"
    "options:\n"
    "  --record FILE  write everything the game reads to FILE as it is played, and the\n"
    "                 game's final state at its end, to attach to a bug report;\n"
    "                 burgerstand-replay --play FILE plays it again: a tool built from\n"
    "                 the game's source tree, not installed with the game (the Windows\n"
    "                 zip holds it beside the game)\n"
    "  --help         print this help and exit\n"
    "  --version      print the version and exit\n"
    "\n"
    "Alt+Enter toggles full screen; Esc or QUIT ends the game.\n";

enum class Action { kPlay, kExit, kFail };

// Reads the command line: the recording's path, if any, or what to do instead.
Action ReadOptions(int argc, char** argv, const char*& recordPath) {
  for (int i = 1; i < argc; ++i) {
    const char* option = argv[i];
    if (std::strcmp(option, "--help") == 0 || std::strcmp(option, "-h") == 0) {
      std::fputs(kUsage, stdout);
      return Action::kExit;
    }
    if (std::strcmp(option, "--version") == 0) {
      std::printf("burgerstand %s\n", BURGERSTAND_VERSION);
      return Action::kExit;
    }
    if (std::strcmp(option, "--record") == 0 && recordPath == nullptr) {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "burgerstand: option '--record' needs a file name\n");
        return Action::kFail;
      }
      recordPath = argv[++i];
      if (recordPath[0] == '\0') {
        std::fprintf(stderr,
                     "burgerstand: option '--record' needs a file name, not an empty one\n");
        return Action::kFail;
      }
      continue;
    }
    const bool isOption = option[0] == '-' && option[1] != '\0';
    std::fprintf(stderr, "burgerstand: %s '%s'\n",
                 std::strcmp(option, "--record") == 0 ? "option given twice"
                 : isOption                           ? "unknown option"
                                                      : "unexpected argument",
                 option);
    return Action::kFail;
  }
  return Action::kPlay;
}

}  // namespace

std::optional<int> DesktopCommandLine::Read(int argc, char** argv) {
  const char* recordPath = nullptr;
  switch (ReadOptions(argc, argv, recordPath)) {
    case Action::kPlay:
      break;
    case Action::kExit:
      return 0;
    case Action::kFail:
      std::fprintf(stderr, "Try 'burgerstand --help' for the options.\n");
      return 2;
  }
  if (recordPath == nullptr) return std::nullopt;
  // A recording into a pipe whose reader has gone is a failed write, which stops the
  // recording, not a signal that ends the game.
  os::PrepareStandardStreams();
  std::string error;
  if (!recording_.Open(recordPath, error)) {
    std::fprintf(stderr, "burgerstand: %s\n", error.c_str());
    return 2;
  }
  recordPath_ = recordPath;
  return std::nullopt;
}

int DesktopCommandLine::RunGame(platform::Machine& machine) {
  if (!recordPath_) return RunGameOn(machine);
  const int status = RunRecordedGame(machine, recording_);
  if (recording_.Close()) return status;
  std::fprintf(stderr, "burgerstand: the recording %s is not whole: it ends where a write failed\n",
               recordPath_->c_str());
  return status != 0 ? status : 1;
}
