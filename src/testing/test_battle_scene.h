#pragma once
// A small battle scene that stands in for the battle screen until it lands:
// camera, background, pools and effects, the level's attack zone, the
// soldier with the defence line, the zombie catalog and one pool of zombies
// per kind, and a stand-in battle controller that records what it is asked.
// Tests drive it headless; the demo director turns it into a running battle.
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_controller.h"
#include "data/the_enum_manager.h"
#include "engine/core/component.h"
#include "engine/core/world.h"

namespace barricade {

class EffectCamera;
struct GameCatalog;
class Soldier;
class TheEffectManager;
class TheLevel;
class TheObjectPoolingManager;
class Zombie;
class ZombieData;

namespace content {

/// Holds the status like the battle screen does and remembers every request.
class TestBattleController final : public eng::Component, public BattleController {
public:
    void SetGameStartus(GAME_STATUS status) override;
    void ShowHpBar(float factor, const std::string& text) override;
    void ShowBossHpBar(float factor) override;

    int iGameoverRequests = 0;  // requests that changed the status to gameover
    float fHpFactor = -1.f;
    std::string strHpText;
    int iHpBarShown = 0;
    float fBossFactor = -1.f;

protected:
    void Awake() override;
    void OnDestroy() override;
};

/// One pool of zombies per kind, ten copies at first, parked inactive at
/// (100, 100); hands out the first zombie that is not alive and grows by one
/// when all are.
class TestZombiePools {
public:
    void Init(eng::World& world, const std::vector<std::shared_ptr<ZombieData>>& catalog, int perKind = 10);
    Zombie* Take(TheEnumManager::ZOMBIE kind);
    size_t Count(TheEnumManager::ZOMBIE kind) const;
    /// Every pooled zombie of every kind.
    const std::vector<std::vector<Zombie*>>& All() const { return pools_; }

private:
    eng::World* world_ = nullptr;
    std::vector<std::shared_ptr<ZombieData>> catalog_;
    std::vector<std::vector<Zombie*>> pools_;
};

struct TestBattleOptions {
    /// Core data managers (needed for defences, supports, item sprites and upgrades).
    std::shared_ptr<GameCatalog> catalog;
    int zombiesPerKind = 10;
    float poolSizeScale = 1.f;
    bool soldier = true;
};

struct TestBattleScene {
    eng::World* world = nullptr;
    TestBattleController* controller = nullptr;
    TheObjectPoolingManager* pools = nullptr;
    TheEffectManager* effects = nullptr;
    EffectCamera* camera = nullptr;
    TheLevel* level = nullptr;
    Soldier* soldier = nullptr;
    std::vector<std::shared_ptr<ZombieData>> zombieKinds;
    std::unique_ptr<TestZombiePools> zombies;

    ZombieData* Kind(TheEnumManager::ZOMBIE kind) const;
    /// Releases a zombie the way the level does: start point, special status,
    /// items, a fresh health, then shown.
    Zombie* Release(TheEnumManager::ZOMBIE kind, eng::Vector2 at, bool special = false,
                    TheEnumManager::HAT_OF_ZOMBIE hat = TheEnumManager::HAT_OF_ZOMBIE::NO_HAT,
                    TheEnumManager::WEAPON_OF_ZOMBIE weapon = TheEnumManager::WEAPON_OF_ZOMBIE::NO_WEAPON,
                    TheEnumManager::SHIELD_OF_ZOMBIE shield = TheEnumManager::SHIELD_OF_ZOMBIE::NO_SHIELD);
};

/// Builds the scene into `world` (the status starts as `playing`). Returns
/// an empty scene (world == nullptr) with `error` set when the zombie data is bad.
TestBattleScene BuildTestBattleScene(eng::World& world, const TestBattleOptions& options, std::string& error);

/// Keeps a battle going in the test scene: releases zombies of random kinds
/// and items up to a number alive, and fires bullets at them.
class TestBattleDirector final : public eng::Component {
public:
    TestBattleScene* scene = nullptr;
    int iMaxAlive = 12;
    float fReleaseEvery = 0.6f;
    float fShotsPerSecond = 6.f;
    int iDamage = 12;
    float fRange = 0.6f;
    std::vector<TheEnumManager::ZOMBIE> LIST_KIND;

    int iReleased = 0;
    int iShots = 0;

protected:
    void Update() override;

private:
    float _release = 0.f;
    float _shot = 0.f;
};

}  // namespace content
}  // namespace barricade
