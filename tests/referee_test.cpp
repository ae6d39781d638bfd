// The referee's own readers, which the soak and the store tests judge the game by:
// they must read numbers, entries and screens by the game's rules, not by its code.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "platform/screen.h"
#include "referee/customer_dice.h"
#include "referee/entry_editor.h"
#include "referee/figure_text.h"
#include "referee/rules_model.h"
#include "referee/screen_probe.h"
#include "referee/typed_number.h"
#include "test_support.h"
#include "toolkit/font_text.h"

namespace {

TEST(Referee, ReadsTypedNumbersByTheGamesRule) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"", 0},          {"abc", 0},    {"12abc", 12},   {".5", 0.5},    {"-.01", -0.01},
      {" 7", 7},        {"+3", 3},     {"1E+", 1},      {"2.5e2", 250}, {"1D3", 1000},
      {"3e-2", 0.03},   {"&HFF", 255}, {"&hfff", 4095}, {"&o17", 15},   {" &H10", 16},
      {"&", 0},         {"-", 0},      {".", 0},        {"1 2", 1},     {"\t\n4", 4},
      {"9E-46", 9e-46},
  };
  for (const Case& c : cases) EXPECT_EQ(referee::ReadTypedNumber(c.text), c.value) << c.text;
  EXPECT_TRUE(std::isinf(referee::ReadTypedNumber("1E400")));
  float price = 7;
  EXPECT_FALSE(referee::TypedSingle("1E39", price));
  EXPECT_EQ(price, 7);
  EXPECT_TRUE(referee::TypedSingle("3.95", price));
  EXPECT_EQ(price, 3.95f);
}

TEST(Referee, EditsEntriesByTheEditorsRules) {
  struct Case {
    std::vector<std::string> keys;
    const char* text;
  };
  const Case cases[] = {
      {{"1", "2", "enter"}, "12"},
      {{"1", "2", "3", "4", "5", "6", "enter"}, "12345"},  // a sixth character is ignored
      {{"1", "2", "esc"}, ""},
      {{"1", "2", "left", "5", "enter"}, "152"},
      {{"1", "2", "left", "5", "right", "7", "tab"}, "1527"},
      {{"1", "2", "left", "left", "backspace", "enter"}, "12"},
      {{"1", " ", "left", "2", "enter"}, "12"},  // the trailing blank is dropped
      {{"1", "2", "backspace", "3", "enter"}, "13"},
      {{"1", "home", "f1", "delete", "2", "enter"}, "12"},  // other extended keys do nothing
      {{"1", "space", "2", "enter"}, "1 2"},
  };
  for (const Case& c : cases) EXPECT_EQ(referee::EditedText(c.keys), c.text) << c.text;
}

TEST(Referee, ReadsTextAndFiguresOffTheScreen) {
  LoadGameFont();
  ClearScreen();
  DrawTextAt("daily Profit:-1.35", 10, 82, kWhite, TextSize::kNormal);
  DrawTextAt("Total Sales: 1.234568E+07", 10, 132, kWhite, TextSize::kNormal);
  EXPECT_EQ(referee::ReadScreenText(10, 82, 15, 30), "daily Profit:-1.35            ");
  const referee::ScreenText profit{10, 82, 15, "daily Profit:-1.35", 24};
  EXPECT_EQ(referee::TextDiffers(profit), "");
  struct Case {
    const char* text;
    int y;
  };
  // One figure wrong, one character short or long, another label: each reads differently.
  const Case wrong[] = {{"daily Profit:-1.36", 82},         {"daily Profit:-1.3", 82},
                        {"daily Profit:-1.355", 82},        {"daily Profit: 1.35", 82},
                        {"Total Sales: 1.234569E+07", 132}, {"Total Sales: 12345678", 132}};
  for (const Case& c : wrong) {
    EXPECT_NE(referee::TextDiffers({10, c.y, 15, c.text, 30}), "") << c.text;
  }
  EXPECT_EQ(referee::TextDiffers({10, 132, 15, "Total Sales: 1.234568E+07", 30}), "");
  // Only the cells given are read: a figure cut there agrees.
  EXPECT_EQ(referee::TextDiffers({10, 132, 15, "Total Sales: 1.234568E+07", 16}), "");
}

// The referee's generator, from the rule's own figures: the first rolls after the
// start, and a reseed that keeps the low byte of the state.
TEST(Referee, RollsTheGeneratorByItsRule) {
  referee::CustomerDice dice;
  EXPECT_EQ(dice.Roll(), 0.7055475f);
  EXPECT_EQ(dice.Roll(), 0.5334240f);
  EXPECT_EQ(dice.Roll(), 0.5795186f);
  const std::uint32_t low = dice.state() & 0xFF;
  dice.Reseed(43200.5f);  // 0x40E51810 00000000: words 0x40E5 and 0x1810
  EXPECT_EQ(dice.state(), ((0x40E5u ^ 0x1810u) << 8) | low);
  EXPECT_EQ(referee::ClockReading(4320050), 43200.5f);
}

// The referee's number text, from the rule's own examples.
TEST(Referee, WritesNumbersByTheNumberTextRule) {
  struct Case {
    float value;
    const char* text;
  };
  const Case singles[] = {
      {0.5f, " .5"},
      {20, " 20"},
      {3.95f, " 3.95"},
      {-1.35f, "-1.35"},
      {0, " 0"},
      {12345678, " 1.234568E+07"},
      {9.379999f, " 9.379999"},
      {1234567, " 1234567"},
      {0.0001f, " .0001"},
      {1e-8f, " 1E-08"},
      {-2.5e20f, "-2.5E+20"},
      {12345665, " 1.234567E+07"},
      {9999999.5f, " 1E+07"},
      {0.1234567f, " .1234567"},
      {0.01234567f, " 1.234567E-02"},
  };
  for (const Case& c : singles) EXPECT_EQ(referee::FigureText(c.value), c.text) << c.text;
  EXPECT_EQ(referee::FigureText(10 * static_cast<double>(0.06f)), " .5999999865889549");
  EXPECT_EQ(referee::FigureText(8500.000238418579), " 8500.000238418579");
  EXPECT_EQ(referee::FigureText(2.5e20), " 2.5D+20");
  EXPECT_EQ(referee::CountText(-5), "-5");
  EXPECT_EQ(referee::CountText(32767), " 32767");
}

TEST(Referee, KnowsTheClosingAndTheCustomersVariants) {
  // The first two days of the closing's example: 10 orders worth 40, then 15 worth 20.
  const referee::ClosingFigures first = referee::Closing(10, 1, 40);
  EXPECT_FLOAT_EQ(first.utilities, 2.7f);
  EXPECT_FLOAT_EQ(first.payroll, 1.3f);
  EXPECT_FLOAT_EQ(first.profit, 36);
  EXPECT_FLOAT_EQ(referee::Closing(15, 1, 20).profit, 14);
  // A recipe without one of its steps, then "00" unless the step was one past the end.
  EXPECT_EQ(referee::VariantWithout("181420", 2), "182000");
  EXPECT_EQ(referee::VariantWithout("181420", 4), "181420");
  EXPECT_EQ(referee::VariantWithout("181420", 9), "18142000");
  EXPECT_EQ(referee::VariantWithout("19", 1), "00");
  const auto sequence = referee::SequenceOf("182000");
  EXPECT_EQ(sequence[1], 18);
  EXPECT_EQ(sequence[2], 20);
  EXPECT_EQ(sequence[3], 0);
}

}  // namespace
