// The sound output's entry when it is built as a module of its own: the
// window opens it after its first frame, so start-up waits neither for
// SDL_mixer and the codec libraries behind it nor for the sound device.
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sound_entry.h"

extern "C" __attribute__((visibility("default"))) eng::IAudioBackend* barricade_open_sound() {
    return barricade::SdlAudioBackend::Open().release();
}
