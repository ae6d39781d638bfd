#pragma once

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/square_wave.h"

// The click tone on the sound device, off the game's path. A thread of its own opens
// the device at the first tone (the sound library's start-up takes a tenth of a second
// where there is no device, and closing a device waits for its thread), sounds each
// tone after the one before, closes the device once it has been quiet for a while and
// then ends: no sound thread runs until a tone, nor long after the last. The game hands
// over the samples and goes on at once.
class TonePlayer {
 public:
  TonePlayer() = default;
  // Ends the thread, closing the device first.
  ~TonePlayer();
  TonePlayer(const TonePlayer&) = delete;
  TonePlayer& operator=(const TonePlayer&) = delete;

  // Sounds `samples` (mono, platform::kToneSampleRate a second) after any tone already sounding.
  void Play(std::vector<std::int16_t> samples);

 private:
  using Clock = std::chrono::steady_clock;

  // The thread: tones until the device has been quiet for a while, or until the end.
  void Run();
  // On the thread: opens the device; false when there is none.
  bool Open();
  void Close();
  // On the thread, the lock held: the next tone sounds, or the device closes once quiet.
  // False when the thread is to end.
  bool Step(std::unique_lock<std::mutex>& lock);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::vector<std::int16_t>> pending_;
  bool running_ = false;  // a thread is there for the tones
  bool ending_ = false;   // the player is going away
  bool noSound_ = false;  // no device: none is tried again
  std::thread thread_;    // the main thread's alone

  // The thread's own.
  bool audioStarted_ = false;
  SDL_AudioDeviceID device_ = 0;
  Clock::time_point quietAt_;
};
