#include "content/game_setup.h"

namespace barricade {

void RegisterGame(eng::World& world) {
    // Scenes are filled in by their own builders as the screens land.
    for (const char* name : {"Menu", "LevelSelection", "Weapon", "Upgrade", "Gameplay"})
        if (!world.HasScene(name)) world.RegisterScene(name, [](eng::World&) {});
}

}  // namespace barricade
