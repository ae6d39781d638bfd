// The built burgerstand-replay run as a process, the way a tool or a player's script
// starts it: where its output lands, what a script it cannot read does, what a write
// it cannot make does, and which clock lines it takes. One row per case.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Runs the harness in `start` with `args`; standard output goes to `stdoutTo` when it
// is given (a full device), else it is kept like standard error.
Finished RunHarness(const fs::path& start, const std::vector<std::string>& args,
                    const std::string& stdoutTo = {}) {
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
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0 || chdir(start.c_str()) != 0) _exit(127);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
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
  // Makes the script argument when it is not script.txt (a directory, a path that
  // cannot be read); empty means script.txt.
  std::function<std::string(const fs::path& start)> scriptArgument;
  std::string stdoutTo;  // a device for standard output, or empty to keep it
  int status;
  std::string lastLine;  // the last line on standard output, when it is kept
  std::string errHas;    // a text standard error must hold (empty: must be empty)
  std::function<void(const StartFolder& start, const Finished& run)> check;
  bool readableByRoot = false;  // the case relies on file modes, which root passes
};

void PrintTo(const HarnessCase& c, std::ostream* os) {
  *os << c.name;
}

constexpr const char* kMenu = "wait 3\n";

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
         return std::string("scripts");
       },
       "", 2, "", "cannot read scripts: it is a directory", nullptr},
      {"ScriptMissing", "", [](const fs::path&) { return std::string("no-such-script.txt"); }, "",
       2, "", "cannot read no-such-script.txt", nullptr},
      {"ScriptWithoutReadPermission", kMenu,
       [](const fs::path& start) {
         fs::permissions(start / "script.txt", fs::perms::none);
         return std::string("script.txt");
       },
       "", 2, "", "cannot read script.txt: Permission denied", nullptr, true},
      // Opens, but every read of it fails, also for root.
      {"ScriptWhoseReadFails", "", [](const fs::path&) { return std::string("/proc/self/mem"); },
       "", 2, "", "line 1: cannot read the script", nullptr},
      // A line past the bound stops there, quoted by a short printable excerpt.
      {"LineLongerThanTheBound", std::string(kMenu) + "type " + std::string(2 << 20, '5') + "\n",
       nullptr, "", 2, "", "line 2: longer than 1048576 bytes (1 MiB)",
       [](const StartFolder&, const Finished& run) { EXPECT_LT(run.err.size(), 300u) << run.err; }},
      {"InputWithoutALineEnd", "", [](const fs::path&) { return std::string("/dev/zero"); }, "", 2,
       "", "line 1: longer than 1048576 bytes", nullptr},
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
       "", 2, "", "line 3: cannot write missing/screen.png",
       [](const StartFolder& start, const Finished&) {
         EXPECT_FALSE(fs::exists(start.game() / "missing"));
       }},
      {"ShotOverAFolder", std::string(kMenu) + "shot game\n", nullptr, "", 2, "",
       "line 2: cannot write game", nullptr},
      {"StateToAFullDevice", std::string(kMenu) + "state /dev/full\n", nullptr, "", 2, "",
       "line 2: cannot write /dev/full", nullptr},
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
  const std::string script = c.scriptArgument ? c.scriptArgument(start.path()) : "script.txt";
  const Finished run = RunHarness(start.path(), {"--assets", "game", script}, c.stdoutTo);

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
  if (c.status == 2 && c.stdoutTo.empty()) {
    EXPECT_EQ(run.out.find("end: script"), std::string::npos) << run.out;
  }
  if (c.check) c.check(start, run);
}

INSTANTIATE_TEST_SUITE_P(Cases, HarnessProcess, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<HarnessCase>& param) {
                           return param.param.name;
                         });

}  // namespace
