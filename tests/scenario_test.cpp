// Runs every replay script of tests/scenarios through the whole game and checks the
// facts written into it. A fact is a comment line the harness skips:
//
//   #! FIELD = JSON          a field of the state (Ingredient[1].stock, hotspots.size)
//   #! text X Y COLOUR TEXT  TEXT drawn there in that colour (bigtext: at double size)
//   #! pixel X Y COLOUR      one pixel
//   #! box X1 Y1 X2 Y2 COLOUR  every pixel of the rectangle
//   #! end LINE              how the run ended
//
// Facts are checked against the state and the screen at the point where they stand.

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "harness/replay_run.h"
#include "platform/screen.h"
#include "test_support.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// One `#!` line. The text keeps everything after the two marker characters, the leading blank
// included, and the line number counts from 1 in the script file, so that a failure can point at
// it.
struct Fact {
  int line = 0;
  std::string text;
  int snapshot = 0;  // which state and shot it is checked against
};

// A script made ready to run, with its facts in file order. A fact's snapshot number ties it to
// the files that the added commands write.
struct Scenario {
  std::string script;  // with a state and a shot command before every group of facts
  std::vector<Fact> facts;
};

// Facts on consecutive lines share one snapshot. Any other line, even an empty one, closes the
// group, because the game may have moved on by the next fact. Two facts, a click and a third fact
// get the snapshots 1, 1 and 2.
Scenario Prepare(const fs::path& path, const fs::path& work) {
  Scenario s;
  std::ifstream in(path);
  std::string line;
  int number = 0;
  int snapshots = 0;
  bool inGroup = false;
  while (std::getline(in, line)) {
    ++number;
    if (line.rfind("#!", 0) == 0) {
      if (!inGroup) {
        ++snapshots;
        const std::string base = (work / ("snap" + std::to_string(snapshots))).string();
        // The commands go in ahead of the group's first fact, so the dump shows the game as the
        // lines above left it.
        s.script += "state " + base + ".json\nshot " + base + ".png\n";
        inGroup = true;
      }
      s.facts.push_back({number, line.substr(2), snapshots});
    } else {
      inGroup = false;
    }
    // Fact lines are copied too; the harness skips them as comments.
    s.script += line + "\n";
  }
  return s;
}

// Puts a saved shot back into the screen buffer, so that the text and pixel checks read it as if
// the game had just drawn it. False means the file did not open, libpng reported an error or the
// picture has another size than the screen.
bool LoadShot(const fs::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  bool ok = false;
  // libpng reports an error by jumping back here with a nonzero value. That skips the reading and
  // falls through to the cleanup with `ok` still false.
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_read_info(png, info);
    if (png_get_image_width(png, info) == kScreenWidth &&
        png_get_image_height(png, info) == kScreenHeight) {
      // Rows go straight into the buffer, kScreenWidth bytes apart, so the shot must hold one byte
      // for each pixel.
      for (int y = 0; y < kScreenHeight; ++y) {
        png_read_row(png, TheScreen().data() + y * kScreenWidth, nullptr);
      }
      CountScreenWrite();
      ok = true;
    }
  }
  // Reached after success, a wrong size and a libpng error alike, so the reader and the file are
  // released on each of these ways.
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return ok;
}

// a.b[3].c, and .size for the length of an array
const json* Find(const json& root, const std::string& path, json& scratch) {
  // Walks down from the root one step at a time. For Ingredient[1].stock it takes the key
  // Ingredient, then element 1, then skips the dot and takes the key stock. A missing key or an
  // index past the end gives null, which the caller reports as an unknown field.
  const json* at = &root;
  std::size_t i = 0;
  while (i < path.size()) {
    if (path[i] == '.') ++i;
    if (path[i] == '[') {
      const std::size_t close = path.find(']', i);
      const auto index = std::stoul(path.substr(i + 1, close - i - 1));
      if (!at->is_array() || index >= at->size()) return nullptr;
      at = &(*at)[index];
      i = close + 1;
      continue;
    }
    const std::size_t end = path.find_first_of(".[", i);
    const std::string key = path.substr(i, end == std::string::npos ? end : end - i);
    i = end == std::string::npos ? path.size() : end;
    // The length is no value within the state, so it is put into the caller's scratch, which must
    // live as long as the returned pointer is used. On an object, "size" is looked up like any
    // other key.
    if (key == "size" && at->is_array()) {
      scratch = at->size();
      return &scratch;
    }
    if (!at->is_object() || !at->contains(key)) return nullptr;
    at = &(*at)[key];
  }
  return at;
}

