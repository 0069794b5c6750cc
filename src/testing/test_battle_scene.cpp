/*
 * Assembles a battle inside a given world and can keep it running. The builder loads the zombie
 * kinds, sets up managers, camera and level, then fills the pools; a release takes a zombie from
 * them, or creates a boss, and equips it before showing it. The director scans those pools on its
 * updates to decide on releases and shots, and its shots leave as bullet events. Kind values serve
 * as indices into both catalog and pools, so the catalog must be in the order of the enum.
 */
#include "testing/test_battle_scene.h"

#include <algorithm>

#include "battle/effect_camera.h"
#include "battle/soldier.h"
#include "battle/the_effect_manager.h"
#include "battle/the_level.h"
#include "battle/the_object_pooling_manager.h"
#include "battle/zombie.h"
#include "content/battle/battle_templates.h"
#include "content/battle/rig_build.h"
#include "content/managers.h"
#include "data/the_weapon_manager.h"
#include "data/zombie_data.h"
#include "engine/core/game_object.h"
#include "engine/core/single_instance.h"
#include "engine/math/random.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"
#include "events/the_event_manager.h"

namespace barricade::content {

using ZK = TheEnumManager::ZOMBIE;

// ---- controller -------------------------------------------------------------

void TestBattleController::Awake() {
    eng::ClaimInstance(BattleController::Instance, this, false, eng::OnDuplicate::StayUnlisted);
}

void TestBattleController::OnDestroy() { eng::ReleaseInstance(BattleController::Instance, this); }

void TestBattleController::SetGameStartus(GAME_STATUS status) {
    // TakeRequest is asked only when the status would change; a repeated or refused request leaves
    // the status and the counter alone.
    if (status == eGameStatus || !TakeRequest(status)) return;
    // Resume itself is not stored: it becomes the outcome once the battle is decided, otherwise
    // playing. A resume that lands on gameover is therefore counted below as well.
    eGameStatus = status == GAME_STATUS::resume ? (IsDecided() ? eOutcome : GAME_STATUS::playing) : status;
    if (eGameStatus == GAME_STATUS::gameover) ++iGameoverRequests;
}

void TestBattleController::ShowHpBar(float factor, const std::string& text) {
    fHpFactor = factor;
    strHpText = text;
    ++iHpBarShown;
}

void TestBattleController::ShowBossHpBar(float factor) { fBossFactor = factor; }

// ---- zombie pools -------------------------------------------------------------

void TestZombiePools::Init(eng::World& world, const std::vector<std::shared_ptr<ZombieData>>& catalog, int perKind) {
    world_ = &world;
    catalog_ = catalog;
    pools_.assign(catalog.size(), {});
    for (size_t k = 0; k < catalog.size(); ++k) {
        if (catalog[k]->bIsBoss) continue;  // bosses are created when they come
        for (int i = 0; i < perKind; ++i) {
            eng::GameObject* o = world.Instantiate(catalog[k]->objPrefab, nullptr, {100.f, 100.f, 0.f});
            o->SetActive(false);
            pools_[k].push_back(o->GetComponent<Zombie>());
        }
    }
}

Zombie* TestZombiePools::Take(ZK kind) {
    const size_t k = static_cast<size_t>(kind);
    if (k >= pools_.size() || !world_) return nullptr;
    // Taking marks nothing: until the caller brings the zombie to life, another call returns the
    // same one. With ten copies all alive, the eleventh request falls through to a new copy that
    // joins the pool.
    for (Zombie* z : pools_[k])
        if (!z->ALIVE) return z;
    eng::GameObject* o = world_->Instantiate(catalog_[k]->objPrefab, nullptr, {100.f, 100.f, 0.f});
    o->SetActive(false);
    pools_[k].push_back(o->GetComponent<Zombie>());
    return pools_[k].back();
}

size_t TestZombiePools::Count(ZK kind) const {
    const size_t k = static_cast<size_t>(kind);
    return k < pools_.size() ? pools_[k].size() : 0;
}

// ---- scene ------------------------------------------------------------------

ZombieData* TestBattleScene::Kind(ZK kind) const {
    const size_t k = static_cast<size_t>(kind);
    return k < zombieKinds.size() ? zombieKinds[k].get() : nullptr;
}

Zombie* TestBattleScene::Release(ZK kind, eng::Vector2 at, bool special, TheEnumManager::HAT_OF_ZOMBIE hat,
                                 TheEnumManager::WEAPON_OF_ZOMBIE weapon, TheEnumManager::SHIELD_OF_ZOMBIE shield) {
    Zombie* z = nullptr;
    // Bosses bypass the pools, so nothing that walks the pools sees them. A kind beyond the
    // catalog also fails this test, and Take then returns null for it.
    if (Kind(kind) && Kind(kind)->bIsBoss) {
        eng::GameObject* o = world->Instantiate(Kind(kind)->objPrefab, nullptr, {at.x, at.y, at.y});
        o->SetActive(false);
        z = o->GetComponent<Zombie>();
    } else if (zombies) {
        z = zombies->Take(kind);
    }
    if (!z) return nullptr;
    z->Init(at, special);
    z->ITEM_SYSTEM->SetItem(hat);
    z->ITEM_SYSTEM->SetItem(weapon);
    z->ITEM_SYSTEM->SetItem(shield);
    z->NewHealth();
    // Activation comes last, so a newly made zombie first runs with its position, items and health
    // in place.
    z->gameObject().SetActive(true);
    return z;
}

TestBattleScene BuildTestBattleScene(eng::World& world, const TestBattleOptions& options, std::string& error) {
    TestBattleScene scene;
    scene.zombieKinds = LoadZombieCatalog(error);
    if (scene.zombieKinds.empty()) return scene;
    scene.world = &world;
    if (options.catalog) {
        // The weapon manager has to exist before the defence templates can be bound to it, and the
        // home wall below is made from such a template; without a catalog the binding is skipped.
        AddCoreManagers(world, options.catalog);
        if (TheWeaponManager::Instance) BindDefenseTemplates(*TheWeaponManager::Instance);
    }

    world.BeginConstruction();
    eng::GameObject* cam = world.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0.f, 0.f, -10.f});
    auto* camera = cam->AddComponent<eng::Camera>();
    camera->orthographicSize = 5.4f;
    camera->backgroundColor = eng::Color::rgb(0x2b2f3a);
    scene.camera = cam->AddComponent<EffectCamera>();

    eng::GameObject* bg = world.CreateObject("Background");
    bg->transform().SetPosition({0.f, 0.f, 50.f});
    AddSprite(*bg, "bg/battle_1", kOrderBackground);

    eng::GameObject* managers = world.CreateObject("BattleManagers");
    scene.controller = managers->AddComponent<TestBattleController>();
    scene.controller->eGameStatus = BattleController::GAME_STATUS::playing;
    scene.pools = AddPoolingManager(*managers, options.poolSizeScale);
    scene.effects = managers->AddComponent<TheEffectManager>();

    eng::GameObject* level = world.CreateObject("Level");
    level->transform().SetPosition({kAttackZoneX, 0.f, 0.f});
    scene.level = level->AddComponent<TheLevel>();
    scene.level->iCurrentWave = 0;  // zombies come in the first wave
    auto* zone = level->AddComponent<eng::BoxCollider2D>();
    zone->isTrigger = true;
    zone->size = {0.3f, 12.f};
    world.EndConstruction();

    // The home wall is part of the battlefield; the other defences appear
    // when the line is built, if equipped.
    world.Instantiate(DefenseTemplate(TheEnumManager::DEFENSE::home));
    if (options.soldier) scene.soldier = world.Instantiate(SoldierTemplate())->GetComponent<Soldier>();

    scene.zombies = std::make_unique<TestZombiePools>();
    scene.zombies->Init(world, scene.zombieKinds, options.zombiesPerKind);
    return scene;
}

