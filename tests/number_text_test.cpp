#include "toolkit/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "toolkit/text_value.h"

namespace {

struct FloatCase {
  float value;
  const char* text;
};

struct DoubleCase {
  double value;
  const char* text;
};

struct IntCase {
  std::int16_t value;
  const char* text;
  const char* trimmed;
};

struct ReadCase {
  const char* text;
  double value;
};

// Single precision: the figures of the screens, the two forms and their limits,
// ties where rounding half up differs from rounding half to even, and carries.
const std::vector<FloatCase> kFloatCases = {
    {9.379999160766602f, " 9.379999"},
    {3.95f, " 3.95"},
    {12345678.0f, " 1.234568E+07"},
    {0.5f, " .5"},
    {20.0f, " 20"},
    {4.0f, " 4"},
    {0.75f, " .75"},
    {-3.5f, "-3.5"},
    {12.5f, " 12.5"},
    {7.5f, " 7.5"},
    {17.4f, " 17.4"},
    {-1.35f, "-1.35"},
    {-1.0f, "-1"},
    {0.0f, " 0"},
    {-0.0f, " 0"},
    {3.0f * 3.95f, " 11.85"},
    {12345.0f * 3.95f, " 48762.75"},
    {0.1f, " .1"},
    {1.0f / 3.0f, " .3333333"},
    {1e10f, " 1E+10"},
    {1.5e-8f, " 1.5E-08"},
    {-1.5e-8f, "-1.5E-08"},
    // Largest fixed form: 7 digits before the point, or a last digit 7 places after it.
    {9999999.0f, " 9999999"},
    {10000000.0f, " 1E+07"},
    {0.1234567f, " .1234567"},
    {0.01234567f, " 1.234567E-02"},
    {1e-7f, " .0000001"},
    {1e-8f, " 1E-08"},
    {123.4567f, " 123.4567"},
    // Exact ties (the eighth digit is a 5 and nothing follows): the magnitude goes up.
    {1048576.5f, " 1048577"},
    {1234564.5f, " 1234565"},
    {1234.5625f, " 1234.563"},
    {-1234.5625f, "-1234.563"},
    {12345665.0f, " 1.234567E+07"},
    // Just below a tie: the eighth digit decides, not the ones after it.
    {1048576.375f, " 1048576"},
    // Nine nines carried into the next power of ten.
    {0.01f, " .01"},
    {1e-5f, " .00001"},
    {-1e-5f, "-.00001"},
    {1e11f, " 1E+11"},
    {1e38f, " 1E+38"},
    {std::numeric_limits<float>::max(), " 3.402823E+38"},
    {std::numeric_limits<float>::min(), " 1.175494E-38"},
    {std::numeric_limits<float>::denorm_min(), " 1.401298E-45"},
    {std::numeric_limits<float>::infinity(), " INF"},
    {-std::numeric_limits<float>::infinity(), "-INF"},
    {std::numeric_limits<float>::quiet_NaN(), " NAN"},
};

// Double precision: the purchase dialog's costs and the same rules at 16 digits.
const std::vector<DoubleCase> kDoubleCases = {
    {10 * static_cast<double>(0.06f), " .5999999865889549"},
    {3 * static_cast<double>(0.1f), " .3000000044703484"},
    {10000 * static_cast<double>(0.85f), " 8500.000238418579"},
    {1646 * 0.75, " 1234.5"},
    {1000 * 0.75, " 750"},
    {10 * 0.75, " 7.5"},
    {0.0, " 0"},
    {-0.0, " 0"},
    {-2.5, "-2.5"},
    {0.5, " .5"},
    {20.0, " 20"},
    {2.5e20, " 2.5D+20"},
    {0.1 + 0.2, " .3"},
    {1.0 / 3.0, " .3333333333333333"},
    {1e15, " 1000000000000000"},
    {1e16, " 1D+16"},
    {0.1234567890123456, " .1234567890123456"},
    {0.01234567890123456, " 1.234567890123456D-02"},
    {1e-5, " .00001"},
    {1e-17, " 1D-17"},
    {1e300, " 1D+300"},
    // Exact ties at the seventeenth digit.
    {1000000000000002.5, " 1000000000000003"},
    {-1000000000000002.5, "-1000000000000003"},
    {2251799813685248.5, " 2251799813685249"},
    // Rounded up on a first dropped digit of 8.
    {0.9999999999999999, " .9999999999999999"},
    // Carries into the next power of ten.
    {1e-7, " .0000001"},
    {1e-13, " .0000000000001"},
    {1e24, " 1D+24"},
    {std::numeric_limits<double>::max(), " 1.797693134862316D+308"},
    {std::numeric_limits<double>::denorm_min(), " 4.940656458412465D-324"},
    {std::numeric_limits<double>::infinity(), " INF"},
    {-std::numeric_limits<double>::infinity(), "-INF"},
    {std::numeric_limits<double>::quiet_NaN(), " NAN"},
};

const std::vector<IntCase> kIntCases = {
    {0, " 0", "0"},   {7, " 7", "7"},   {12, " 12", "12"},          {20, " 20", "20"},
    {-5, "-5", "-5"}, {-3, "-3", "-3"}, {32767, " 32767", "32767"}, {-32768, "-32768", "-32768"},
};

const std::vector<ReadCase> kReadCases = {
    {"", 0},
    {"abc", 0},
    {"12abc", 12},
    {"3.95", 3.95},
    {"4", 4},
    {".5", 0.5},
    {"0.5", 0.5},
    {"5.", 5},
    {"-1", -1},
    {"+5", 5},
    {"-.5", -0.5},
    {"  7", 7},
    {"\t\n 42", 42},
    {"1 2", 1},
    {"- 5", 0},
    {"-", 0},
    {".", 0},
    {"E5", 0},
    {"1.2.3", 1.2},
    {"1E", 1},
    {"1E+", 1},
    {"1e+x", 1},
    {"1e3", 1000},
    {"1E-2", 0.01},
    {"1D3", 1000},
    {"1d-2", 0.01},
    {"2.5D+20", 2.5e20},
    {"1.234568E+07", 12345680},
    {"0.1", 0.1},
    {"1E400", std::numeric_limits<double>::infinity()},
    {"-1E400", -std::numeric_limits<double>::infinity()},
    {"1E-400", 0},
    {"1E99999999999999999999", std::numeric_limits<double>::infinity()},
    {"1E-99999999999999999999", 0},
    // Correctly rounded from all the digits at once, not digit by digit.
    {"9007199254740993", 9007199254740992.0},
    {"9007199254740993.0000000001", 9007199254740994.0},
    {"0.1000000000000000055511151231257827021181583404541015625", 0.1},
    // Two-digit pieces of a recipe code.
    {"07", 7},
    {"20", 20},
    // Hexadecimal and octal.
    {"&H1F", 31},
    {" \t&H10", 16},  // blanks before &H are skipped as before any number
    {"-&H10", 0},     // a sign does not go with &H
    {"&hff", 255},
    {"&HFFFF", 65535},
    {"&H10xyz", 16},
    {"&H", 0},
    {"&Hxyz", 0},
    {"&O17", 15},
    {"&o777", 511},
    {"&O8", 0},
    {"&O", 0},
    {"&", 0},
    {"&X12", 0},
    {"&HFFFFFFFFFFFFFFFFFFFF", 1208925819614629174706176.0},  // 16^20 - 1 rounds to 2^80
    {"&O7777777777777777777777", 73786976294838206464.0},     // 8^22 - 1 rounds to 2^66
    {"&O1000000000000000000001", 9223372036854775808.0},      // 2^63 + 1 rounds to 2^63
};

TEST(NumberTextTest, SinglePrecision) {
  for (const FloatCase& c : kFloatCases) {
    EXPECT_EQ(NumberText(c.value), c.text) << "float " << static_cast<double>(c.value);
  }
}

TEST(NumberTextTest, DoublePrecision) {
  for (const DoubleCase& c : kDoubleCases) {
    EXPECT_EQ(NumberText(c.value), c.text) << "double " << c.value;
  }
}

TEST(NumberTextTest, Integers) {
  for (const IntCase& c : kIntCases) {
    EXPECT_EQ(NumberText(c.value), c.text) << c.value;
    EXPECT_EQ(TrimmedNumberText(c.value), c.trimmed) << c.value;
  }
}

// Screens keep only the first characters of some figures, without rounding again.
TEST(NumberTextTest, CutTexts) {
  EXPECT_EQ(NumberText(12345.0f * 3.95f).substr(0, 7), " 48762.");
  EXPECT_EQ(NumberText(10 * static_cast<double>(0.06f)).substr(0, 6), " .5999");
  EXPECT_EQ(NumberText(3 * static_cast<double>(0.1f)).substr(0, 6), " .3000");
  EXPECT_EQ(NumberText(10000 * static_cast<double>(0.85f)).substr(0, 6), " 8500.");
  EXPECT_EQ(NumberText(1646 * 0.75).substr(0, 6), " 1234.");
}

TEST(TextValueTest, Readings) {
  for (const ReadCase& c : kReadCases) {
    EXPECT_EQ(TextValue(c.text), c.value) << '"' << c.text << '"';
  }
}

// A float with every bit pattern equally likely, infinities and NaNs left out.
std::vector<float> SampleFloats() {
  std::mt19937 generator(20240611u);
  std::vector<float> values;
  while (values.size() < 20000) {
    const auto bits = static_cast<std::uint32_t>(generator());
    float v = 0;
    std::memcpy(&v, &bits, sizeof v);
    if (std::isfinite(v)) values.push_back(v);
  }
  return values;
}

std::vector<double> SampleDoubles() {
  std::mt19937_64 generator(20240611u);
  std::vector<double> values;
  while (values.size() < 5000) {
    const std::uint64_t bits = generator();
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    if (std::isfinite(v)) values.push_back(v);
  }
  return values;
}

std::size_t SignificantDigits(const std::string& text) {
  std::size_t count = 0;
  bool leading = true;
  for (const char c : text) {
    if (c == 'E' || c == 'D') break;
    if (c < '0' || c > '9') continue;
    if (leading && c == '0') continue;
    leading = false;
    ++count;
  }
  return count;
}

// Reading a number text back gives the value to within half a unit of its last
// digit: 7 digits do not always give back the same float, but never stray further.
TEST(NumberTextTest, SingleTextReadsBackClose) {
  for (const float v : SampleFloats()) {
    const std::string text = NumberText(v);
    const double exact = static_cast<double>(v);
    EXPECT_EQ(text[0], v < 0 ? '-' : ' ') << text;
    EXPECT_LE(SignificantDigits(text), 7u) << text;
    EXPECT_EQ(text.find('D'), std::string::npos) << text;
    EXPECT_LE(std::fabs(TextValue(text) - exact), 5e-7 * std::fabs(exact)) << text;
  }
}

TEST(NumberTextTest, DoubleTextReadsBackClose) {
  for (const double v : SampleDoubles()) {
    const std::string text = NumberText(v);
    EXPECT_EQ(text[0], v < 0 ? '-' : ' ') << text;
    EXPECT_LE(SignificantDigits(text), 16u) << text;
    EXPECT_EQ(text.find('E'), std::string::npos) << text;
    // Half a unit of the 16th digit, plus the rounding of the reading itself (half a
    // step between doubles, which among the subnormals is at most denorm_min).
    const double allowance =
        (5e-16 + 0x1.000001p-53) * std::fabs(v) + std::numeric_limits<double>::denorm_min();
    EXPECT_LE(std::fabs(TextValue(text) - v), allowance) << text;
  }
}

}  // namespace
