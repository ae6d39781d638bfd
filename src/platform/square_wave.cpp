#include "platform/square_wave.h"

#include <cmath>

namespace platform {

namespace {

// The integral of a square wave of period 1 (+1 in the first half, -1 in the
// second) from the start of a period to `u` in [0, 1).
double SquareIntegral(double u) {
  return u < 0.5 ? u : 1.0 - u;
}

}  // namespace

std::vector<std::int16_t> SquareWave(int frequency, double seconds, int sampleRate,
                                     double amplitude) {
  if (frequency <= 0 || seconds <= 0.0 || sampleRate <= 0) return {};
  const auto count = static_cast<std::size_t>(std::lround(seconds * sampleRate));
  std::vector<std::int16_t> samples(count);
  const double step = static_cast<double>(frequency) / sampleRate;
  double phase = 0.0;
  for (std::int16_t& sample : samples) {
    const double end = phase + step;
    const double whole = std::floor(end);
    const double area = SquareIntegral(end - whole) - SquareIntegral(phase);
    sample = static_cast<std::int16_t>(std::lround(amplitude * area / step));
    phase = end - whole;
  }
  return samples;
}

std::vector<std::int16_t> ToneSamples(int frequency, double seconds) {
  return SquareWave(frequency, seconds, kToneSampleRate, kToneAmplitude);
}

}  // namespace platform
