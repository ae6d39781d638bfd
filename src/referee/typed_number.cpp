/*
 * Reads a number from the front of typed text and ignores whatever follows it, giving 0 when no
 * digits are found. ReadTypedNumber sends "&H" and "&O" forms to ReadBase and rewrites decimal
 * ones for strtod; TypedSingle narrows the result to single precision.
 */
#include "referee/typed_number.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace referee {

namespace {

bool Blank(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}

bool Digit(char c) {
  return c >= '0' && c <= '9';
}

int DigitIn(char c, int base) {
  int d = -1;
  if (Digit(c)) d = c - '0';
  if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
  // A digit too large for the base also gives -1, which is what ends ReadBase's loop: "&O178"
  // stops at the 8 and gives 1 * 8 + 7 = 15.
  return d >= 0 && d < base ? d : -1;
}

double ReadBase(std::string_view text, std::size_t at, int base) {
  double value = 0;
  for (; at < text.size() && DigitIn(text[at], base) >= 0; ++at) {
    value = value * base + DigitIn(text[at], base);
  }
  return value;
}

}  // namespace

double ReadTypedNumber(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && Blank(text[at])) ++at;
  if (at + 1 < text.size() && text[at] == '&') {
    const char kind = text[at + 1];
    if (kind == 'H' || kind == 'h') return ReadBase(text, at + 2, 16);
    if (kind == 'O' || kind == 'o') return ReadBase(text, at + 2, 8);
    return 0;
  }
  // Rewritten as C's own decimal form and converted once, so the rounding is the
  // conversion's: the nearest double.
  std::string plain;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) plain += text[at++];
  bool digits = false;
  while (at < text.size() && Digit(text[at])) plain += text[at++], digits = true;
  if (at < text.size() && text[at] == '.') {
    plain += text[at++];
    while (at < text.size() && Digit(text[at])) plain += text[at++], digits = true;
  }
  if (!digits) return 0;
  // D marks an exponent as E does, but strtod needs "e", so "1.5D2" becomes "1.5e2", which is 150.
  // The exponent is kept apart until a digit is seen, so "12E+" still reads as 12.
  if (at < text.size() && std::string_view("EeDd").find(text[at]) != std::string_view::npos) {
    std::size_t e = at + 1;
    std::string exponent = "e";
    if (e < text.size() && (text[e] == '+' || text[e] == '-')) exponent += text[e++];
    if (e < text.size() && Digit(text[e])) {
      while (e < text.size() && Digit(text[e])) exponent += text[e++];
      plain += exponent;
    }
  }
  return std::strtod(plain.c_str(), nullptr);
}

bool TypedSingle(std::string_view text, float& out) {
  const double v = ReadTypedNumber(text);
  // Tested before the cast, since a double beyond the float range must not be converted; an
  // overflow to infinity is refused too, and out then keeps its old value.
  if (!(std::fabs(v) <= FLT_MAX)) return false;
  out = static_cast<float>(v);
  return true;
}

}  // namespace referee
