#pragma once

#include <windows.h>

// After windows.h, which it needs.
#include <mmsystem.h>

#include <cstdint>
#include <list>
#include <vector>

#include "platform/machine.h"
#include "platform/square_wave.h"

// The click tone on Windows' wave output: each tone's samples are queued after those
// still sounding. The device opens at the first tone and closes once it has been quiet
// for a while; without a device the game plays silently and says so once, in one line.
class WaveTone {
 public:
  WaveTone() = default;
  ~WaveTone();
  WaveTone(const WaveTone&) = delete;
  WaveTone& operator=(const WaveTone&) = delete;

  // Queues `samples` (mono, 16 bits) after the tones queued before; `quietAt` is when
  // they will have ended.
  void Play(const std::vector<std::int16_t>& samples, platform::MachineTime quietAt);
  // Lets go of the tones played; closes the device when it has been quiet long enough.
  void Tidy(platform::MachineTime now);
  // When Tidy has something to do next: kNever while the device is closed.
  platform::MachineTime NextTidy() const {
    return device_ != nullptr ? closeAt_ : platform::kNever;
  }

 private:
  struct Buffer {
    WAVEHDR header{};
    std::vector<std::int16_t> samples;
  };

  bool Open();
  void Close();

  HWAVEOUT device_ = nullptr;
  bool noDevice_ = false;      // none was found: none is tried again
  std::list<Buffer> buffers_;  // a list: the device holds each header's address
  platform::MachineTime closeAt_ = platform::kNever;
};
