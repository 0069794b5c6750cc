#pragma once
// The window frontend. It knows only the engine: whoever runs it (the game's
// command line, a dev tool with a scene of its own) hands it the window's
// options and what to boot.
#include <functional>
#include <string>

#include "engine/core/world.h"

namespace barricade {

struct WindowOptions {
    int fullscreen = -1;  // -1 remembered, 0 windowed, 1 fullscreen
    bool noSound = false;
    long frames = -1;         // stop after this many frames (negative: run on)
    std::string scriptFile;   // scripted touches and keys
    std::string captureFile;  // write the picture here, then stop
    double captureAfter = -1.0;
    bool stats = false;  // print frame times when the run ends
};

/// Opens the window and runs frames until the game quits; `boot` fills the
/// world once the drawing and sound backends are in place.
int RunWindowedWith(const WindowOptions& opts, const std::function<void(eng::World&)>& boot);

}  // namespace barricade
