// The built burgerstand-replay run as a process, the way a tool or a player's script
// starts it: where its output lands, what a script it cannot read does, what a write
// it cannot make does, and which clock lines it takes. One row per case.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string LastLine(const std::string& text) {
  std::string last;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) last = line;
  return last;
}

struct Finished {
  int status = -1;  // the exit status, or -1 when the process did not exit
  std::string out, err;
};

// How the harness is started, beyond its arguments.
struct Launch {
  std::string stdoutTo;                 // a device for standard output, or empty to keep it
  std::string stdinFrom = "/dev/null";  // empty: standard input closed
  long fileSizeLimit = 0;               // bytes any file it writes may reach (0: no limit)
};

// Runs the harness in `start` with `args`; standard output goes to `launch.stdoutTo`
// when it is given (a full device), else it is kept like standard error.
Finished RunHarness(const fs::path& start, const std::vector<std::string>& args,
                    const Launch& launch = {}) {
  const std::string& stdoutTo = launch.stdoutTo;
  const fs::path outFile = start / "harness.out";
  const fs::path errFile = start / "harness.err";
  const std::string stdoutPath = stdoutTo.empty() ? outFile.string() : stdoutTo;
  std::vector<std::string> argv = {BURGERSTAND_REPLAY};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargs;
  for (std::string& a : argv) cargs.push_back(a.data());
  cargs.push_back(nullptr);

  const pid_t child = fork();
  if (child == 0) {
    // Only calls that are safe after fork in a threaded process.
    const bool closedInput = launch.stdinFrom.empty();
    const int in = closedInput ? -1 : open(launch.stdinFrom.c_str(), O_RDONLY);
    const int out = open(stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if ((in < 0 && !closedInput) || out < 0 || err < 0 || chdir(start.c_str()) != 0) _exit(127);
    closedInput ? close(0) : dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    if (launch.fileSizeLimit > 0) {
      // A full disk, as a file-size limit (a test cannot mount a small file system),
      // as `ulimit -f` sets it: the signal it raises left as it kills, so that the
      // harness must ignore it itself; a write past it then fails (EFBIG) as one to a
      // full disk does (ENOSPC), leaving what fitted.
      const auto bytes = static_cast<rlim_t>(launch.fileSizeLimit);
      const rlimit limit{bytes, bytes};
      signal(SIGXFSZ, SIG_DFL);
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
    }
    execv(cargs[0], cargs.data());
    _exit(127);
  }
  Finished f;
  int wstatus = 0;
  if (child > 0 && waitpid(child, &wstatus, 0) == child && WIFEXITED(wstatus)) {
    f.status = WEXITSTATUS(wstatus);
  }
  if (stdoutTo.empty()) f.out = ReadFile(outFile);
  f.err = ReadFile(errFile);
  return f;
}

// The folder a run starts in, with a copy of the artwork in game/ beside it: the
// harness is run with --assets game, so a write into the artwork would show there.
class StartFolder {
 public:
  StartFolder() {
    fs::create_directory(game());
    for (const auto& entry : fs::directory_iterator(BURGERSTAND_ASSETS)) {
      fs::copy_file(entry.path(), game() / entry.path().filename());
    }
  }
  fs::path path() const { return dir_.path(); }
  fs::path game() const { return dir_.path() / "game"; }

 private:
  TempDirectory dir_{"burgerstand-harness"};
};

struct HarnessCase {
  std::string name;
  std::string script;  // written to script.txt in the start folder
  // Makes the arguments after `--assets game` when they are not script.txt alone (a
  // directory, a path that cannot be read, a recording); empty means script.txt.
  std::function<std::vector<std::string>(const fs::path& start)> arguments;
  std::string stdoutTo;  // a device for standard output, or empty to keep it
  int status;
  std::string lastLine;  // the last line on standard output, when it is kept
  std::string errHas;    // a text standard error must hold (empty: must be empty)
  std::function<void(const StartFolder& start, const Finished& run)> check;
  bool readableByRoot = false;          // the case relies on file modes, which root passes
  std::string stdinFrom = "/dev/null";  // empty: standard input closed
  long fileSizeLimit = 0;               // as Launch's
};

using Args = std::vector<std::string>;

// A FIFO in the start folder that nobody writes or reads: opening it plainly would
// wait for ever.
std::string Fifo(const fs::path& start) {
  EXPECT_EQ(mkfifo((start / "fifo").c_str(), 0644), 0);
  return "fifo";
}

// A recording of a short game on the main menu, made in the start folder.
std::string MenuRecording(const fs::path& start) {
  { std::ofstream(start / "menu.txt") << "wait 3\nclick 80 65\nframes 5\n"; }
  const Finished made = RunHarness(start, {"--assets", "game", "--record", "menu.rec", "menu.txt"});
  EXPECT_EQ(made.status, 0) << made.err;
  return "menu.rec";
}

void PrintTo(const HarnessCase& c, std::ostream* os) {
  *os << c.name;
}

constexpr const char* kMenu = "wait 3\n";

std::string Repeated(const std::string& text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

// A comment line of `length` bytes before its line end.
std::string Comment(std::size_t length) {
  return "#" + std::string(length - 1, 'x') + "\n";
}

std::vector<HarnessCase> Cases() {
  return {
      {"RelativeOutputStaysInTheStartFolder",
       std::string(kMenu) + "shot system1.fnt\nstate window3.img\nshot grid.png\n", nullptr, "", 0,
       "end: script", "",
       [](const StartFolder& start, const Finished&) {
         EXPECT_EQ(ReadFile(start.game() / "system1.fnt"),
                   ReadFile(fs::path(BURGERSTAND_ASSETS) / "system1.fnt"));
         EXPECT_EQ(ReadFile(start.game() / "window3.img"),
                   ReadFile(fs::path(BURGERSTAND_ASSETS) / "window3.img"));
         EXPECT_EQ(ReadFile(start.path() / "system1.fnt").substr(1, 3), "PNG");
         EXPECT_TRUE(nlohmann::json::accept(ReadFile(start.path() / "window3.img")));
         EXPECT_TRUE(fs::exists(start.path() / "grid.png"));
         EXPECT_FALSE(fs::exists(start.game() / "grid.png"));
       }},
      {"ScriptIsADirectory", "",
       [](const fs::path& start) {
         fs::create_directory(start / "scripts");
         return Args{"scripts"};
       },
       "", 2, "", "cannot read scripts: it is a directory", nullptr},
      {"ScriptMissing", "", [](const fs::path&) { return Args{"no-such-script.txt"}; }, "", 2, "",
       "cannot read no-such-script.txt", nullptr},
      {"ScriptWithoutReadPermission", kMenu,
       [](const fs::path& start) {
         fs::permissions(start / "script.txt", fs::perms::none);
         return Args{"script.txt"};
       },
       "", 2, "", "cannot read script.txt: Permission denied", nullptr, true},
      // Opens, but every read of it fails, also for root.
      {"ScriptWhoseReadFails", "", [](const fs::path&) { return Args{"/proc/self/mem"}; }, "", 2,
       "", "line 1: cannot read the script: Input/output error", nullptr},
      // A line past the bound stops there, quoted by a short printable excerpt.
      {"LineLongerThanTheBound", std::string(kMenu) + "type " + std::string(2 << 20, '5') + "\n",
       nullptr, "", 2, "", "line 2: longer than 1048576 bytes (1 MiB)",
       [](const StartFolder&, const Finished& run) { EXPECT_LT(run.err.size(), 300u) << run.err; }},
      // The bound is exact: a line of 1 MiB reads, one byte more is refused.
      {"LineAByteShortOfTheBound", Comment((1 << 20) - 1) + kMenu, nullptr, "", 0, "end: script",
       "", nullptr},
      {"LineOfTheBound", Comment(1 << 20) + kMenu, nullptr, "", 0, "end: script", "", nullptr},
      {"LineAByteLongerThanTheBound", Comment((1 << 20) + 1) + kMenu, nullptr, "", 2, "",
       "line 1: longer than 1048576 bytes (1 MiB)", nullptr},
      {"RecordingLineOfTheBound", "",
       [](const fs::path& start) {
         const fs::path rec = start / MenuRecording(start);
         std::string text = ReadFile(rec);
         text.insert(text.find('\n') + 1, Comment(1 << 20));
         std::ofstream(rec, std::ios::binary) << text;
         return Args{"--play", "menu.rec"};
       },
       "", 0, "end: script", "", nullptr},
      {"RecordingLineAByteLongerThanTheBound", "",
       [](const fs::path& start) {
         const fs::path rec = start / MenuRecording(start);
         std::string text = ReadFile(rec);
         text.insert(text.find('\n') + 1, Comment((1 << 20) + 1));
         std::ofstream(rec, std::ios::binary) << text;
         return Args{"--play", "menu.rec"};
       },
       "", 2, "", "menu.rec: line 2: longer than 1048576 bytes (1 MiB)", nullptr},
      {"InputWithoutALineEnd", "", [](const fs::path&) { return Args{"/dev/zero"}; }, "", 2, "",
       "line 1: longer than 1048576 bytes", nullptr},
      {"BadLineQuotedPrintably", "wait \x1b[2J" + std::string(200, 'x') + "\n", nullptr, "", 2, "",
       "line 1: wait wants a number of seconds from 0 up to 10000000: 'wait ?[2Jxxx",
       [](const StartFolder&, const Finished& run) {
         EXPECT_EQ(run.err.find('\x1b'), std::string::npos);
         EXPECT_LT(run.err.size(), 200u) << run.err;
       }},
      {"StateToAFullStandardOutput", std::string(kMenu) + "state -\n", nullptr, "/dev/full", 2, "",
       "line 2: cannot write standard output", nullptr},
      {"EndLineToAFullStandardOutput", kMenu, nullptr, "/dev/full", 2, "",
       "cannot write the end line to standard output", nullptr},
      {"ShotToAMissingFolder", std::string(kMenu) + "\nshot missing/screen.png\nwait 1\n", nullptr,
       "", 2, "", "line 3: cannot write missing/screen.png: No such file or directory",
       [](const StartFolder& start, const Finished&) {
         EXPECT_FALSE(fs::exists(start.game() / "missing"));
       }},
      {"ShotOverAFolder", std::string(kMenu) + "shot game\n", nullptr, "", 2, "",
       "line 2: cannot write game", nullptr},
      {"StateToAFullDevice", std::string(kMenu) + "state /dev/full\n", nullptr, "", 2, "",
       "line 2: cannot write /dev/full: No space left on device", nullptr},
      {"ShotOnAFullDiskLeavesNoFile", std::string(kMenu) + "shot screen.png\n", nullptr, "", 2, "",
       "line 2: cannot write screen.png: File too large",
       [](const StartFolder& start, const Finished&) {
         EXPECT_FALSE(fs::exists(start.path() / "screen.png"));
       },
       false, "/dev/null", 1000},
      {"WaitPastItsLimit", "wait 1e9\n", nullptr, "", 2, "",
       "line 1: wait wants a number of seconds from 0 up to 10000000", nullptr},
      {"ScriptIsAFifo", "", [](const fs::path& start) { return Args{Fifo(start)}; }, "", 2, "",
       "cannot read fifo: it is a FIFO (give a file, or - and the pipe on standard input)",
       nullptr},
      {"StandardInputADirectory", "", [](const fs::path&) { return Args{"-"}; }, "", 2, "",
       "cannot read standard input: it is a directory", nullptr, false, "/"},
      {"StandardInputClosed", "", [](const fs::path&) { return Args{"-"}; }, "", 2, "",
       "cannot read standard input: Bad file descriptor", nullptr, false, ""},
      {"RecordIntoAFifoNobodyReads", kMenu,
       [](const fs::path& start) {
         return Args{"--record", Fifo(start), "script.txt"};
       },
       "", 2, "", "cannot write fifo: it is a FIFO that nobody reads", nullptr},
      {"RecordOverTheScriptThroughALink", kMenu,
       [](const fs::path& start) {
         fs::create_symlink("script.txt", start / "link.txt");
         return Args{"--record", "link.txt", "script.txt"};
       },
       "", 2, "", "--record link.txt is the script script.txt itself",
       [](const StartFolder& start, const Finished&) {
         EXPECT_EQ(ReadFile(start.path() / "script.txt"), kMenu);
       }},
      {"RecordWithoutAName", kMenu,
       [](const fs::path&) {
         return Args{"--record", "", "script.txt"};
       },
       "", 2, "", "--record wants a name, not an empty one", nullptr},
      {"PlayAFifo", "",
       [](const fs::path& start) {
         return Args{"--play", Fifo(start)};
       },
       "", 2, "",
       "cannot read fifo: it is a FIFO (a recording plays from a file: save it to one first)",
       [](const StartFolder&, const Finished& run) {
         // `--play -` reads a file named "-": no way to a pipe is offered.
         EXPECT_EQ(run.err.find("standard input"), std::string::npos) << run.err;
       }},
      {"PlayWithoutALineEnd", "",
       [](const fs::path&) {
         return Args{"--play", "/dev/zero"};
       },
       "", 2, "", "/dev/zero: line 1: longer than 1048576 bytes (1 MiB)", nullptr},
      {"PlayWhoseReadFails", "",
       [](const fs::path&) {
         return Args{"--play", "/proc/self/mem"};
       },
       "", 2, "", "/proc/self/mem: line 1: cannot read the recording: Input/output error", nullptr},
      // A late line that cannot be read ends the playback when the game comes to it.
      {"PlayABadLateLine", "",
       [](const fs::path& start) {
         const fs::path rec = start / MenuRecording(start);
         std::string text = ReadFile(rec);
         text.insert(text.rfind("\nnow ") + 1, "now -1\n");
         std::ofstream(rec, std::ios::binary) << text;
         return Args{"--play", "menu.rec"};
       },
       "", 2, "", "menu.rec: line ",
       [](const StartFolder&, const Finished& run) {
         EXPECT_NE(run.err.find(": now wants a time"), std::string::npos) << run.err;
       }},
      // Recorded to a full disk: the recording stops inside a line, the run stops there
      // as at any write it cannot make, naming the line and why, with no end line; the
      // recording then plays to its last whole line.
      {"RecordToAFullDiskPlaysToItsLastWholeLine",
       "wait 3\nclick 80 65\nframes 3\nclick 40 60\nframes 3\ntype 10\nkey enter\nwait 5\n",
       [](const fs::path&) {
         return Args{"--record", "full.rec", "script.txt"};
       },
       "", 2, "", "cannot write the recording full.rec at its line ",
       [](const StartFolder& start, const Finished& run) {
         EXPECT_EQ(run.out.find("end: "), std::string::npos) << run.out;
         // The script's line the game had come to, as for any write.
         EXPECT_EQ(run.err.rfind("burgerstand-replay: line ", 0), 0u) << run.err;
         const std::string recorded = ReadFile(start.path() / "full.rec");
         ASSERT_EQ(recorded.size(), 1000u);
         ASSERT_NE(recorded.back(), '\n') << "the limit falls inside a line";
         const auto whole = std::count(recorded.begin(), recorded.end(), '\n');
         EXPECT_NE(run.err.find("at its line " + std::to_string(whole + 1) + ": File too large"),
                   std::string::npos)
             << run.err;
         const Finished played =
             RunHarness(start.path(), {"--assets", "game", "--play", "full.rec"});
         EXPECT_EQ(played.status, 0) << played.err;
         EXPECT_EQ(LastLine(played.out), "end: script");
       },
       false, "/dev/null", 1000},
      // A file-size limit (ulimit -f) refuses a write as a full disk does: the run
      // stops with the system's reason, not killed by the limit's signal.
      {"StateToStandardOutputPastAFileSizeLimit", std::string(kMenu) + "state -\n", nullptr, "", 2,
       "", "line 2: cannot write standard output: File too large", nullptr, false, "/dev/null",
       1000},
      // The script's waits add up to less than a thousand years: 3,154 of the longest
      // reach it.
      {"WaitsPastAThousandYears", Repeated("wait 10000000\n", 3154), nullptr, "", 2, "",
       "line 3154: the script's waits reach a thousand years", nullptr},
      // The issue's hostile recording: spells out of sight from time 0 to a thousand
      // years, 4,167 of which would take the time away past what the clocks hold.
      {"PlaySpellsOutOfSightPastAThousandYears", "",
       [](const fs::path& start) {
         std::ofstream rec(start / "away.rec", std::ios::binary);
         rec << "burgerstand-recording 2\nstart 12:00:00.00\n";
         for (int i = 0; i < 4167; ++i) {
           rec << "input away\nnow 0\nclock 12:00:00.00\ninput none\nwait 2213568000000000\n"
                  "input back\nnow 2213568000000000\nclock 12:00:00.00\n";
         }
         rec << "input none\n";
         return Args{"--play", "away.rec"};
       },
       "", 2, "", "away.rec: line 7: wait wants a time: a whole number of 1/70000 s below ",
       nullptr},
      {"ClockWithBlanksForDigits", "clock 01: 0: 0. 0\n", nullptr, "", 2, "",
       "line 1: clock wants HH:MM:SS.CC", nullptr},
      {"ClockWithOneDigitHour", "clock 1:00:00.00\n", nullptr, "", 2, "",
       "line 1: clock wants HH:MM:SS.CC", nullptr},
      {"ClockWithASign", "clock +1:00:00.00\n", nullptr, "", 2, "",
       "line 1: clock wants HH:MM:SS.CC", nullptr},
      {"ClockAfterAnotherCommand", "wait 1\nclock 10:00:00.00\n", nullptr, "", 2, "",
       "line 2: clock must come before any other command", nullptr},
      {"ClockLastHundredthOfTheDay", "clock 23:59:59.99\nstate -\n", nullptr, "", 0, "end: script",
       "",
       [](const StartFolder&, const Finished& run) {
         std::istringstream lines(run.out);
         std::string first;
         std::getline(lines, first);
         ASSERT_TRUE(nlohmann::json::accept(first)) << run.out;
         EXPECT_NEAR(nlohmann::json::parse(first)["clock"].get<double>(), 86399.99, 0.005);
       }},
  };
}

class HarnessProcess : public ::testing::TestWithParam<HarnessCase> {};

TEST_P(HarnessProcess, EndsAsItsContractSays) {
  const HarnessCase& c = GetParam();
  if (c.readableByRoot && geteuid() == 0) {
    GTEST_SKIP() << "running as root, which reads a file whatever its mode";
  }
  StartFolder start;
  { std::ofstream(start.path() / "script.txt") << c.script; }
  Args args = {"--assets", "game"};
  const Args rest = c.arguments ? c.arguments(start.path()) : Args{"script.txt"};
  args.insert(args.end(), rest.begin(), rest.end());
  const Finished run = RunHarness(start.path(), args, {c.stdoutTo, c.stdinFrom, c.fileSizeLimit});

  EXPECT_EQ(run.status, c.status) << run.err;
  if (c.stdoutTo.empty() && !c.lastLine.empty()) {
    EXPECT_EQ(LastLine(run.out), c.lastLine);
  }
  if (c.errHas.empty()) {
    EXPECT_EQ(run.err, "");
  } else {
    EXPECT_NE(run.err.find(c.errHas), std::string::npos) << run.err;
  }
  // A run that stops on a script line never reports an end line it did not reach.
  if (c.status == 2 && c.stdoutTo.empty() && c.lastLine.empty()) {
    EXPECT_EQ(run.out.find("end: script"), std::string::npos) << run.out;
  }
  if (c.check) c.check(start, run);
}

INSTANTIATE_TEST_SUITE_P(Cases, HarnessProcess, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<HarnessCase>& param) {
                           return param.param.name;
                         });

}  // namespace
