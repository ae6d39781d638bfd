#pragma once

#include <optional>
#include <string>

#include "platform/machine.h"
#include "recording/recording_file_sink.h"

// The command line of the programs that play the game in a window (on Linux and on
// Windows):
//
//   burgerstand [--record FILE]
//   burgerstand --help | --version
//
// With --record, everything the game reads from the machine is written to FILE as it
// is played, and the game's final state when it ends (docs/recordings.md). A
// recording that cannot be written whole (a full disk, a reader that went away)
// stops there, the game plays on, and the program ends with status 1 saying so.
class DesktopCommandLine {
 public:
  // Reads the arguments and creates FILE. Returns the status the program exits with at
  // once (0 after --help or --version, 2 after a message on standard error), or
  // nothing when the game is to be played.
  std::optional<int> Read(int argc, char** argv);
  // Runs the game on `machine`, recorded when --record was given; the exit status (1
  // when the game ended well but its recording could not be written whole).
  int RunGame(platform::Machine& machine);

 private:
  recording::FileLineSink recording_;
  std::optional<std::string> recordPath_;  // with --record
};
