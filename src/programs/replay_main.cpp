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
#include "recording/recording_file_sink.h"
#include "recording/recording_format.h"
#include "system/file_reading.h"
#include "system/standard_streams.h"

namespace {

int Usage() {
  std::cerr << "usage: burgerstand-replay [--assets DIR] [--record FILE] SCRIPT\n"
               "       burgerstand-replay [--assets DIR] --play FILE [SCRIPT]\n"
               "  SCRIPT is a file of replay commands, or - for standard input;\n"
               "  --record writes the run as a recording, --play plays one back\n";
  return 2;
}

int Refuse(const std::string& message) {
  std::cerr << "burgerstand-replay: " << message << '\n';
  return 2;
}

// What reads instead of a FIFO.
constexpr const char* kScriptFromAPipe = "give a file, or - and the pipe on standard input";
constexpr const char* kRecordingFromAPipe = "a recording plays from a file: save it to one first";

// Opens a file to read; false with a message on standard error, which says what
// works instead when `path` is a FIFO.
bool OpenToRead(const std::string& path, std::ifstream& file, const char* insteadOfAFifo) {
  if (const Status readable = os::CheckReadable(path); !readable) {
    std::error_code unknown;
    const bool fifo = std::filesystem::is_fifo(path, unknown);
    Refuse("cannot read " + path + ": " + readable.Why() +
           (fifo ? std::string(" (") + insteadOfAFifo + ")" : ""));
    return false;
  }
  file.open(path, std::ios::binary);
  if (!file) {
    Refuse("cannot read " + path + ": " + std::strerror(errno));
    return false;
  }
  return true;
}

// Standard input as a script: false with a message when it is closed or a directory,
// which would otherwise read as an empty script.
bool StandardInputReadable() {
  const Status readable = os::StandardInputReadable();
  if (readable) return true;
  Refuse("cannot read standard input: " + readable.Why());
  return false;
}

// Whether `output` is, through any link, the same regular file as `input`: writing it
// would empty what is still to be read.
bool SameFile(const std::string& output, const std::string& input) {
  std::error_code failed;
  return input != "-" && std::filesystem::is_regular_file(output, failed) &&
         std::filesystem::equivalent(output, input, failed) && !failed;
}

struct Arguments {
  std::optional<std::string> assets;
  std::optional<std::string> script;
  std::optional<std::string> record;
  std::optional<std::string> play;
};

// Reads the command line: refused with no reason when it is not one of the usages,
// with the reason when an argument is empty.
Result<Arguments> Parse(int argc, char** argv) {
  Arguments a;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    std::optional<std::string>* option = arg == "--assets"   ? &a.assets
                                         : arg == "--record" ? &a.record
                                         : arg == "--play"   ? &a.play
                                                             : nullptr;
    if (option != nullptr && i + 1 < argc && !*option) {
      *option = argv[++i];
      if (option->value().empty()) return Failure{arg + " wants a name, not an empty one"};
    } else if (!a.script && (arg == "-" || arg.rfind("--", 0) != 0)) {
      if (arg.empty()) return Failure{"SCRIPT wants a name, not an empty one"};
      a.script = arg;
    } else {
      return Failure{};
    }
  }
  // --play takes no --record; without it, a script is wanted.
  if (a.play ? a.record.has_value() : !a.script) return Failure{};
  return a;
}

// The recording would be written over the script (--play takes no --record): refused
// before anything is written.
bool RecordOverTheScript(const Arguments& a) {
  if (!a.record || !a.script || !SameFile(*a.record, *a.script)) return false;
  Refuse("--record " + *a.record + " is the script " + *a.script + " itself");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  os::PrepareStandardStreams();
  const Result<Arguments> parsed = Parse(argc, argv);
  if (!parsed) return parsed.Why().empty() ? Usage() : Refuse(parsed.Why());
  const Arguments& args = *parsed;
  if (RecordOverTheScript(args)) return 2;

  std::ifstream file;
  if (args.script == "-" && !StandardInputReadable()) return 2;
  if (args.script && *args.script != "-" && !OpenToRead(*args.script, file, kScriptFromAPipe)) {
    return 2;
  }
  std::ifstream played;
  std::optional<recording::RecordingReader> reader;
  if (args.play) {
    if (!OpenToRead(*args.play, played, kRecordingFromAPipe)) return 2;
    reader.emplace(played);
    if (const Status started = reader->Start(); !started) {
      return Refuse(*args.play + ": " + started.Why());
    }
  }
  // A recording that cannot be written stops the run, as any write that fails.
  recording::FileLineSink sink(recording::OnWriteFailure::kStop);
  if (args.record) {
    if (const Status opened = sink.Open(*args.record); !opened) return Refuse(opened.Why());
  }
  // Output paths stay where the harness was started, whatever folder the game reads.
  std::error_code noStart;
  const std::filesystem::path startDir = std::filesystem::current_path(noStart);
  if (noStart) return Refuse("cannot tell the current directory: " + noStart.message());
  if (args.assets) {
    std::error_code noChange;
    std::filesystem::current_path(*args.assets, noChange);
    if (noChange) return Refuse("cannot change to " + *args.assets + ": " + noChange.message());
  }
  std::istream* script = !args.script ? nullptr : *args.script == "-" ? &std::cin : &file;
  if (reader) return RunPlayback(*reader, *args.play, script, std::cout, std::cerr, startDir);

  return RunReplay(*script, std::cout, std::cerr, startDir, args.record ? &sink : nullptr);
}
