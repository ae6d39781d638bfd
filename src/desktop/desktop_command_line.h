#pragma once

#include <fstream>
#include <optional>
#include <string>

#include "platform/machine.h"
#include "recording/recording_file_sink.h"
#include "recording/recording_format.h"

// The command line of the programs that play the game in a window (on Linux and on
// Windows):
//
//   burgerstand [--record FILE | --continue FILE]
//   burgerstand --help | --version
//
// With --record, everything the game reads from the machine is written to FILE as it
// is played, and the game's final state when it ends (docs/recordings.md). A
// recording that cannot be written whole (a full disk, a reader that went away)
// stops there, the game plays on, and the program ends with status 1 saying so.
// With --continue, the game of a recording that was cut (the program killed, the
// machine off) comes back where it stood and is recorded on into the same FILE; a
// FILE whose game ended, that is not a recording, does not play back or cannot be
// written is refused with status 2 and left as it was.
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
  // Opens the recording to go on with; the status to exit with when it cannot be.
  std::optional<int> OpenToContinue(const char* path);
  int ContinueGame(platform::Machine& machine);
  // Closes the recording after a game that ended with `status`: the status to exit
  // with, 1 for a game that ended well when the recording is not whole, saying so.
  int CloseRecording(int status);

  recording::FileLineSink recording_;
  std::optional<std::string> recordPath_;  // with --record or --continue
  bool continues_ = false;                 // with --continue
  std::ifstream played_;
  std::optional<recording::RecordingReader> reader_;
};
