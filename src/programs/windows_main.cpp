#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "backends/windows/program_folder.h"
#include "backends/windows/windows_machine.h"
#include "core/entry.h"
#include "recorded_game/recorded_game.h"
#include "recording/recording_file_sink.h"

// The Windows program: the game in a window.
//
//   burgerstand.exe [--record FILE]
//
// The artwork is read from the assets folder beside the program, wherever it was
// started from. With --record, everything the game reads from the machine is written
// to FILE (named from the folder it was started in) as it is played, and the game's
// final state when it ends (docs/recordings.md).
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
  const std::filesystem::path artwork = ProgramFolder() / "assets";
  std::error_code noChange;
  std::filesystem::current_path(artwork, noChange);
  if (noChange) {
    // The game then stops with "File not found", naming the folder it looked in.
    std::fprintf(stderr, "burgerstand: cannot change to %s: %s\n", artwork.string().c_str(),
                 noChange.message().c_str());
  }
  WindowsMachine machine;
  if (!machine.Open(error)) {
    std::fprintf(stderr, "burgerstand: %s\n", error.c_str());
    return 1;
  }
  if (recordPath == nullptr) return RunGameOn(machine);
  return RunRecordedGame(machine, recording);
}
