// The whole game run from a copy of its assets folder with one file missing or
// damaged. Each run must end in a defined way: the game's stop message (exit status
// 1, "end: error ..."), or the screen drawn as well as the file allows. Under the
// sanitizer preset a read past a buffer shows up here as well.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "backends/headless/driven_script.h"
#include "harness/replay_run.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileNotFound = "end: error File not found";
constexpr const char* kShortFont = "end: error Font file system1.fnt is shorter than 8960 bytes";
constexpr const char* kIllegalCall = "end: error Illegal function call";

// Past the title card to the main menu; then into the order food grid or the store.
constexpr const char* kMainMenu = "wait 3\nstate -\n";
constexpr const char* kOrderFood = "wait 3\nclick 80 65\nwait 1\nstate -\n";
constexpr const char* kStore = "wait 3\nclick 80 105\nwait 1\nstate -\n";

using Damage = std::function<void(const fs::path& assets)>;

struct BrokenCase {
  std::string name;
  Damage damage;
  std::string script;
  int status;            // what RunReplay returns
  std::string lastLine;  // the run's last line of output
  int hotspots;          // for a drawn screen: how many hotspots it registered
  std::string named{};   // for a stop: the file standard error must name
};

void PrintTo(const BrokenCase& c, std::ostream* os) {
  *os << c.name;
}

std::vector<char> ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& file, const std::vector<char>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

Damage Remove(const std::string& name) {
  return [name](const fs::path& dir) { fs::remove(dir / name); };
}

// Keeps the first `size` bytes of the file.
Damage CutTo(const std::string& name, std::uintmax_t size) {
  return [name, size](const fs::path& dir) { fs::resize_file(dir / name, size); };
}

Damage CutBy(const std::string& name, std::uintmax_t bytes) {
  return [name, bytes](const fs::path& dir) {
    fs::resize_file(dir / name, fs::file_size(dir / name) - bytes);
  };
}

Damage Lengthen(const std::string& name, std::size_t bytes) {
  return [name, bytes](const fs::path& dir) {
    std::vector<char> data = ReadAll(dir / name);
    data.insert(data.end(), bytes, static_cast<char>(0xAB));
    WriteAll(dir / name, data);
  };
}

// Writes 16-bit little-endian words into the file at `at`.
Damage Patch(const std::string& name, std::size_t at, std::vector<std::uint16_t> words) {
  return [name, at, words](const fs::path& dir) {
    std::vector<char> data = ReadAll(dir / name);
    for (std::size_t i = 0; i < words.size(); ++i) {
      data.at(at + 2 * i) = static_cast<char>(words[i] & 0xFF);
      data.at(at + 2 * i + 1) = static_cast<char>(words[i] >> 8);
    }
    WriteAll(dir / name, data);
  };
}

// Puts something that is not a file where the file was: a directory, or a FIFO that
// no program writes to (opening one for reading would wait for a writer).
Damage Directory(const std::string& name) {
  return [name](const fs::path& dir) {
    fs::remove(dir / name);
    fs::create_directory(dir / name);
  };
}

Damage Fifo(const std::string& name) {
  return [name](const fs::path& dir) {
    fs::remove(dir / name);
    ASSERT_EQ(mkfifo((dir / name).c_str(), 0644), 0);
  };
}

Damage Device(const std::string& name) {
  return [name](const fs::path& dir) {
    fs::remove(dir / name);
    fs::create_symlink("/dev/zero", dir / name);
  };
}

Damage Both(Damage first, Damage second) {
  return [first, second](const fs::path& dir) {
    first(dir);
    second(dir);
  };
}

// An image file: 7 header bytes, the length field at byte 5; then the block, whose
// width (pixels x 8) and height are its first two words.
constexpr std::size_t kLengthField = 5;
constexpr std::size_t kBlockSize = 7;

