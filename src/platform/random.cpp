/*
 * Steps a 24-bit state kept in the run in play, so draws and reseeding both act on that run's
 * sequence.
 */
#include "platform/random.h"

#include <cstdint>
#include <cstring>

#include "platform/platform_run_state.h"

namespace {

constexpr std::uint32_t kMultiplier = 0xFD43FD;
constexpr std::uint32_t kIncrement = 0xC39EC3;
constexpr std::uint32_t kMask = 0xFFFFFF;

}  // namespace

float Random() {
  std::uint32_t& state = PlatformRun().random;
  state = static_cast<std::uint32_t>(
      (static_cast<std::uint64_t>(state) * kMultiplier + kIncrement) & kMask);
  // 24 bits fit a float exactly, so even 0xFFFFFF gives less than 1.
  return static_cast<float>(state) / 16777216.0f;
}

void SeedRandom(double v) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  const auto high = static_cast<std::uint32_t>((bits >> 48) & 0xFFFF);
  const auto next = static_cast<std::uint32_t>((bits >> 32) & 0xFFFF);
  std::uint32_t& state = PlatformRun().random;
  // The low byte survives: 1.0 on state 0x050012 gives 0x3FF012.
  state = ((high ^ next) << 8) | (state & 0xFF);
}
