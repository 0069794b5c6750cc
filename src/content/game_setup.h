#pragma once
// Wires the game into a world: registers every scene builder and the
// resources the scenes load by path.
#include <string>

#include "engine/core/world.h"

namespace barricade {

/// The scene the game starts in.
inline const char* kFirstScene = "Menu";

void RegisterGame(eng::World& world);

}  // namespace barricade
