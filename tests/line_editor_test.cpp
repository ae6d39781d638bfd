// The line editor, driven key by key, with the screen looked at while it waits.

#include "toolkit/line_editor.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "backends/headless/driven_script.h"
#include "backends/headless/replay_machine.h"
#include "platform/machine_rules.h"
#include "platform/screen.h"
#include "test_support.h"
#include "toolkit/font_text.h"

namespace {

constexpr std::int16_t kY = 100;

// The caret cut from the game's own caret picture.
void LoadCaret() {
  Caret().assign(Caret().size(), 0);
  ClearScreen();
  for (int row = 0; row < 8; ++row) {
    for (int col = 0; col < 6; ++col) {
      // a block with a blank bottom row, as the caret picture has
      PlotPixel(static_cast<std::int16_t>(col), static_cast<std::int16_t>(row), row < 7 ? 15 : 0);
    }
  }
  CopyBlock(0, 0, 5, 7, Caret());
  ClearScreen();
}

// The caret put by exclusive-or over the character `under` and the first column of
// the one after it, drawn in colour 15.
bool CaretAt(int pen, char under, char after) {
  const BlockBuffer& caret = Caret();
  const BitmapFont& font = TheFont();
  for (int row = 0; row < 8; ++row) {
    for (int col = 0; col < 6; ++col) {
      const int glyphRow = row + 1;
      const auto glyph = static_cast<unsigned char>(col < 5 ? under : after);
      const bool ink = glyphRow < 7 && font[glyph * kGlyphBytes + 5 * glyphRow + col % 5] != 0;
      const int expected = caret[4 + row * 6 + col] ^ (ink ? 15 : 0);
      if (TheScreen()[(kY + 1 + row) * kScreenWidth + pen + col] != expected) return false;
    }
  }
  return true;
}

struct Edit {
  std::string text;
  std::int16_t pen;
};

// Feeds the keys one script line at a time; `look` sees the screen before each.
Edit Type(const std::vector<std::string>& keys, std::int16_t maxLength = 6,
          const std::function<void(std::size_t)>& look = {}) {
  std::size_t next = 0;
  // An editor that never returns fails the test once its keys and a while after are used.
  const int steps = static_cast<int>(keys.size()) + 1000;
  DrivenScript driver(WithStepLimit(
      [&]() -> std::string {
        if (look) look(next);
        if (next < keys.size()) return keys[next++] + "\nwait 0.01";
        return "wait 1";
      },
      steps));
  std::istream script(&driver);
  std::ostringstream out;
  ReplayMachine machine(script, out);
  platform::SetMachine(&machine);
  std::int16_t x = 210;
  std::string text = "left from before";
  EditLine(text, x, kY, maxLength, kWhite);
  platform::SetMachine(nullptr);
  return {text, x};
}

class LineEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadGameFont();
    LoadCaret();
  }
};

TEST_F(LineEditor, TypedDigitsLandAfterTheBlankCell) {
  const Edit e = Type({"type 12", "key enter"});
  EXPECT_EQ(e.text, "12");
  EXPECT_EQ(e.pen, 225);
  EXPECT_TRUE(TextOnScreen("12", 215, kY, 15));
  for (int y = kY + 1; y <= kY + 7; ++y) {
    for (int x = 224; x <= 230; ++x)
      EXPECT_EQ(TheScreen()[y * kScreenWidth + x], 0) << x << "," << y;
  }
}

struct KeysCase {
  const char* name;
  std::vector<std::string> keys;
  std::string text;
  std::int16_t pen;
};

class LineEditorKeys : public LineEditor, public ::testing::WithParamInterface<KeysCase> {};

