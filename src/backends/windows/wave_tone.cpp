/*
 * Queues 16-bit mono samples on the wave output, opening the device for the first tone and again
 * after a quiet spell has closed it. Play adds a buffer to the list and moves the closing time on;
 * Tidy, called repeatedly with the current time, drops the buffers the device has marked done and
 * closes it when that time has come. The device reads each buffer in place, so an entry stays in
 * the list until it is done or the device is reset.
 */
#include "backends/windows/wave_tone.h"

#include <cstdio>

namespace {

// How long the device stays open after the last tone has ended: the next click sounds
// at once; a game left alone lets it go.
constexpr platform::MachineTime kLinger = 10 * platform::kTimePerSecond;

}  // namespace

WaveTone::~WaveTone() {
  Close();
}

bool WaveTone::Open() {
  if (noDevice_) return false;
  WAVEFORMATEX format{};
  format.wFormatTag = WAVE_FORMAT_PCM;
  format.nChannels = 1;
  format.nSamplesPerSec = platform::kToneSampleRate;
  format.wBitsPerSample = 16;
  // One channel of 16 bits makes 2 bytes a sample, hence also the doubled byte rate below.
  format.nBlockAlign = 2;
  format.nAvgBytesPerSec = platform::kToneSampleRate * 2;
  if (waveOutOpen(&device_, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
    device_ = nullptr;
    noDevice_ = true;
    std::fprintf(stderr, "burgerstand: no sound device, playing without sound\n");
    return false;
  }
  return true;
}

void WaveTone::Close() {
  if (device_ == nullptr) return;
  waveOutReset(device_);  // every buffer comes back marked done
  // Unprepare fails on a header that is still queued, so the reset must come first and the samples
  // may be freed only afterwards.
  for (Buffer& buffer : buffers_) {
    waveOutUnprepareHeader(device_, &buffer.header, sizeof buffer.header);
  }
  buffers_.clear();
  waveOutClose(device_);
  device_ = nullptr;
}

void WaveTone::Play(const std::vector<std::int16_t>& samples, platform::MachineTime quietAt) {
  if (samples.empty() || (device_ == nullptr && !Open())) return;
  Buffer& buffer = buffers_.emplace_back();
  // The header points into this copy, not the caller's vector, which may be gone before the tone
  // has sounded.
  buffer.samples = samples;
  buffer.header.lpData = reinterpret_cast<LPSTR>(buffer.samples.data());
  buffer.header.dwBufferLength = static_cast<DWORD>(buffer.samples.size() * sizeof(std::int16_t));
  if (waveOutPrepareHeader(device_, &buffer.header, sizeof buffer.header) != MMSYSERR_NOERROR) {
    buffers_.pop_back();
    return;
  }
  if (waveOutWrite(device_, &buffer.header, sizeof buffer.header) != MMSYSERR_NOERROR) {
    waveOutUnprepareHeader(device_, &buffer.header, sizeof buffer.header);
    buffers_.pop_back();
    return;
  }
  closeAt_ = quietAt + kLinger;
}

void WaveTone::Tidy(platform::MachineTime now) {
  if (device_ == nullptr) return;
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    if ((it->header.dwFlags & WHDR_DONE) == 0) {
      ++it;
      continue;
    }
    waveOutUnprepareHeader(device_, &it->header, sizeof it->header);
    it = buffers_.erase(it);
  }
  if (now < closeAt_) return;
  if (!buffers_.empty()) {
    // Left in the past, this time would make NextTidy cut the machine's waits to nothing until the
    // buffers were done.
    closeAt_ = now + kLinger;  // still sounding: look again later
    return;
  }
  Close();
}
