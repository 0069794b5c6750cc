#pragma once
// The window frontend. Dev tools that bring a scene of their own run it
// through RunWindowedWith; the game goes through RunWindowed (app/frontends.h).
#include <functional>

#include "app/options.h"
#include "engine/core/world.h"

namespace barricade {

/// Opens the window and runs frames until the game quits; `boot` fills the
/// world once the drawing and sound backends are in place.
int RunWindowedWith(const AppOptions& opts, const std::function<void(eng::World&)>& boot);

}  // namespace barricade
