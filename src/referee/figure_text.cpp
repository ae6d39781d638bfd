#include "referee/figure_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace referee {

namespace {

// The magnitude's decimal digits, first one not zero, and the power of ten of the
// first: |v| = d1.d2d3... * 10^power. `places` digits after the first reach the
// value's last exact digit (a float has at most 112 significant digits, a double
// 767), so what is dropped below is the value's own.
struct Decimal {
  std::string digits;
  int power = 0;
};

Decimal ExactDecimal(double magnitude, int places) {
  std::vector<char> text(static_cast<std::size_t>(places) + 16);
  std::snprintf(text.data(), text.size(), "%.*e", places, magnitude);
  Decimal d;
  std::size_t i = 0;
  for (; text[i] != 'e'; ++i) {
    if (text[i] >= '0' && text[i] <= '9') d.digits += text[i];
  }
  d.power = std::atoi(&text[i + 1]);
  return d;
}

// Keeps `keep` digits, rounding half up on the first one dropped.
void RoundTo(Decimal& d, std::size_t keep) {
  const bool up = d.digits.size() > keep && d.digits[keep] >= '5';
  d.digits.resize(keep, '0');
  for (std::size_t i = keep; up && i-- > 0;) {
    if (d.digits[i] != '9') {
      ++d.digits[i];
      break;
    }
    d.digits[i] = '0';
    if (i == 0) {
      d.digits.insert(d.digits.begin(), '1');
      d.digits.pop_back();
      ++d.power;
    }
  }
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
}

std::string Written(double v, int significant, char letter, int places) {
  if (v == 0) return " 0";
  std::string text = v < 0 ? "-" : " ";
  if (!std::isfinite(v)) return text + (std::isnan(v) ? "NAN" : "INF");
  Decimal d = ExactDecimal(std::fabs(v), places);
  RoundTo(d, static_cast<std::size_t>(significant));
  const int shown = static_cast<int>(d.digits.size());
  const int before = d.power + 1;         // digits before the point
  const int after = shown - 1 - d.power;  // places after it
  const auto cut = static_cast<std::size_t>(std::max(before, 0));
  if (before <= significant && after <= significant) {
    if (before <= 0) {
      text += '.';
      text.append(static_cast<std::size_t>(-before), '0');
      text += d.digits;
    } else if (shown <= before) {
      text += d.digits;
      text.append(static_cast<std::size_t>(before - shown), '0');
    } else {
      text.append(d.digits, 0, cut);
      text += '.';
      text.append(d.digits, cut, std::string::npos);
    }
    return text;
  }
  text += d.digits[0];
  if (shown > 1) {
    text += '.';
    text.append(d.digits, 1, std::string::npos);
  }
  char power[16];
  std::snprintf(power, sizeof power, "%c%c%02d", letter, d.power < 0 ? '-' : '+',
                std::abs(d.power));
  text += power;
  return text;
}

}  // namespace

std::string CountText(std::int16_t n) {
  std::string text(n < 0 ? "" : " ");
  text += std::to_string(n);
  return text;
}

std::string FigureText(float v) {
  return Written(static_cast<double>(v), 7, 'E', 120);
}

std::string FigureText(double v) {
  return Written(v, 16, 'D', 780);
}

}  // namespace referee