std::vector<BrokenCase> Cases() {
  std::vector<BrokenCase> cases = {
      {"FontMissing", Remove("system1.fnt"), kMainMenu, 1, kFileNotFound, 0, "system1.fnt"},
      {"FontOneByteShort", CutBy("system1.fnt", 1), kMainMenu, 1, kShortFont, 0, "system1.fnt"},
      {"FontEmpty", CutTo("system1.fnt", 0), kMainMenu, 1, kShortFont, 0, "system1.fnt"},
      {"FontOneByteLong", Lengthen("system1.fnt", 1), kMainMenu, 0, "end: script", 9},
      {"WindowMissing", Remove("window3.img"), kMainMenu, 1, kFileNotFound, 0, "window3.img"},
      {"CursorMissing", Remove("CURSOR.img"), kMainMenu, 1, kFileNotFound, 0, "CURSOR.img"},
      {"LogoMissing", Remove("kelologo.img"), kMainMenu, 1, kFileNotFound, 0, "kelologo.img"},
      {"WindowCutInsideHeader", CutTo("window3.img", 5), kMainMenu, 0, "end: script", 9},
      {"CursorCutInsideHeader", CutTo("CURSOR.img", 3), kMainMenu, 0, "end: script", 9},
      {"CursorCutInsideBlockSize", CutTo("CURSOR.img", 9), kMainMenu, 0, "end: script", 9},
      {"LogoCutInsideData", CutTo("kelologo.img", 2000), kMainMenu, 0, "end: script", 9},
      {"LogoEmpty", CutTo("kelologo.img", 0), kMainMenu, 0, "end: script", 9},
      {"PictureCutInsideData", CutTo("F-1.img", 100), kOrderFood, 0, "end: script", 21},
      {"PictureCutInsideHeader", CutTo("F-2.img", 6), kStore, 0, "end: script", 20},
      // The length field says more than the buffer holds: only the buffer is read.
      {"WindowLengthBeyondBuffer",
       Both(Patch("window3.img", kLengthField, {0xFFFF}), Lengthen("window3.img", 30000)),
       kMainMenu, 0, "end: script", 9},
      {"PictureLengthBeyondBuffer",
       Both(Patch("F-3.img", kLengthField, {0xFFFF}), Lengthen("F-3.img", 20000)), kOrderFood, 0,
       "end: script", 21},
      {"PictureLengthBeyondFile", Patch("F-4.img", kLengthField, {0xFFFF}), kStore, 0,
       "end: script", 20},
      // A block that claims more pixels than its buffer holds, or that does not fit
      // on the screen where it is put, stops the game.
      {"CursorBlockBeyondBuffer", Patch("CURSOR.img", kBlockSize, {100 * 8, 100}), kMainMenu, 1,
       kIllegalCall, 0, "CURSOR.img"},
      {"PictureBlockOffScreen", Patch("F-20.img", kBlockSize, {100 * 8, 1}), kOrderFood, 1,
       kIllegalCall, 0, "F-20.img"},
      // A picture is read only when its screen opens.
      {"PictureMissingMainMenuOnly", Remove("F-7.img"), kMainMenu, 0, "end: script", 9},
  };
  // Not a file: each is missing for the game, and nothing waits on it.
  const std::pair<const char*, Damage (*)(const std::string&)> notFiles[] = {
      {"Directory", Directory}, {"Fifo", Fifo}, {"Device", Device}};
  for (const auto& [kind, make] : notFiles) {
    for (const char* file : {"system1.fnt", "window3.img", "CURSOR.img", "kelologo.img"}) {
      std::string stem = file;
      stem = stem.substr(0, stem.find('.'));
      cases.push_back(
          {stem + "Is" + kind, make(file), kMainMenu, 1, kFileNotFound, 0, std::string(file)});
    }
  }
  for (int n = 1; n <= 20; ++n) {
    const std::string file = "F-" + std::to_string(n) + ".img";
    cases.push_back({"Picture" + std::to_string(n) + "MissingOrderFood", Remove(file), kOrderFood,
                     1, kFileNotFound, 0, file});
    cases.push_back({"Picture" + std::to_string(n) + "MissingStore", Remove(file), kStore, 1,
                     kFileNotFound, 0, file});
    cases.push_back({"Picture" + std::to_string(n) + "IsADirectory", Directory(file), kOrderFood, 1,
                     kFileNotFound, 0, file});
    cases.push_back(
        {"Picture" + std::to_string(n) + "IsAFifo", Fifo(file), kStore, 1, kFileNotFound, 0, file});
  }
  return cases;
}

// A private copy of the assets folder, the current directory while it lives.
class AssetsCopy {
 public:
  AssetsCopy() {
    for (const auto& entry : fs::directory_iterator(BURGERSTAND_ASSETS)) {
      fs::copy_file(entry.path(), dir_.path() / entry.path().filename());
    }
  }

  const fs::path& dir() const { return dir_.path(); }
  void Enter() { inside_.emplace(dir_.path()); }

 private:
  TempDirectory dir_{"burgerstand-broken"};
  std::optional<InDirectory> inside_;
};

class BrokenFiles : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenFiles, EndInTheDefinedWay) {
  const BrokenCase& c = GetParam();
  AssetsCopy assets;
  c.damage(assets.dir());
  assets.Enter();

  std::istringstream script(c.script);
  std::ostringstream out, err;
  const int status = RunReplay(script, out, err);

