// Money kept inside the single-precision range: the same result as single-precision
// arithmetic wherever that is finite, the largest finite value of its sign beyond.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

#include "toolkit/rounding.h"

namespace {

constexpr float kLargest = std::numeric_limits<float>::max();

TEST(KeepMoney, StopsAtTheLargestFiniteValueOfItsSign) {
  struct Case {
    double exact;
    float kept;
  };
  const Case cases[] = {
      {3e38 + 3e38, kLargest},
      {-3e38 - 3e38, -kLargest},
      {static_cast<double>(kLargest), kLargest},
      {static_cast<double>(kLargest) * 1.0000001, kLargest},  // rounds to inf in single
      {9 * 1e38, kLargest},
      {1e300, kLargest},
      {-1e300, -kLargest},
      {3e38 - 3e38, 0},
      {20.0 - 7.5, 12.5f},
  };
  for (const Case& c : cases) EXPECT_EQ(KeepMoney(c.exact), c.kept) << c.exact;
}

// Inside the range, bit for bit what single-precision arithmetic gives.
TEST(KeepMoney, InsideTheRangeIsSinglePrecisionArithmetic) {
  std::uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed;
  };
  int checked = 0;
  for (int i = 0; i < 200000; ++i) {
    const float a = std::bit_cast<float>(next());
    const float b = std::bit_cast<float>(next());
    const float sum = a + b, difference = a - b, product = a * b;
    if (std::isfinite(sum)) {
      EXPECT_EQ(std::bit_cast<std::uint32_t>(KeepMoney(static_cast<double>(a) + b)),
                std::bit_cast<std::uint32_t>(sum));
      ++checked;
    }
    if (std::isfinite(difference)) {
      EXPECT_EQ(std::bit_cast<std::uint32_t>(KeepMoney(static_cast<double>(a) - b)),
                std::bit_cast<std::uint32_t>(difference));
    }
    if (std::isfinite(product)) {
      EXPECT_EQ(std::bit_cast<std::uint32_t>(KeepMoney(static_cast<double>(a) * b)),
                std::bit_cast<std::uint32_t>(product));
    }
  }
  EXPECT_GT(checked, 100000);
}

}  // namespace
