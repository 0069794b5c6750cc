#pragma once
// The battle screen as an editor would hold it: the ten gun hands, the
// player's shots (bullets, shotgun blasts, flames, rockets, smoke, the
// lightning), the level configurations and layouts under their resource
// paths, and the `Gameplay` scene with its heads-up display.
#include <memory>
#include <string>
#include <vector>

#include "data/the_enum_manager.h"
#include "engine/core/world.h"

namespace barricade {

struct GameCatalog;
class TheObjectPoolingManager;
class ZombieData;

namespace content {

// ---- guns and shots ----------------------------------------------------------------
/// The hand of one gun kind: the arm with the gun, its muzzle, recoil and
/// reload states, and the gun kind's component.
eng::Template GunHandTemplate(TheEnumManager::WEAPON kind);
/// Where the muzzle sits on a hand, in the hand's own space (before aiming).
eng::Vector2 MuzzleOffset(TheEnumManager::WEAPON kind);
/// The lightning the stun gun copies for itself.
eng::Template LightningTemplate();
/// The pooled copy of a player's shot, for the pools that hold one
/// (bullet, bullet_of_shotgun, bullet_fire, bullet_of_bazoka, smock_of_bazoka);
/// an invalid template for any other key.
eng::Template PlayerShotTemplate(TheEnumManager::POOLING_OBJECT key);
/// Puts the player's shots into the pools that hold them.
void UsePlayerShotTemplates(TheObjectPoolingManager& pools);
/// Sets objPrefabHand of every gun and bjPrefab of every defence of the catalog.
void BindBattleTemplates(GameCatalog& catalog);

// ---- levels ------------------------------------------------------------------------------
/// What a level layout (`Levels/Level_<n>`) places: the battlefield's two
/// pictures, the trigger zone where walking zombies stop, the start target
/// and the default defence's wall. Read from `assets/Levels/Level_<n>.json`.
struct LevelLayout {
    eng::Vector3 vBackground{0.f, 0.f, 60.f};
    eng::Vector2 vBackgroundSize{19.2f, 10.8f};
    eng::Vector3 vBackgroundFrame{0.f, 4.0f, 59.f};
    eng::Vector2 vBackgroundFrameSize{19.2f, 3.6f};
    eng::Vector2 vTriggerZone{-4.3f, -1.2f};
    eng::Vector2 vTriggerZoneSize{0.3f, 12.f};
    eng::Vector2 vStartTarget{2.5f, -1.0f};
    bool bHomeWall = true;
};
/// False with "<file>: field '<path>': <problem>" in `error` on bad data.
bool ParseLevelLayout(const std::string& text, const std::string& file, LevelLayout& out, std::string& error);
eng::Template LevelLayoutTemplate(const LevelLayout& layout);

/// Makes `Levels/Configs/Level_<n>`, `Levels/Configs/Level_default` and
/// `Levels/Level_<n>` loadable from the assets. A bad file logs one line
/// naming the file and the field and loads as missing. Runs once.
void RegisterLevelResources();
/// Every shipped level configuration, checked: false with the first problem.
bool CheckLevelConfigs(int levels, std::string& error);

/// All zombie kinds with their templates, loaded once per run (the levels
/// and the zombie manager share them); empty with `error` when a file is bad.
const std::vector<std::shared_ptr<ZombieData>>& SharedZombieCatalog(std::string* error = nullptr);

// ---- the scene -----------------------------------------------------------------------------
void BuildGameplayScene(eng::World& world);
/// Loads the battle of a 0-based level at a difficulty straight away (the
/// developer shortcut and the tests): the record takes them when the battle
/// screen starts, and the popup manager counts the battle as the scene.
void StartBattle(eng::World& world, int levelIndex, TheEnumManager::DIFFICUFT difficulty);

}  // namespace content
}  // namespace barricade
