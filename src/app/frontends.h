#pragma once
// The two ways to run the game. Both boot the same world and scenes.
#include "app/options.h"
#ifdef BARRICADE_HAS_WINDOW
#include "platform/sdl/sdl_frontend.h"
#endif

namespace barricade {

int RunHeadless(const AppOptions& opts);
/// Only where the window frontend is built.
int RunWindowed(const AppOptions& opts);
#ifdef BARRICADE_HAS_WINDOW
/// What of the command line the window frontend needs.
WindowOptions WindowOptionsFrom(const AppOptions& opts);
/// RunWindowedWith from the window module, loaded now (non-zero with a
/// message when it cannot be).
int RunWindowFrontend(const WindowOptions& opts, const std::function<void(eng::World&)>& boot);
/// The sound output, from its module (loaded now; any thread) or linked in.
SoundModule LoadSoundModule();
#endif

}  // namespace barricade
