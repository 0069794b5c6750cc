#include "content/managers.h"

#include "content/screens/tutorial_content.h"
#include "data/game_catalog.h"
#include "data/game_config.h"
#include "data/the_data_manager.h"
#include "data/the_sprite_manager.h"
#include "data/the_upgrade_manager.h"
#include "data/the_weapon_manager.h"
#include "engine/core/application.h"
#include "engine/diag/log.h"
#include "engine/resources/config.h"

namespace barricade {

std::shared_ptr<GameCatalog> SharedGameCatalog(std::string* error) {
    // The definitions carry the live entries, so there is one catalog per run.
    static std::shared_ptr<GameCatalog> catalog;
    static std::string failure;
    if (!catalog && failure.empty()) {
        catalog = LoadGameCatalog(failure);
        if (!catalog && failure.empty()) failure = "data: the catalog did not load";
    }
    if (!catalog && error) *error = failure;
    return catalog;
}

eng::GameObject* AddCoreManagers(eng::World& world, std::shared_ptr<GameCatalog> catalog) {
    if (!catalog) return nullptr;
    // One construction, so every manager is wired before any Awake runs.
    world.BeginConstruction();
    eng::GameObject* obj = world.CreateObject("DataManager");
    obj->AddComponent<TheDataManager>()->Wire(*catalog);
    obj->AddComponent<TheWeaponManager>()->Wire(catalog);
    obj->AddComponent<TheUpgradeManager>()->Wire(catalog);
    obj->AddComponent<TheSpriteManager>()->Wire(catalog);
    world.EndConstruction();
    return obj;
}

void AddCoreManagers(eng::World& world) {
    std::string error;
    auto catalog = SharedGameCatalog(&error);
    if (!catalog) {
        eng::Debug::Errorf("barricade: bad game data: %s", error.c_str());
        eng::Application::Fail(1);
        return;
    }
    eng::GameObject* obj = AddCoreManagers(world, std::move(catalog));
    // Built when the data manager starts, for a player without stars.
    if (obj && eng::Config::GetBool(config::kTutorial, config::kTutorialDefault))
        obj->GetComponent<TheDataManager>()->prefabTUTORIAL_SYSTEM = content::TutorialSystemTemplate();
}

}  // namespace barricade
