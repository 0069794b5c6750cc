/*
 * Maps scene names to the functions that fill a world, and opens one of those scenes on request.
 * Four builders put the core managers in place before their content; the battle's lambda leaves
 * all set-up to BuildGameplayScene. OpenScene turns away unknown names before touching the world.
 */
#include "content/game_setup.h"

#include "content/battle/gameplay_content.h"
#include "content/managers.h"
#include "content/progression/progression_content.h"
#include "content/screens/screens_content.h"
#include "screens/the_ui_manager.h"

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
    world.RegisterScene("Upgrade", [](eng::World& w) {
        AddCoreManagers(w);
        content::BuildUpgradeScene(w);
    });
}

bool OpenScene(eng::World& world, std::string_view name) {
    const auto scene = EnumFromName<TheUiManager::SCENE>(name);
    if (!scene) return false;
    world.LoadScene(std::string(name));
    // LoadScene leaves the change pending, so it is applied here; the scene has then changed
    // before CURRENT_SCENE is set and the caller goes on.
    world.ApplyPendingSceneChange();
    // Popups are judged against the scene asked for (the battle's pause and end popups).
    if (TheUiManager::Instance) TheUiManager::Instance->CURRENT_SCENE = *scene;
    return true;
}

}  // namespace barricade
