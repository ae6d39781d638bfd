#include "backends/sdl/tone_player.h"

#include "backends/sdl/quiet_sound.h"

namespace {

constexpr std::uint16_t kAudioBufferSamples = 512;  // about 12 ms at 44100 Hz
// How long the sound device stays open after the last tone has ended: the next click
// then sounds at once; a game left alone closes it and its threads.
constexpr std::chrono::seconds kSoundLinger{10};

}  // namespace

TonePlayer::~TonePlayer() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    ending_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void TonePlayer::Play(std::vector<std::int16_t> samples) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (noSound_ || samples.empty()) return;
  pending_.push_back(std::move(samples));
  if (running_) {
    wake_.notify_one();
    return;
  }
  running_ = true;
  lock.unlock();
  // The thread before this one has ended, or is just returning.
  if (thread_.joinable()) thread_.join();
  thread_ = std::thread(&TonePlayer::Run, this);
}

void TonePlayer::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (Step(lock)) {
  }
  if (device_ != 0 || audioStarted_) {
    lock.unlock();
    Close();
    lock.lock();
  }
  running_ = false;
}

bool TonePlayer::Step(std::unique_lock<std::mutex>& lock) {
  if (ending_) return false;
  if (!pending_.empty()) {
    const std::vector<std::int16_t> samples = std::move(pending_.front());
    pending_.pop_front();
    lock.unlock();
    const bool open = device_ != 0 || Open();
    if (open) {
      SDL_QueueAudio(device_, samples.data(),
                     static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
      const auto length =
          static_cast<std::int64_t>(samples.size()) * 1000000 / platform::kToneSampleRate;
      quietAt_ = Clock::now() + std::chrono::microseconds(length) + kSoundLinger;
    }
    lock.lock();
    if (!open) {
      noSound_ = true;
      pending_.clear();
    }
    return open;
  }
  if (wake_.wait_until(lock, quietAt_) == std::cv_status::no_timeout) return true;
  if (!pending_.empty()) return true;
  lock.unlock();
  const bool sounding = SDL_GetQueuedAudioSize(device_) > 0;
  if (sounding) {
    quietAt_ = Clock::now() + kSoundLinger;
  } else {
    Close();
  }
  lock.lock();
  // A tone that came while the device closed opens it again.
  return sounding || !pending_.empty();
}

bool TonePlayer::Open() {
  // Sound is a subsystem of its own so that a machine without it still plays, silently.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  audioStarted_ = true;
  SDL_AudioSpec wanted{};
  wanted.freq = platform::kToneSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kAudioBufferSamples;
  wanted.callback = nullptr;
  SDL_AudioSpec obtained{};
  // No changes allowed: SDL converts to the device's own format and rate.
  device_ = OpenSoundDeviceQuietly(wanted, obtained);
  if (device_ == 0) {
    Close();
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void TonePlayer::Close() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
  if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audioStarted_ = false;
}
