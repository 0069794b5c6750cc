#pragma once
// The window frontend. It knows only the engine: whoever runs it (the game's
// command line, a dev tool with a scene of its own) hands it the window's
// options and what to boot.
#include <chrono>
#include <functional>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/world.h"

namespace barricade {

/// Opens the default sound device: a backend the caller owns, or nullptr
/// (after a log line) when there is none.
using SoundOpener = eng::IAudioBackend* (*)();

/// The sound library, once loaded: what opens the device, or why it is not
/// there (`open` null).
struct SoundModule {
    SoundOpener open = nullptr;
    std::string error;
};

struct WindowOptions {
    /// When the program started: the first-frame report counts from it. Unset,
    /// it counts from when the window code was loaded.
    std::chrono::steady_clock::time_point started{};
    int fullscreen = -1;  // -1 remembered, 0 windowed, 1 fullscreen
    bool noSound = false;
    long frames = -1;         // stop after this many frames (negative: run on)
    std::string scriptFile;   // scripted touches and keys
    std::string captureFile;  // write the picture here, then stop
    double captureAfter = -1.0;
    bool stats = false;  // print frame times when the run ends
    /// Loads the sound library. The window calls it once its first frame is
    /// shown, on a worker thread where there are threads, so start-up waits
    /// neither for the library nor for the device; the device is then opened
    /// on the main thread. Empty: a silent window.
    std::function<SoundModule()> loadSound;
};

/// Opens the window and runs frames until the game quits; `boot` fills the
/// world once the drawing backend is in place (sound comes after the first frame).
int RunWindowedWith(const WindowOptions& opts, const std::function<void(eng::World&)>& boot);

}  // namespace barricade
