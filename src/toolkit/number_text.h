#pragma once

#include <cstdint>
#include <string>

// Number text: how every screen writes a number. The text always begins with one
// sign character, a blank for zero and positive values and "-" for negative ones,
// so a label joined directly to it is separated by that character.
//
// A floating-point value is rounded to 7 (single) or 16 (double) significant
// digits, a first dropped digit of 5 or more rounding the magnitude up. Trailing
// zeros after the point and a bare trailing point are dropped and a value below 1
// has no zero before its point (" .5", " 20", " 3.95"). The value is written in
// fixed point when it has at most 7 (16) digits before the point and its last
// digit lies at most 7 (16) places after it; otherwise as the first digit, a point
// and the other digits if any, then "E" (single) or "D" (double), the exponent's
// sign and at least two exponent digits (" 1.234568E+07", " 2.5D+20").
std::string NumberText(float v);
std::string NumberText(double v);

// A 16-bit integer in decimal: " 7", "-5", " 0".
std::string NumberText(std::int16_t v);

// A plain int would silently pick one of the above; callers say which they mean.
std::string NumberText(int) = delete;

// The number text of v without its leading blank: "7", "20", "-3". Builds hotspot
// labels and picture file names from ingredient numbers.
std::string TrimmedNumberText(std::int16_t v);