  std::vector<std::string> lines;
  std::istringstream printed(out.str());
  for (std::string line; std::getline(printed, line);) lines.push_back(line);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(status, c.status) << err.str();
  EXPECT_EQ(lines.back(), c.lastLine);
  if (!c.named.empty()) {
    // Standard error names the file and the folder it was looked for in.
    const std::string where = c.named + " in " + fs::current_path().string() + " (";
    EXPECT_NE(err.str().find(where), std::string::npos) << err.str();
  }
  if (c.status == 0) {
    // The screen the script went to was drawn: its state shows its hotspots.
    ASSERT_EQ(lines.size(), 2u) << out.str();
    const nlohmann::json state = nlohmann::json::parse(lines.front());
    EXPECT_EQ(state["hotspots"].size(), static_cast<std::size_t>(c.hotspots));
  }
}

INSTANTIATE_TEST_SUITE_P(OneFileAtATime, BrokenFiles, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<BrokenCase>& param) {
                           return param.param.name;
                         });

// The store opened, the day run out, the main menu again, and then something done to
// a picture's file before the store opens again: the game, which kept the pictures it
// read, shows what the file holds at the second opening, or stops there.
struct SecondOpeningCase {
  std::string name;
  Damage damage;
  int status;
  std::string lastLine;
};

void PrintTo(const SecondOpeningCase& c, std::ostream* os) {
  *os << c.name;
}

// Another picture's bytes in the file, with the file's old time of writing.
Damage CopyOfKeepingTime(const std::string& from, const std::string& name) {
  return [from, name](const fs::path& dir) {
    const fs::file_time_type written = fs::last_write_time(dir / name);
    WriteAll(dir / name, ReadAll(dir / from));
    fs::last_write_time(dir / name, written);
  };
}

std::vector<SecondOpeningCase> SecondOpeningCases() {
  return {
      {"PictureRemoved", Remove("F-1.img"), 1, kFileNotFound},
      {"PictureMadeADirectory", Directory("F-1.img"), 1, kFileNotFound},
      {"PictureChanged", CopyOfKeepingTime("F-2.img", "F-1.img"), 0, "end: script"},
      {"PictureUnchanged", [](const fs::path&) {}, 0, "end: script"},
  };
}

// The ingredient panel's rows, where the pictures are.
std::vector<std::uint8_t> PanelPixels() {
  std::vector<std::uint8_t> rows;
  for (int y = 130; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) rows.push_back(ScreenPixel(x, y));
  }
  return rows;
}

// Runs the two openings, the damage done between them; the panel's pixels at the end.
int RunTwoOpenings(const AssetsCopy& assets, const Damage& damage, std::string& last,
                   std::vector<std::uint8_t>& panel) {
  const std::vector<std::string> before = {"wait 3", "click 80 105", "wait 20", "click 280 9",
                                           "frames 3"};
  std::size_t next = 0;
  bool damaged = false;
  DrivenScript lines([&]() -> std::string {
    if (next < before.size()) return before[next++];
    if (!damaged) {
      damaged = true;
      damage(assets.dir());
      return "click 80 105\nwait 1";
    }
    return {};
  });
  std::istream script(&lines);
  std::ostringstream out, err;
  const int status = RunReplay(script, out, err);
  std::istringstream printed(out.str());
  for (std::string line; std::getline(printed, line);) last = line;
  panel = PanelPixels();
  return status;
}

class SecondOpening : public ::testing::TestWithParam<SecondOpeningCase> {};

TEST_P(SecondOpening, ShowsTheFileAsItIsThen) {
  const SecondOpeningCase& c = GetParam();
  std::vector<std::uint8_t> panel, expected;
  std::string last, expectedLast;
  {
    // What the second opening must show: the file as it is then, from the start.
    AssetsCopy fresh;
    fresh.Enter();
    if (c.status == 0) c.damage(fresh.dir());
    ASSERT_EQ(RunTwoOpenings(
                  fresh, [](const fs::path&) {}, expectedLast, expected),
              0);
  }
  AssetsCopy assets;
  // Artwork unchanged for an hour: the game keeps what it read.
  for (const auto& entry : fs::directory_iterator(assets.dir())) {
    fs::last_write_time(entry.path(), fs::file_time_type::clock::now() - std::chrono::hours(1));
  }
  assets.Enter();
  EXPECT_EQ(RunTwoOpenings(assets, c.damage, last, panel), c.status);
  EXPECT_EQ(last, c.lastLine);
  if (c.status == 0) {
    EXPECT_TRUE(panel == expected);
  }
}

INSTANTIATE_TEST_SUITE_P(PicturesKept, SecondOpening, ::testing::ValuesIn(SecondOpeningCases()),
                         [](const ::testing::TestParamInfo<SecondOpeningCase>& param) {
                           return param.param.name;
                         });

}  // namespace
