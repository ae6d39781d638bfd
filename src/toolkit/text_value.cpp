#include "toolkit/text_value.h"

#include <cstdlib>
#include <string>

#include "platform/hex_digit.h"

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The hexadecimal digits at the start of `text`, as a "0x..." text that strtod
// rounds correctly however many digits there are. Empty when there are none.
std::string HexDigits(std::string_view text) {
  std::string hex;
  for (const char c : text) {
    if (platform::HexDigitValue(c) < 0) break;
    hex += c;
  }
  return hex;
}

// The octal digits at the start of `text`, regrouped from 3-bit into 4-bit
// digits so that strtod can read them as hexadecimal.
std::string OctalAsHex(std::string_view text) {
  std::string bits;
  for (const char c : text) {
    if (c < '0' || c > '7') break;
    const int d = c - '0';
    bits += (d & 4) != 0 ? '1' : '0';
    bits += (d & 2) != 0 ? '1' : '0';
    bits += (d & 1) != 0 ? '1' : '0';
  }
  bits.insert(0, (4 - bits.size() % 4) % 4, '0');
  std::string hex;
  for (std::size_t i = 0; i < bits.size(); i += 4) {
    int d = 0;
    for (std::size_t b = i; b < i + 4; ++b) d = d * 2 + (bits[b] - '0');
    hex += platform::HexDigit(d);
  }
  return hex;
}

double HexValue(const std::string& hex) {
  if (hex.empty()) return 0;
  return std::strtod(("0x" + hex).c_str(), nullptr);
}

// An exponent this large already sends any number of the game's size to 0 or
// infinity; stopping there keeps the sum below free of overflow.
constexpr long long kExponentLimit = 1000000000;

}  // namespace

double TextValue(std::string_view text) {
  // quirk: Number reader's wider letters
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;

  if (i + 1 < text.size() && text[i] == '&') {
    const char kind = text[i + 1];
    if (kind == 'H' || kind == 'h') return HexValue(HexDigits(text.substr(i + 2)));
    if (kind == 'O' || kind == 'o') return HexValue(OctalAsHex(text.substr(i + 2)));
  }

  // The accepted characters become "<sign><digits>e<exponent>" with the decimal
  // point folded into the exponent, so that the reading never depends on which
  // point character the C library expects.
  std::string number;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) number += text[i++];
  std::size_t digitCount = 0;
  while (i < text.size() && IsDigit(text[i])) {
    number += text[i++];
    ++digitCount;
  }
  long long fractionDigits = 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) {
      number += text[i++];
      ++digitCount;
      if (fractionDigits < kExponentLimit) ++fractionDigits;
    }
  }
  if (digitCount == 0) return 0;

  long long exponent = 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::size_t j = i + 1;
    bool negative = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) negative = text[j++] == '-';
    while (j < text.size() && IsDigit(text[j])) {
      if (exponent < kExponentLimit) exponent = exponent * 10 + (text[j] - '0');
      ++j;
    }
    if (negative) exponent = -exponent;
  }
  number += 'e';
  number += std::to_string(exponent - fractionDigits);
  return std::strtod(number.c_str(), nullptr);
}
