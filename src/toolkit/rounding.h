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
