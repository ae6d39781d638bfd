#include "platform/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/platform_run_state.h"

namespace {

constexpr std::uint32_t kModulus = 1u << 24;

// The next state of the generator: x * 0xFD43FD + 0xC39EC3 modulo 2^24.
std::uint32_t Step(std::uint32_t x) {
  return static_cast<std::uint32_t>((static_cast<std::uint64_t>(x) * 0xFD43FDu + 0xC39EC3u) %
                                    kModulus);
}

// A result is state / 2^24 exactly, so the state can be read back from it.
std::uint32_t StateOf(float value) {
  const double scaled = static_cast<double>(value) * kModulus;
  EXPECT_EQ(scaled, std::floor(scaled)) << "not a multiple of 2^-24: " << value;
  return static_cast<std::uint32_t>(scaled);
}

float ValueOf(std::uint32_t state) {
  return static_cast<float>(static_cast<double>(state) / kModulus);
}

TEST(Random, FirstThreeValuesAfterStartUp) {
  PlatformRun().random = kRandomStart;
  // States 11837123, 8949370, 9722709 out of the start state 0x050000.
  const std::vector<std::pair<std::uint32_t, float>> expected = {
      {11837123u, 0.7055475f}, {8949370u, 0.5334240f}, {9722709u, 0.5795186f}};
  for (const auto& [state, decimal] : expected) {
    const float r = Random();
    EXPECT_EQ(r, ValueOf(state));
    EXPECT_NEAR(r, decimal, 5e-8);
  }
}

TEST(Random, FollowsTheGeneratorFromItsStartState) {
  PlatformRun().random = kRandomStart;
  std::uint32_t x = 0x050000;
  for (int i = 0; i < 5000; ++i) {
    x = Step(x);
    const float r = Random();
    ASSERT_EQ(r, ValueOf(x)) << "draw " << i + 1;
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 1.0f);
  }
}

TEST(Random, ResetStartsTheSequenceAgain) {
  PlatformRun().random = kRandomStart;
  const float first = Random();
  const float second = Random();
  PlatformRun().random = kRandomStart;
  EXPECT_EQ(Random(), first);
  EXPECT_EQ(Random(), second);
}

struct SeedCase {
  double v;
  std::uint32_t middle;  // exclusive-or of the two most significant 16-bit words of v
};

// Bit patterns: 1.0 = 3FF0 0000 ..., -1.0 = BFF0 0000 ..., 43200.0 = 40E5 1800 ...,
// 86399.99 = 40F5 17FF ..., 0.01 = 3F84 7AE1 ..., 1e300 = 7E37 E43C ...
const std::vector<SeedCase> kSeeds = {
    {0.0, 0x0000},      {1.0, 0x3FF0},  {-1.0, 0xBFF0},  {43200.0, 0x58E5},
    {86399.99, 0x570A}, {0.01, 0x4565}, {1e300, 0x9A0B}, {-0.0, 0x8000},
};

TEST(SeedRandom, ReplacesBitsEightToTwentyThreeAndKeepsTheLowByte) {
  for (const SeedCase& c : kSeeds) {
    // Different numbers of draws beforehand leave different low bytes.
    for (int before = 1; before <= 4; ++before) {
      SCOPED_TRACE(::testing::Message() << "seed " << c.v << " after " << before << " draws");
      PlatformRun().random = kRandomStart;
      float last = 0;
      for (int i = 0; i < before; ++i) last = Random();
      const std::uint32_t old = StateOf(last);
      SeedRandom(c.v);
      const std::uint32_t seeded = (c.middle << 8) | (old & 0xFF);
      const std::uint32_t next = StateOf(Random());
      EXPECT_EQ(next, Step(seeded));
      EXPECT_EQ(StateOf(Random()), Step(next));
    }
  }
}

TEST(SeedRandom, InfinityAndNotANumberSeedLikeAnyBitPattern) {
  struct Special {
    double v;
    std::uint32_t middle;
  };
  // +inf = 7FF0 0000 ..., -inf = FFF0 0000 ..., quiet NaN = 7FF8 0000 ...
  const std::vector<Special> cases = {{std::numeric_limits<double>::infinity(), 0x7FF0},
                                      {-std::numeric_limits<double>::infinity(), 0xFFF0},
                                      {std::numeric_limits<double>::quiet_NaN(), 0x7FF8}};
  for (const Special& c : cases) {
    SCOPED_TRACE(c.middle);
    PlatformRun().random = kRandomStart;
    const std::uint32_t old = StateOf(Random());
    SeedRandom(c.v);
    EXPECT_EQ(StateOf(Random()), Step((c.middle << 8) | (old & 0xFF)));
  }
}

TEST(SeedRandom, SameSeedTwiceInARowGivesDifferentResults) {
  PlatformRun().random = kRandomStart;
  const std::uint32_t start = StateOf(Random());
  // Two seeds taken within one clock tick: noon, 43200 s.
  SeedRandom(43200.0);
  const float a = Random();
  SeedRandom(43200.0);
  const float b = Random();
  EXPECT_NE(a, b);
  // Only the low byte left by the draw before each seed tells them apart.
  EXPECT_EQ(StateOf(a), Step((0x58E5u << 8) | (start & 0xFF)));
  EXPECT_EQ(StateOf(b), Step((0x58E5u << 8) | (StateOf(a) & 0xFF)));
}

TEST(SeedRandom, RepeatedSeedingNeverRepeatsTheLowByte) {
  // After a seed, the low byte of the state is all that differs between two draws; the
  // low byte moves on with every step, so no two consecutive results are equal.
  PlatformRun().random = kRandomStart;
  SeedRandom(43200.0);
  float previous = Random();
  for (int i = 0; i < 600; ++i) {
    SeedRandom(43200.0);
    const float r = Random();
    ASSERT_NE(r, previous) << "reseed " << i;
    const std::uint32_t seeded = (0x58E5u << 8) | (StateOf(previous) & 0xFF);
    ASSERT_EQ(StateOf(r), Step(seeded)) << "reseed " << i;
    previous = r;
  }
}

}  // namespace
