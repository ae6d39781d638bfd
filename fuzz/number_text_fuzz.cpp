// Number text and the text value reader. Every number the game writes must read back
// within the rounding it was written with (7 significant digits for single
// precision, 16 for double, exactly for a 16-bit integer); any text at all must
// read without a fault, and a plain decimal number must read as the double nearest
// to it, as the C library's strtod reads it.
//
// Input: its first 4 bytes are a float, its first 8 a double and its first 2 a 16-bit
// integer (little-endian); the whole input is also read as a text.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "toolkit/number_text.h"
#include "toolkit/text_value.h"

namespace {

// Written with `digits` significant digits, a value is off by at most half a unit of
// its last digit, which is at most |v| x 10^(1 - digits) / 2; reading the decimal
// back adds at most half a unit in the last place of a double.
// Near the top of the double range the rounded decimal can lie beyond the largest
// double (1.7976931348623157e308 is written 1.797693134862316D+308), and then it
// reads back as the infinity of its sign.
bool WithinRounding(double written, double read, int digits) {
  const double magnitude = std::fabs(written);
  const double halfUnit = 0.5 * std::pow(10.0, 1 - digits) * (1 + 1e-9);
  if (std::isinf(read)) {
    return std::signbit(read) == std::signbit(written) &&
           magnitude >= std::numeric_limits<double>::max() / (1 + halfUnit);
  }
  const double allowed =
      magnitude * (halfUnit + 0x1p-52) + std::numeric_limits<double>::denorm_min();
  return std::fabs(read - written) <= allowed;
}

void CheckFloating(double v, const std::string& text, int digits) {
  if (text.empty()) __builtin_trap();
  if (std::isnan(v)) {
    if (text != " NAN") __builtin_trap();
    return;
  }
  // The sign character leads: "-" exactly for the negative values (not for -0).
  if ((text[0] == '-') != (v < 0) || (text[0] != '-' && text[0] != ' ')) __builtin_trap();
  if (std::isinf(v)) {
    if (text != (v < 0 ? "-INF" : " INF")) __builtin_trap();
    return;
  }
  if (!WithinRounding(v, TextValue(text), digits)) __builtin_trap();
}

// [+-]digits[.digits][(e|E)[+-]digits], or digits only after the point: the texts
// that TextValue and strtod must read alike.
bool PlainDecimal(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  return i == s.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size >= sizeof(float)) {
    float f = 0;
    std::memcpy(&f, data, sizeof f);
    CheckFloating(static_cast<double>(f), NumberText(f), 7);
  }
  if (size >= sizeof(double)) {
    double d = 0;
    std::memcpy(&d, data, sizeof d);
    CheckFloating(d, NumberText(d), 16);
  }
  if (size >= sizeof(std::int16_t)) {
    std::int16_t n = 0;
    std::memcpy(&n, data, sizeof n);
    const std::string text = NumberText(n);
    if (TextValue(text) != static_cast<double>(n)) __builtin_trap();
    if (TrimmedNumberText(n) != (n < 0 ? text : text.substr(1))) __builtin_trap();
  }

  const std::string text(reinterpret_cast<const char*>(data), size);
  const double value = TextValue(text);
  if (PlainDecimal(text)) {
    const double expected = std::strtod(text.c_str(), nullptr);
    // Equal, and of the same sign when both are zero.
    if (!(value == expected && std::signbit(value) == std::signbit(expected))) __builtin_trap();
  }
  return 0;
}
