// burgerstand-replay: the real game on the headless machine, driven by a script or by
// a recording of a game.
//
//   burgerstand-replay [--assets DIR] [--record FILE] SCRIPT   (SCRIPT may be - for standard input)
//   burgerstand-replay [--assets DIR] --play FILE [SCRIPT]

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "harness/playback_run.h"
#include "harness/replay_run.h"
#include "platform/standard_streams.h"
#include "recording/recording_file_sink.h"

namespace {

int Usage() {
  std::cerr << "usage: burgerstand-replay [--assets DIR] [--record FILE] SCRIPT\n"
               "       burgerstand-replay [--assets DIR] --play FILE [SCRIPT]\n"
               "  SCRIPT is a file of replay commands, or - for standard input;\n"
               "  --record writes the run as a recording, --play plays one back\n";
  return 2;
}

// Opens a file to read; false with a message on standard error.
bool OpenToRead(const std::string& path, std::ifstream& file) {
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) {
    std::cerr << "burgerstand-replay: cannot read " << path << ": it is a directory\n";
    return false;
  }
  file.open(path, std::ios::binary);
  if (!file) {
    std::cerr << "burgerstand-replay: cannot read " << path << ": " << std::strerror(errno) << '\n';
    return false;
  }
  return true;
}

struct Arguments {
  std::string assets;
  std::string script;
  std::string record;
  std::string play;
};

bool Parse(int argc, char** argv, Arguments& a) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--assets" && i + 1 < argc) {
      a.assets = argv[++i];
    } else if (arg == "--record" && i + 1 < argc && a.record.empty()) {
      a.record = argv[++i];
    } else if (arg == "--play" && i + 1 < argc && a.play.empty()) {
      a.play = argv[++i];
    } else if (a.script.empty() && (arg == "-" || arg.rfind("--", 0) != 0)) {
      a.script = arg;
    } else {
      return false;
    }
  }
  if (!a.play.empty()) return a.record.empty();
  return !a.script.empty();
}

}  // namespace

int main(int argc, char** argv) {
  platform::PrepareStandardStreams();
  Arguments args;
  if (!Parse(argc, argv, args)) return Usage();

  std::ifstream file;
  if (!args.script.empty() && args.script != "-" && !OpenToRead(args.script, file)) return 2;
  recording::Recording played;
  if (!args.play.empty()) {
    std::ifstream in;
    if (!OpenToRead(args.play, in)) return 2;
    std::string error;
    if (!LoadRecording(in, played, error)) {
      std::cerr << "burgerstand-replay: " << args.play << ": " << error << '\n';
      return 2;
    }
  }
  recording::FileLineSink sink;
  if (!args.record.empty()) {
    std::string error;
    if (!sink.Open(args.record, error)) {
      std::cerr << "burgerstand-replay: " << error << '\n';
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
  if (!args.assets.empty()) {
    std::error_code noChange;
    std::filesystem::current_path(args.assets, noChange);
    if (noChange) {
      std::cerr << "burgerstand-replay: cannot change to " << args.assets << ": "
                << noChange.message() << '\n';
      return 2;
    }
  }
  std::istream* script = args.script.empty() ? nullptr : args.script == "-" ? &std::cin : &file;
  if (!args.play.empty()) return RunPlayback(played, script, std::cout, std::cerr, startDir);

  const int status =
      RunReplay(*script, std::cout, std::cerr, startDir, args.record.empty() ? nullptr : &sink);
  if (!args.record.empty() && !sink.Close()) {
    std::cerr << "burgerstand-replay: cannot write the recording " << args.record << '\n';
    return 2;
  }
  return status;
}
