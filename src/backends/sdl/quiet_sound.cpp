#include "backends/sdl/quiet_sound.h"

#include <dlfcn.h>

#include <cstdio>

namespace {

// alsa-lib reports every failed step of opening a device through an error handler,
// by default a print to standard error: eight lines on a machine with no sound card.
// SDL loads the library at run time, so the handler is reached the same way, in the
// instance SDL has already loaded (RTLD_NOLOAD: never load it for nothing).
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                                  const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

// C-style variadic, as ALSA's handler type is.
// NOLINTNEXTLINE(cert-dcl50-cpp)
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsa() {
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
  if (alsa == nullptr) return;
  const auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (set != nullptr) set(IgnoreAlsaError);
  dlclose(alsa);  // SDL keeps its own reference: the library stays loaded
}

}  // namespace

SDL_AudioDeviceID OpenSoundDeviceQuietly(const SDL_AudioSpec& wanted, SDL_AudioSpec& obtained) {
  SilenceAlsa();
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device == 0) std::fprintf(stderr, "burgerstand: no sound device, playing without sound\n");
  return device;
}
