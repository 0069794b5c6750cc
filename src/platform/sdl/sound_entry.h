#pragma once
// The sound output's one entry: in its own module on a desktop (looked up by
// name), linked in where modules are not (the browser, tests).
#include "engine/audio/audio.h"

/// The default sound device opened (the caller owns it), or nullptr after a log line.
extern "C" eng::IAudioBackend* barricade_open_sound();