// Takes blanks off both ends, but not tabs. A text of blanks only becomes empty, which needs its
// own case because there is no first character to cut from.
std::string Strip(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

::testing::AssertionResult Check(const Fact& fact, const json& state, const std::string& endLine) {
  // The first word picks the kind of check. What is not text, bigtext, pixel, box or end is read
  // as FIELD = JSON.
  std::istringstream words(fact.text);
  std::string kind;
  words >> kind;
  if (kind == "text" || kind == "bigtext") {
    int x = 0, y = 0, colour = 0;
    words >> x >> y >> colour;
    std::string rest;
    std::getline(words, rest);
    // the text is everything after the one blank that follows the colour
    return TextOnScreen(rest.empty() ? rest : rest.substr(1), x, y, colour, kind == "bigtext");
  }
  if (kind == "pixel" || kind == "box") {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0, colour = 0;
    words >> x1 >> y1;
    if (kind == "box") {
      words >> x2 >> y2;
    } else {
      // A pixel is checked as a box whose two corners are the same point.
      x2 = x1;
      y2 = y1;
    }
    words >> colour;
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) {
        const int actual = TheScreen()[y * kScreenWidth + x];
        if (actual != colour) {
          return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << actual;
        }
      }
    }
    return ::testing::AssertionSuccess();
  }
  if (kind == "end") {
    // Cuts after the kind word, which is the first "end" in the text, and compares the rest with
    // the whole last line of output: " end end: script" asks for "end: script".
    if (endLine == Strip(fact.text.substr(fact.text.find("end") + 3))) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the run ended with '" << endLine << "'";
  }
  // Split at the first '=', so a JSON string on the right may hold another one.
  const auto equals = fact.text.find('=');
  if (equals == std::string::npos) return ::testing::AssertionFailure() << "no '=' in the fact";
  const std::string field = Strip(fact.text.substr(0, equals));
  const json want = json::parse(fact.text.substr(equals + 1));
  json scratch;
  const json* got = Find(state, field, scratch);
  if (got == nullptr) return ::testing::AssertionFailure() << "no field " << field;
  // JSON numbers compare by value, so a fact may say 3 where the state holds 3.0.
  if (*got == want) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << field << " is " << got->dump();
}

std::vector<fs::path> Scenarios() {
  std::vector<fs::path> all;
  for (const auto& entry : fs::directory_iterator(BURGERSTAND_SCENARIOS)) {
    if (entry.path().extension() == ".txt") all.push_back(entry.path());
  }
  // A directory is listed in no particular order; sorting gives the tests a fixed one.
  std::sort(all.begin(), all.end());
  return all;
}

class ScenarioTest : public ::testing::TestWithParam<fs::path> {};

// The whole script runs first, and the facts are checked afterwards from the files it left. Each
// snapshot is loaded when the first fact of its group comes up.
TEST_P(ScenarioTest, ShowsItsFacts) {
  const fs::path path = GetParam();
  const TempDirectory temp("burgerstand-" + path.stem().string());
  const fs::path& work = temp.path();
  const Scenario scenario = Prepare(path, work);
  // Without this, a script with no facts would pass having checked nothing.
  ASSERT_FALSE(scenario.facts.empty()) << path << " states no fact";

  std::istringstream script(scenario.script);
  std::ostringstream out, err;
  int status = 0;
  {
    InDirectory assets(BURGERSTAND_ASSETS);
    status = RunReplay(script, out, err);
  }
  // Other statuses are let through here, since the facts themselves may state how the run ended.
  ASSERT_NE(status, 2) << err.str();
  std::string endLine;
  std::istringstream lines(out.str());
  // Keeps the last line printed, which end facts are compared with.
  for (std::string line; std::getline(lines, line);) endLine = line;

  LoadGameFont();
  // Snapshots are numbered from 1, so 0 makes the first fact load its files.
  int loaded = 0;
  json state;
  for (const Fact& fact : scenario.facts) {
    if (fact.snapshot != loaded) {
      const fs::path base = work / ("snap" + std::to_string(fact.snapshot));
      std::ifstream file(base.string() + ".json");
      // A missing state file means that the run stopped before this group. An end fact needs only
      // the last output line, so it can still be checked then.
      const bool reached = file.good();
      if (reached) {
        state = json::parse(file);
        ASSERT_TRUE(LoadShot(base.string() + ".png")) << base;
      }
      loaded = fact.snapshot;
      if (!reached && fact.text.find("end") == std::string::npos) {
        ADD_FAILURE() << path.filename().string() << ":" << fact.line << ": the run ended ("
                      << endLine << ") before this fact";
        continue;
      }
    }
    // EXPECT rather than ASSERT, so that one wrong fact does not hide the ones after it.
    EXPECT_TRUE(Check(fact, state, endLine))
        << path.filename().string() << ":" << fact.line << ":" << fact.text;
  }
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScenarioTest, ::testing::ValuesIn(Scenarios()), TestNameOfFile);

}  // namespace