// ---- director ---------------------------------------------------------------

void TestBattleDirector::Update() {
    // The scene is a borrowed pointer that must outlive the director. Without it the timers stand
    // still too.
    if (!scene || !scene->zombies) return;
    const float dt = world().deltaTime();
    static const ZK kWalkers[] = {ZK::zombie_1, ZK::zombie_2, ZK::zombie_3,    ZK::zombie_4,     ZK::zombie_5,
                                  ZK::zombie_6, ZK::dog,      ZK::spdier_blue, ZK::spider_yellow};
    // The zombie nearest the line is the one a player shoots first.
    int alive = 0;
    Zombie* target = nullptr;
    // Only pooled zombies are counted and aimed at, so a boss from LIST_KIND neither uses up
    // iMaxAlive nor draws fire.
    for (const auto& pool : scene->zombies->All())
        for (Zombie* z : pool) {
            if (!z->ALIVE) continue;
            ++alive;
            if (z->CheckZombieOnGameplay() && (!target || z->vCURRENT_POS().x < target->vCURRENT_POS().x)) target = z;
        }
    _release -= dt;
    // The timer keeps falling while the field is full, so once it has run out, a free place is
    // filled on the first update that finds it rather than after another fReleaseEvery.
    if (_release <= 0.f && alive < iMaxAlive) {
        _release = fReleaseEvery;
        const ZK kind = LIST_KIND.empty()
                            ? kWalkers[eng::Random::Range(0, 9)]
                            : LIST_KIND[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(LIST_KIND.size())))];
        const auto hat = static_cast<TheEnumManager::HAT_OF_ZOMBIE>(eng::Random::Range(0, 7));
        const auto weapon = static_cast<TheEnumManager::WEAPON_OF_ZOMBIE>(eng::Random::Range(0, 5));
        const auto shield = static_cast<TheEnumManager::SHIELD_OF_ZOMBIE>(eng::Random::Range(0, 3));
        const bool special = eng::Random::Range(0, 100) < 5;
        if (scene->Release(kind,
                           {10.f, eng::Random::Range(barricade::TheLevel::kSpawnMinY, barricade::TheLevel::kSpawnMaxY)},
                           special, hat, weapon, shield))
            ++iReleased;
    }
    _shot -= dt;
    // A rate of zero or less must return here, ahead of the division.
    if (_shot > 0.f || fShotsPerSecond <= 0.f) return;
    // Adding the interval instead of resetting keeps the average rate: at 6 shots per second a
    // shot 0.01 s late is followed by a wait of about 0.157 s. The turn is spent even when no
    // target is found.
    _shot += 1.f / fShotsPerSecond;
    if (!target || !target->_tranOfCenter) return;
    // The scatter is at most 0.8 of the range, 0.48 for a range of 0.6, so the target's centre
    // stays inside the bullet's reach.
    const eng::Vector2 at = target->_tranOfCenter->position().xy() + eng::Random::insideUnitCircle() * (fRange * 0.8f);
    if (scene->soldier) scene->soldier->PlayAnimator(TheEnumManager::SOLDIER_STATUS::shooting);
    TheEventManager::PostEvent_OnBulletCompleted(TheEnumManager::WEAPON::ak47, at, fRange, iDamage);
    ++iShots;
}

}  // namespace barricade::content
