#pragma once

// The game's 24-bit linear congruential generator.

// Next pseudo-random number in [0, 1).
float Random();
// Reseed: bits 8..23 of the state from the double's two most significant words.
void SeedRandom(double v);
// The generator back to its start-up state (for tests and fresh runs).
void ResetRandom();
