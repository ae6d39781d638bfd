#pragma once

#include <SDL.h>

// Opens the default sound device as SDL_OpenAudioDevice does (no changes allowed),
// without the sound library's own complaints on standard error: on a machine
// without a sound device the game says so in one line and plays silently.
// Returns 0 when there is no device.
SDL_AudioDeviceID OpenSoundDeviceQuietly(const SDL_AudioSpec& wanted, SDL_AudioSpec& obtained);
