#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// round(x): to the nearest integer, a value exactly halfway going to the even
// neighbour. A value beyond the 16-bit range stops at the nearest end of it and a
// value that is not a number gives 0, so no conversion is undefined.
inline std::int16_t RoundToInt16(double x) {
  if (std::isnan(x)) return 0;
  const double r = std::nearbyint(x);
  if (r >= std::numeric_limits<std::int16_t>::max())
    return std::numeric_limits<std::int16_t>::max();
  if (r <= std::numeric_limits<std::int16_t>::min())
    return std::numeric_limits<std::int16_t>::min();
  return static_cast<std::int16_t>(r);
}

// A 16-bit count raised by one, stopping at its largest value.
// mended: Counters stop at their largest value
inline std::int16_t CountUp(std::int16_t n) {
  return n == std::numeric_limits<std::int16_t>::max() ? n : static_cast<std::int16_t>(n + 1);
}

// A double rounded to single precision, when single precision can hold it; false for
// a value that is not a finite number or lies beyond the single-precision range.
inline bool ToSingle(double v, float& out) {
  constexpr double kLimit = 3.4028235677973366e38;  // halfway past the largest float
  if (!std::isfinite(v) || std::fabs(v) >= kLimit) return false;
  out = static_cast<float>(v);
  return true;
}

// A money value in single precision, from the exact result of one step of money
// arithmetic on single values (a sum, difference or product of two, which a double
// holds exactly, so the rounding is that of single-precision arithmetic). A result
// beyond the single-precision range stops at the largest finite value of its sign:
// money is never infinite, so no later step can make it not a number.
inline float KeepMoney(double exact) {
  constexpr double kLargest = std::numeric_limits<float>::max();
  if (exact >= kLargest) return std::numeric_limits<float>::max();
  if (exact <= -kLargest) return -std::numeric_limits<float>::max();
  return static_cast<float>(exact);
}
