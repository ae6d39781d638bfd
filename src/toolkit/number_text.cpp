#include "toolkit/number_text.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Digits after the first that make "%.*e" print a value's exact decimal expansion:
// a float has at most 112 significant digits, a double at most 767.
constexpr int kFloatExpansion = 120;
constexpr int kDoubleExpansion = 800;

// Room for "d." + kDoubleExpansion digits + "e-324" and the terminator.
constexpr std::size_t kExpansionBuffer = kDoubleExpansion + 16;

// Writes v with at most `precision` significant digits and `letter` before the
// exponent of the scientific form. A float arrives widened to double, which is
// exact, and is expanded with kFloatExpansion digits.
//
// The game refuses non-finite values before they reach a screen; should one get
// here anyway it is written " INF", "-INF" or " NAN" rather than anything undefined.
std::string FloatingText(double v, std::size_t precision, char letter, int expansion) {
  if (std::isnan(v)) return " NAN";
  if (v == 0) return " 0";  // -0 as well
  const bool negative = v < 0;
  if (std::isinf(v)) return negative ? "-INF" : " INF";

  // The exact decimal expansion, so that the digits dropped below are the true
  // ones and not already rounded by printf.
  std::array<char, kExpansionBuffer> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%.*e", expansion, std::fabs(v));

  // Collect the digits of the mantissa (whatever the point character is) and the
  // exponent: the value is d0.d1d2... x 10^exponent.
  std::string digits;
  const char* p = buffer.data();
  for (; *p != '\0' && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') digits += *p;
  }
  long exponent = *p == 'e' ? std::strtol(p + 1, nullptr, 10) : 0;

  // Round to `precision` digits on the first dropped digit, carrying upwards.
  const bool roundUp = digits.size() > precision && digits[precision] >= '5';
  digits.resize(precision, '0');
  if (roundUp) {
    std::size_t i = precision;
    while (i > 0 && digits[i - 1] == '9') {
      digits[i - 1] = '0';
      --i;
    }
    if (i > 0) {
      ++digits[i - 1];
    } else {  // 9.99...9 became 10.00...0
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++exponent;
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  const long count = static_cast<long>(digits.size());
  const long limit = static_cast<long>(precision);
  const long digitsBeforePoint = exponent + 1;
  const long placesAfterPoint = count - 1 - exponent;

  std::string text(1, negative ? '-' : ' ');
  if (digitsBeforePoint <= limit && placesAfterPoint <= limit) {
    if (exponent < 0) {
      text += '.';
      text.append(static_cast<std::size_t>(-exponent - 1), '0');
      text += digits;
    } else if (count <= digitsBeforePoint) {
      text += digits;
      text.append(static_cast<std::size_t>(digitsBeforePoint - count), '0');
    } else {
      const auto split = static_cast<std::size_t>(digitsBeforePoint);
      text += digits.substr(0, split);
      text += '.';
      text += digits.substr(split);
    }
  } else {
    text += digits[0];
    if (count > 1) {
      text += '.';
      text += digits.substr(1);
    }
    text += letter;
    text += exponent < 0 ? '-' : '+';
    const std::string power = std::to_string(std::labs(exponent));
    if (power.size() < 2) text += '0';
    text += power;
  }
  return text;
}

}  // namespace

std::string NumberText(float v) {
  return FloatingText(static_cast<double>(v), 7, 'E', kFloatExpansion);
}

std::string NumberText(double v) {
  return FloatingText(v, 16, 'D', kDoubleExpansion);
}

std::string NumberText(std::int16_t v) {
  const std::string digits = std::to_string(v);
  return v < 0 ? digits : " " + digits;
}

std::string TrimmedNumberText(std::int16_t v) {
  std::string text = NumberText(v);
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}
