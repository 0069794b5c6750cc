#pragma once
// The battle's templates, as an editor would hold them: every pool's copy,
// the fresh-copy effects, the fourteen zombie kinds, the soldier, the three
// defences and the house fires. Builders place and connect; the rules live
// in src/battle. Sprites are looked up in the atlas when a template is built,
// so the art is packed first in the game (tests run without art: renderers
// then simply show nothing).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/the_enum_manager.h"
#include "engine/core/world.h"

namespace eng {
struct Sprite;
}

namespace barricade {

class TheObjectPoolingManager;
class Zombie;
class ZombieData;
class TheWeaponManager;

namespace content {

/// The packed sprite, or nullptr (no art built yet).
const eng::Sprite* Spr(std::string_view name);

// Drawing order of the battle (sorting order; within one order, depth = y).
inline constexpr int kOrderBackground = -100;
inline constexpr int kOrderGround = 1;  // shadows, blood on the ground, the freeze ring
inline constexpr int kOrderDefense = 5;
inline constexpr int kOrderFigures = 10;    // zombies, the soldier
inline constexpr int kOrderOnFigures = 20;  // fire and ice on a zombie, falling items
inline constexpr int kOrderShots = 25;
inline constexpr int kOrderBlasts = 30;
inline constexpr int kOrderNumbers = 40;
inline constexpr int kOrderFlash = 50;

// ---- pools and effects ----------------------------------------------------
/// The copy a pool holds, for every key (keys without a taker included).
eng::Template PoolTemplate(TheEnumManager::POOLING_OBJECT key);
/// How many copies a pool starts with.
int PoolInitialSize(TheEnumManager::POOLING_OBJECT key);
/// Adds the pool manager with every pool and fresh-copy template to `obj`
/// (its pools fill when the object wakes). `sizeScale` multiplies the sizes.
TheObjectPoolingManager* AddPoolingManager(eng::GameObject& obj, float sizeScale = 1.f);
eng::Template BigBloodTemplate();
eng::Template BossBloodTemplate();
eng::Template BossExplosionTemplate();
eng::Template BigBombFlashTemplate();
/// House fire stage 1, 2 or 3, placed on the home wall.
eng::Template HouseFireTemplate(int stage);

// ---- zombies -------------------------------------------------------------
/// Adds the zombie component of a kind to a template root. Walkers, the dog
/// and the spiders get NormalZombie; the insects and bosses get the base
/// Zombie until their own classes set a factory here.
using ZombieFactory = std::function<Zombie*(eng::GameObject& root, ZombieData& data)>;
void SetZombieFactory(TheEnumManager::ZOMBIE kind, ZombieFactory factory);
/// The kind's template (reads `data` when copied; `data` must outlive it).
eng::Template ZombieTemplate(ZombieData& data);

/// All fourteen kinds from assets/zombies with their templates bound, in
/// the order of the enumeration; empty with `error` when a file is bad.
std::vector<std::shared_ptr<ZombieData>> LoadZombieCatalog(std::string& error);

// ---- soldier and defences --------------------------------------------------
/// The soldier standing at `position` (feet), facing right.
eng::Template SoldierTemplate(eng::Vector2 position = {-7.6f, 0.2f});
/// A defence wall along the whole height of the field.
eng::Template DefenseTemplate(TheEnumManager::DEFENSE kind);
/// x of each wall's front, and of the zone where walking zombies stop.
float DefenseX(TheEnumManager::DEFENSE kind);
inline constexpr float kAttackZoneX = -4.3f;
/// Sets bjPrefab of every defence of the catalog.
void BindDefenseTemplates(TheWeaponManager& weapons);

}  // namespace content
}  // namespace barricade
