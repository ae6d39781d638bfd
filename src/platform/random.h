#pragma once

#include <cstdint>

// The game's 24-bit linear congruential generator.

// Its state at start-up.
constexpr std::uint32_t kRandomStart = 0x050000;

// Next pseudo-random number in [0, 1).
float Random();
// Reseed: bits 8..23 of the state from the double's two most significant words.
void SeedRandom(double v);
