// The stop screen the player reads when the game cannot go on, and the line standard
// error gets: with the font file missing or unusable the message is drawn with the
// program's own copy of the game's font, never in the blanks of a font that failed.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/program.h"
#include "platform/fatal_error.h"
#include "platform/screen.h"
#include "test_support.h"
#include "toolkit/font_text.h"

namespace fs = std::filesystem;

namespace {

std::vector<char> ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& file, std::size_t bytes, char value) {
  std::ofstream(file, std::ios::binary) << std::string(bytes, value);
}

struct FontCase {
  std::string name;
  std::function<void(const fs::path& dir)> make;  // what stands in for system1.fnt
  std::string message;                            // the stop message on the screen
  std::string detailEnd;                          // how standard error's detail ends
};

void PrintTo(const FontCase& c, std::ostream* os) {
  *os << c.name;
}

const char* const kFileNotFound = "File not found";

std::vector<FontCase> Cases() {
  return {
      {"Missing", [](const fs::path&) {}, kFileNotFound, "(No such file or directory)"},
      {"Empty", [](const fs::path& dir) { Write(dir / "system1.fnt", 0, 0); },
       "Font file system1.fnt is shorter than 8960 bytes", "(0 bytes)"},
      {"OneByteShort", [](const fs::path& dir) { Write(dir / "system1.fnt", kFontBytes - 1, 1); },
       "Font file system1.fnt is shorter than 8960 bytes", "(8959 bytes)"},
  };
}

class StopWithoutFont : public ::testing::TestWithParam<FontCase> {
 protected:
  void TearDown() override { LoadGameFont(); }
};

TEST_P(StopWithoutFont, ShowsTheMessageInTheGamesOwnFont) {
  const FontCase& c = GetParam();
  const TempDirectory dir("burgerstand-stop");
  c.make(dir.path());
  std::string message, detail;
  {
    InDirectory inside(dir.path());
    try {
      LoadFont();
      ADD_FAILURE() << "the font loaded";
    } catch (const FatalError& e) {
      message = e.what();
      detail = e.detail();
    }
  }
  EXPECT_EQ(message, c.message);
  // Standard error names the file and the folder, as an absolute path.
  const std::string where = "system1.fnt in " + dir.path().string() + " ";
  EXPECT_EQ(detail.rfind(where, 0), 0u) << detail;
  EXPECT_EQ(detail.substr(detail.size() - c.detailEnd.size()), c.detailEnd) << detail;
  EXPECT_FALSE(FontLoaded());

  ScriptedMachine machine("wait 1\nkey a\nwait 1");
  FillScreenWithPattern();
  ShowStopMessage(message);
  // The game's own glyphs, the same as the artwork's font file, in ink.
  const std::vector<char> fontFile = ReadAll(fs::path(BURGERSTAND_ASSETS) / "system1.fnt");
  ASSERT_EQ(fontFile.size(), kFontBytes);
  EXPECT_TRUE(std::equal(fontFile.begin(), fontFile.end(), TheFont().begin(),
                         [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }));
  EXPECT_TRUE(TextOnScreen(message, 0, 0, 15));
  EXPECT_TRUE(TextOnScreen("Hit any key to return to system", 0, 16, 15));
  int ink = 0;
  for (const std::uint8_t p : TheScreen()) ink += p == 15;
  EXPECT_GT(ink, 100);
}

INSTANTIATE_TEST_SUITE_P(FontFile, StopWithoutFont, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<FontCase>& param) {
                           return param.param.name;
                         });

// The program's copy is the artwork's font, glyph for glyph.
TEST(BuiltInFont, IsTheFontFileOfTheArtwork) {
  const std::vector<char> fontFile = ReadAll(fs::path(BURGERSTAND_ASSETS) / "system1.fnt");
  ASSERT_EQ(fontFile.size(), kFontBytes);
  for (std::size_t i = 0; i < kFontBytes; ++i) {
    ASSERT_EQ(BuiltInFont()[i], static_cast<std::uint8_t>(fontFile[i])) << "byte " << i;
  }
}

// A font file that loaded is the one the stop message uses, whatever its glyphs.
TEST(StopWithFont, KeepsTheFontThatLoaded) {
  const TempDirectory dir("burgerstand-stop");
  Write(dir.path() / "system1.fnt", kFontBytes, 1);  // every pixel of every glyph is ink
  {
    InDirectory inside(dir.path());
    LoadFont();
  }
  EXPECT_TRUE(FontLoaded());
  ScriptedMachine machine("key a\nwait 1");
  ShowStopMessage("Illegal function call");
  // A solid block for each character: cell (0, 0) is ink in the file's font only.
  EXPECT_EQ(ScreenPixel(0, 0), 15);
  EXPECT_EQ(ScreenPixel(4, 6), 15);
  LoadGameFont();
}

}  // namespace
