#pragma once

#include <cstdint>
#include <vector>

// The speaker's tone as samples: a square wave of `frequency` Hz for `seconds` at
// `sampleRate` samples a second, of the given amplitude. Each sample is the wave's
// mean over the sample's span, which keeps a high tone from turning into a rattle of
// uneven half-waves.
namespace platform {

std::vector<std::int16_t> SquareWave(int frequency, double seconds, int sampleRate,
                                     double amplitude);

// The rate and loudness at which every machine that plays samples plays the tone.
constexpr int kToneSampleRate = 44100;
constexpr double kToneAmplitude = 5000.0;

// The tone as those machines play it.
std::vector<std::int16_t> ToneSamples(int frequency, double seconds);

}  // namespace platform
