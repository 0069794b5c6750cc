#pragma once
// Wires the game into a world: registers every scene builder and the
// resources the scenes load by path.
#include <string>
#include <string_view>

#include "engine/core/world.h"

namespace barricade {

/// The scene the game starts in.
inline const char* kFirstScene = "Menu";

void RegisterGame(eng::World& world);

/// Loads the named scene at once, counted by the popup manager as the screen
/// asked for, with the player's save as it is (the battle plays the saved
/// level). False, loading nothing, for a name that is no scene of the game.
bool OpenScene(eng::World& world, std::string_view name);

}  // namespace barricade
