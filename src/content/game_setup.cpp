#include "content/game_setup.h"

#include "content/battle/gameplay_content.h"
#include "content/managers.h"
#include "content/progression/progression_content.h"
#include "content/screens/screens_content.h"

namespace barricade {

void RegisterGame(eng::World& world) {
    world.RegisterScene("Menu", [](eng::World& w) {
        AddCoreManagers(w);
        content::BuildMenuScene(w);
    });
    world.RegisterScene("LevelSelection", [](eng::World& w) {
        AddCoreManagers(w);
        content::BuildLevelSelectionScene(w);
    });
    world.RegisterScene("Gameplay", [](eng::World& w) { content::BuildGameplayScene(w); });
    world.RegisterScene("Weapon", [](eng::World& w) {
        AddCoreManagers(w);
        content::BuildWeaponScene(w);
    });
    // Scenes are filled in by their own builders as the screens land.
    for (const char* name : {"Weapon", "Upgrade", "Gameplay"})
        if (!world.HasScene(name)) world.RegisterScene(name, [](eng::World& w) {
            AddCoreManagers(w);
            content::AddScreenManagers(w);
        });
}

}  // namespace barricade
