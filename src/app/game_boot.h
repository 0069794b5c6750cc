#pragma once
// Start-up shared by every frontend: data directory, log file, scenes, and
// the first scene loaded into the world.
#include "app/options.h"
#include "engine/core/world.h"

namespace barricade {

/// Applies the process-wide options (data dir, quiet, build mode).
void ApplyGlobalOptions(const AppOptions& opts);
/// Registers the game and loads the first scene (or the battle asked for).
void BootWorld(eng::World& world, const AppOptions& opts);

}  // namespace barricade
