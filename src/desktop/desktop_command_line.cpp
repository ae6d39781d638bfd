/*
 * Turns the command line into one of three ways to play (plain, recorded, or continued from a
 * recording) and the outcome into an exit status. Read has to come first: it parses the options,
 * opens the files and leaves its choice in recordPath_ and continues_, which RunGame then goes by.
 * For a continued game, the stream and reader opened during Read stay in the object, because the
 * game is played back from them later. Both recorded paths end in CloseRecording, which has the
 * last word on the status.
 */
#include "desktop/desktop_command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "game/entry.h"
#include "recorded_game/continued_game.h"
#include "recorded_game/recorded_game.h"
#include "system/file_reading.h"
#include "system/standard_streams.h"

namespace {

constexpr const char* kUsage =
    "usage: burgerstand [--record FILE | --continue FILE]\n"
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
    "  --continue FILE  bring back the game recorded in FILE where it stopped (the\n"
    "                 program was killed, the machine went off) and record on into\n"
    "                 FILE; a game that ended with Esc, QUIT or the window closed\n"
    "                 stays ended\n"
    "  --help         print this help and exit\n"
    "  --version      print the version and exit\n"
    "\n"
    "Alt+Enter toggles full screen; Esc or QUIT ends the game. To keep a game, play\n"
    "with --record FILE, and after an accident go on with --continue FILE.\n";

// What the arguments ask for. Read turns kExit into status 0 and kFail into status 2, the parser
// having already printed its text or message by then.
enum class Action { kPlay, kExit, kFail };

// Reads the command line: the recording's path, if any, whether it is to be continued,
// or what to do instead.
Action ReadOptions(int argc, char** argv, const char*& recordPath, bool& continues) {
  // Arguments are taken in order and the first that settles the matter ends the reading: `--help
  // --bogus` prints the help, while `--bogus --help` fails.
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
    const bool record = std::strcmp(option, "--record") == 0;
    const bool goOn = std::strcmp(option, "--continue") == 0;
    // A null recordPath means that neither option has been accepted yet. A second one, of either
    // kind, skips this block and falls through to the messages at the end of the loop.
    if ((record || goOn) && recordPath == nullptr) {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "burgerstand: option '%s' needs a file name\n", option);
        return Action::kFail;
      }
      // The next argument is the file name whatever it looks like, so `--record --help` records
      // into a file named `--help`. Advancing i here keeps the loop from reading it again as an
      // option.
      recordPath = argv[++i];
      continues = goOn;
      if (recordPath[0] == '\0') {
        std::fprintf(stderr, "burgerstand: option '%s' needs a file name, not an empty one\n",
                     option);
        return Action::kFail;
      }
      continue;
    }
    // A lone `-` has nothing after the dash, so it is reported as an unexpected argument and not
    // as an unknown option.
    const bool isOption = option[0] == '-' && option[1] != '\0';
    // With record or goOn true, an earlier one was already accepted, and `continues` tells which.
    // `--record a --continue b` arrives with goOn true and continues false, so the two clash;
    // `--record a --record b` has continues false too, but record true, and counts as given twice.
    std::fprintf(stderr, "burgerstand: %s '%s'\n",
                 (record && continues) || (goOn && !continues)
                     ? "--record and --continue do not go together, so not"
                 : record || goOn ? "option given twice"
                 : isOption       ? "unknown option"
                                  : "unexpected argument",
                 option);
    return Action::kFail;
  }
  return Action::kPlay;
}

}  // namespace

std::optional<int> DesktopCommandLine::Read(int argc, char** argv) {
  const char* recordPath = nullptr;
  switch (ReadOptions(argc, argv, recordPath, continues_)) {
    case Action::kPlay:
      break;
    case Action::kExit:
      return 0;
    case Action::kFail:
      std::fprintf(stderr, "Try 'burgerstand --help' for the options.\n");
      return 2;
  }
  // A recording into a pipe whose reader has gone, or past a file-size limit, is a
  // failed write, which stops the recording, not a signal that ends the game; so is
  // a line on a standard error that went away or is full.
  os::PrepareStandardStreams();
  if (recordPath == nullptr) return std::nullopt;
  if (continues_) return OpenToContinue(recordPath);
  if (const Status opened = recording_.Open(recordPath); !opened) {
    std::fprintf(stderr, "burgerstand: %s\n", opened.Why().c_str());
    return 2;
  }
  // Set only once the file is open, so that RunGame takes a path here to mean a recording ready to
  // be written.
  recordPath_ = recordPath;
  return std::nullopt;
}

std::optional<int> DesktopCommandLine::OpenToContinue(const char* path) {
  const auto refuse = [](const std::string& message) {
    std::fprintf(stderr, "burgerstand: %s\n", message.c_str());
    return 2;
  };
  // Asked before the stream is opened, so that the refusal can carry the reason the check found.
  if (const Status readable = os::CheckReadable(path); !readable) {
    return refuse(std::string("cannot read ") + path + ": " + readable.Why());
  }
  played_.open(path, std::ios::binary);
  if (!played_) return refuse(std::string("cannot read ") + path + ": " + std::strerror(errno));
  // The reader works on played_, which is a member for that reason: both must outlive this call
  // and last until ContinueGame has played the recording back.
  reader_.emplace(played_);
  if (const Status started = reader_->Start(); !started) {
    return refuse(std::string(path) + ": " + started.Why());
  }
  if (reader_->Version() != recording::kFormatVersion) {
    return refuse(std::string(path) + ": a recording of version " +
                  std::to_string(reader_->Version()) +
                  " plays in burgerstand-replay but cannot be continued");
  }
  // Opened for writing last, after the start and the version have been accepted, so a file refused
  // by the checks above has not been touched.
  if (const Status opened = recording_.OpenToGoOn(path); !opened) return refuse(opened.Why());
  recordPath_ = path;
  return std::nullopt;
}

int DesktopCommandLine::ContinueGame(platform::Machine& machine) {
  // Needs reader_ and recordPath_ filled, which OpenToContinue does before Read lets the game be
  // played. Only a game that was played goes on to CloseRecording; the refusals return 2 directly.
  const Continued continued = RunContinuedGame(machine, *reader_, recording_);
  const char* path = recordPath_->c_str();
  switch (continued.outcome) {
    case Continued::Outcome::kPlayed:
      break;
    case Continued::Outcome::kOver:
      std::fprintf(stderr,
                   "burgerstand: %s: that game is over (it ended with Esc, QUIT, the window "
                   "closed or a stop); start a new game without --continue\n",
                   path);
      return 2;
    case Continued::Outcome::kDiverges:
      std::fprintf(stderr,
                   "burgerstand: %s: the game does not play back as recorded (recording "
                   "diverges: %s); the file is left as it was\n",
                   path, continued.why.c_str());
      return 2;
    case Continued::Outcome::kUnreadable:
      std::fprintf(stderr, "burgerstand: %s: %s; the file is left as it was\n", path,
                   continued.why.c_str());
      return 2;
  }
  return CloseRecording(continued.status);
}

int DesktopCommandLine::CloseRecording(int status) {
  if (recording_.Close()) return status;
  std::fprintf(stderr, "burgerstand: the recording %s is not whole: it ends where a write failed\n",
               recordPath_->c_str());
  // A failed write never hides a worse ending: status 0 becomes 1, any other status stays as it
  // is.
  return status != 0 ? status : 1;
}

int DesktopCommandLine::RunGame(platform::Machine& machine) {
  if (!recordPath_) return RunGameOn(machine);
  if (continues_) return ContinueGame(machine);
  return CloseRecording(RunRecordedGame(machine, recording_));
}
