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
//
// With --record, everything the game reads from the machine is written to FILE as it
// is played, and the game's final state when it ends (docs/recordings.md).
int main(int argc, char** argv) {
  const char* recordPath = nullptr;
  if (argc == 3 && std::strcmp(argv[1], "--record") == 0) {
    recordPath = argv[2];
  } else if (argc != 1) {
    std::fprintf(stderr, "usage: burgerstand [--record FILE]\n");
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
