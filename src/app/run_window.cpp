// The game in a window: the command line's choices handed to the window frontend.
#ifdef BARRICADE_HAS_WINDOW
#include <chrono>

#include "app/frontends.h"
#include "app/game_boot.h"
#include "platform/sdl/sdl_frontend.h"

namespace barricade {
namespace {
// Taken while the program starts, before main: the window's start-up report
// then covers loading the program and its window code too.
const std::chrono::steady_clock::time_point kProgramStart = std::chrono::steady_clock::now();
}  // namespace

WindowOptions WindowOptionsFrom(const AppOptions& opts) {
    WindowOptions w;
    w.started = kProgramStart;
    w.fullscreen = opts.fullscreen;
    w.noSound = opts.noSound;
    w.frames = opts.frames;
    w.stats = opts.stats;
    w.scriptFile = opts.scriptFile;
    w.captureFile = opts.captureFile;
    w.captureAfter = opts.captureAfter;
    w.loadSound = LoadSoundModule;
    return w;
}

int RunWindowed(const AppOptions& opts) {
    return RunWindowFrontend(WindowOptionsFrom(opts), [&opts](eng::World& world) { BootWorld(world, opts); });
}

}  // namespace barricade
#endif