TEST_P(LineEditorKeys, GiveTheirText) {
  const Edit e = Type(GetParam().keys);
  EXPECT_EQ(e.text, GetParam().text);
  EXPECT_EQ(e.pen, GetParam().pen);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineEditorKeys,
    ::testing::Values(
        KeysCase{"SixthCharacterIgnored", {"type 123456", "key enter"}, "12345", 240},
        KeysCase{"EscEmptiesTheText", {"type 42", "key esc"}, "", 225},
        KeysCase{"TabFinishesLikeEnter", {"type 7", "key tab"}, "7", 220},
        KeysCase{"InsertBeforeTheLast", {"type 12", "key left", "type 5", "key enter"}, "152", 225},
        KeysCase{"RightMovesPastTheNext",
                 {"type 12", "key left", "type 5", "key right", "type 9", "key enter"},
                 "1529",
                 235},
        KeysCase{"BackspaceAtTheStartDoesNothing",
                 {"type 12", "key left", "key left", "key backspace", "key enter"},
                 "12",
                 215},
        KeysCase{"BackspaceRemovesTheCharacterBefore",
                 {"type 123", "key left", "key backspace", "key enter"},
                 "13",
                 220},
        KeysCase{
            "TrailingBlankIsDropped", {"type 1 ", "key left", "type 2", "key enter"}, "12", 225},
        KeysCase{
            "EdgesChangeNothing", {"key left", "key right", "key backspace", "key enter"}, "", 215},
        KeysCase{"RightStopsAtTheEnd",
                 {"type 3", "key right", "key right", "type 4", "key enter"},
                 "34",
                 225},
        KeysCase{"OtherExtendedKeysAreIgnored",
                 {"type 1", "key up", "key home", "key delete", "key f1", "key end", "type 2",
                  "key enter"},
                 "12",
                 225}),
    [](const ::testing::TestParamInfo<KeysCase>& param) { return std::string(param.param.name); });

TEST_F(LineEditor, EscLeavesTheTypedCharactersVisible) {
  Type({"type 42", "key esc"});
  EXPECT_TRUE(TextOnScreen("42", 215, kY, 15));
}

TEST_F(LineEditor, TheCaretShowsWhileItWaitsAndMovesWithThePen) {
  std::vector<bool> seen;
  // where the caret stands before each key, and the character it covers
  struct Where {
    int pen;
    char under, after;
  };
  const std::vector<Where> at = {{215, ' ', ' '}, {220, ' ', ' '}, {225, ' ', ' '},
                                 {220, '2', ' '}, {215, '1', '2'}, {215, '1', '2'}};
  Type({"type 1", "type 2", "key left", "key left", "key backspace", "key enter"}, 6,
       [&](std::size_t step) {
         if (step < at.size())
           seen.push_back(CaretAt(at[step].pen, at[step].under, at[step].after));
       });
  ASSERT_EQ(seen.size(), at.size());
  for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_TRUE(seen[i]) << "before key " << i;
}

TEST_F(LineEditor, InsertingMovesTheRightPartAsPixels) {
  // "12", Left, "5": the 2 is moved one cell right and the 5 drawn in its place.
  bool checked = false;
  Type({"type 12", "key left", "type 5", "key enter"}, 6, [&](std::size_t step) {
    if (step != 3) return;
    checked = true;
    // the caret now covers the 2 at 225; the 1 and the 5 are plain
    EXPECT_TRUE(TextOnScreen("15", 215, kY, 15));
  });
  EXPECT_TRUE(checked);
  // Finish clears the caret's cell, which holds the moved 2.
  for (int y = kY + 1; y <= kY + 7; ++y) {
    for (int x = 224; x <= 230; ++x) EXPECT_EQ(TheScreen()[y * kScreenWidth + x], 0);
  }
}

TEST_F(LineEditor, BackspaceMovesTheRightPartBack) {
  // "123", Left, Backspace: the 3 moves into the 2's cell.
  const Edit e = Type({"type 123", "key left", "key backspace", "key right", "key enter"});
  EXPECT_EQ(e.text, "13");
  EXPECT_TRUE(TextOnScreen("1", 215, kY, 15));
}

}  // namespace
