#include <cstdio>
#include <cstring>
#include <string>

#include "backends/sdl/sdl_backend.h"
#include "core/entry.h"
#include "recorded_game/recorded_game.h"
#include "recording/recording_file_sink.h"

// The desktop program: the game in a window.
//
//   burgerstand [--record FILE]
//   burgerstand --help | --version
//
// With --record, everything the game reads from the machine is written to FILE as it
// is played, and the game's final state when it ends (docs/recordings.md).
namespace {

constexpr const char* kUsage =
    "usage: burgerstand [--record FILE]\n"
    "       burgerstand --help | --version\n"
    "\n"
    "Run a burger stand: buy stock, set the menu prices, serve the line.\n"
    "\n"
    "options:\n"
    "  --record FILE  write everything the game reads to FILE as it is played, and the\n"
    "                 game's final state at its end (burgerstand-replay --play FILE\n"
    "                 plays it again)\n"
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

int main(int argc, char** argv) {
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
  recording::FileLineSink recording;
  std::string error;
  if (recordPath != nullptr && !recording.Open(recordPath, error)) {
    std::fprintf(stderr, "burgerstand: %s\n", error.c_str());
    return 2;
  }
  SdlBackend window;
  if (!window.Open(error)) {
    std::fprintf(stderr, "burgerstand: %s\n", error.c_str());
    return 1;
  }
  if (recordPath == nullptr) return RunGameOn(window);
  return RunRecordedGame(window, recording);
}
