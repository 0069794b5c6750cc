/*
 * Prepares the whole battle up front and then plays it wave by wave. Awake loads the configuration
 * and sets the backgrounds; Start turns the level's kinds into the full list of waves, so the
 * totals are known before the first release. After that each LoadWave call starts a routine that
 * moves iCurrentWave on by one and either releases that wave or declares victory. Release sets up
 * a single zombie and, in the last wave, also brings the boss.
 */
#include "battle/the_level.h"

#include <string>

#include "battle/battle_controller.h"
#include "battle/main_code_gameplay.h"
#include "battle/the_zombie_manager.h"
#include "battle/zombie.h"
#include "data/zombie_data.h"
#include "engine/core/game_object.h"
#include "engine/core/single_instance.h"
#include "engine/core/world.h"
#include "engine/diag/log.h"
#include "engine/math/random.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "events/the_event_manager.h"

namespace barricade {

// Index 0 reads Level_1, as the files count from 1. The result is still null when the default is
// missing too, which the callers have to test.
std::shared_ptr<LevelData> TheLevel::LoadConfig(int levelIndex) {
    auto data = eng::Resources::LoadShared<LevelData>("Levels/Configs/Level_" + std::to_string(levelIndex + 1));
    if (!data) data = eng::Resources::LoadShared<LevelData>("Levels/Configs/Level_default");
    return data;
}

void TheLevel::Awake() {
    TheEventManager::PostEvent_OnStartLevel();
    eng::ClaimInstance(Instance, this, false, eng::OnDuplicate::StayUnlisted);
    LEVEL_DATA = LoadConfig(CurrentLevelIndex());
    if (!LEVEL_DATA) return;
    if (BACKGROUND_FRAME) BACKGROUND_FRAME->sprite = LEVEL_DATA->sprBackgroundFrame;
    if (BACKGROUND) BACKGROUND->sprite = LEVEL_DATA->sprBackground;
}

void TheLevel::Start() {
    TheZombieManager* zm = TheZombieManager::Instance;
    if (!LEVEL_DATA || !zm) return;
    // Kinds the zombie manager does not know are skipped, and so are bosses: the boss comes from
    // the level's own template in Release, not from the random groups.
    for (const LevelData::Zombie& entry : LEVEL_DATA->LIST_ZOMBIE_IN_LEVEL)
        if (ZombieData* kind = zm->GetZombie(entry.ZOMBIE); kind && !kind->bIsBoss)
            LIST_ZOMBIE_IN_LEVEL.push_back(kind);
    zm->InitPool(LIST_ZOMBIE_IN_LEVEL);
    for (int w = 0; w < LEVEL_DATA->iTotalWave; ++w) {
        Wave wave;
        wave.Init(w, LEVEL_DATA->iTotalWave, LIST_ZOMBIE_IN_LEVEL, *LEVEL_DATA);
        LIST_WAVE.push_back(std::move(wave));
    }
    // Taken once all waves are built, because the wave bar divides by it.
    iTotalZombie = GetTotalZombieInLevel();
}

void TheLevel::OnDisable() { eng::ReleaseInstance(Instance, this); }

void TheLevel::OnDestroy() { eng::ReleaseInstance(Instance, this); }

void TheLevel::OnTriggerEnter2D(eng::Collider2D& other) {
    if (Zombie* z = other.gameObject().GetComponent<Zombie>()) z->SetStatus(TheEnumManager::ZOMBIE_STATUS::attack);
}

// ---- waves -----------------------------------------------------------------------

void TheLevel::Wave::Init(int w, int /*totalWave*/, const std::vector<ZombieData*>& kinds, LevelData& level) {
    LIST_UNIT_WAVE.clear();
    // Leaves the wave empty, with a total of 0; the end of ieLoadWave passes over such a wave.
    if (kinds.empty()) return;
    // Wave 4 has 5 groups of 10, so 50 zombies; wave 5 has 6 groups of 5, so 30.
    const int size = w <= 4 ? 10 : 5;
    for (int g = 0; g < w + 1; ++g) {
        // Each group draws on its own, so one kind may fill several groups of a wave.
        ZombieData* kind = kinds[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(kinds.size())))];
        LIST_UNIT_WAVE.push_back({level.GetZombie(kind->eZombie), kind, size});
    }
}

int TheLevel::Wave::Total() const {
    int n = 0;
    for (const UnitWave& u : LIST_UNIT_WAVE) n += u.iNumber;
    return n;
}

int TheLevel::GetTotalZombieInLevel() const {
    int n = 0;
    for (const Wave& w : LIST_WAVE) n += w.Total();
    return n;
}

void TheLevel::LoadWave() { StartCoroutine(ieLoadWave()); }

eng::Routine TheLevel::ieLoadWave() {
    co_await eng::Wait(kFirstWait);
    // Tested after the wait, not before, because the battle may have ended during it. In that case
    // the wave counter stays as it was.
    BattleController* battle = BattleController::Instance;
    if (!battle || battle->eGameStatus != BattleController::GAME_STATUS::playing || !LEVEL_DATA) co_return;
    ++iCurrentWave;
    // With 3 waves the calls give 0, 1 and 2, and the fourth gives 3, which means victory instead
    // of a wave.
    if (iCurrentWave == LEVEL_DATA->iTotalWave) {
        battle->SetGameStartus(BattleController::GAME_STATUS::victory);
        co_return;
    }
    TheEventManager::PostEvent_OnStartNewWave();
    // The list stays empty when Start had no zombie manager, whatever iTotalWave says.
    if (iCurrentWave >= static_cast<int>(LIST_WAVE.size())) co_return;
    // This reference is held across the waits below, so LIST_WAVE must not be rebuilt or grown
    // while a wave is being released.
    const Wave& wave = LIST_WAVE[static_cast<size_t>(iCurrentWave)];
    // Set to the full wave before the first release, not counted up as zombies appear, so an early
    // death cannot make the wave look finished.
    if (TheZombieManager::Instance) TheZombieManager::Instance->iTotalZombieInWave = wave.Total();
    const bool last = iCurrentWave == static_cast<int>(LIST_WAVE.size()) - 1;
    for (const UnitWave& group : wave.LIST_UNIT_WAVE) {
        // This pause adds to the one after each zombie. Counted from the start of the loop, the
        // first group of 10 appears at seconds 1 to 10 and the next group begins at second 12.
        co_await eng::Wait(_wait);
        for (int j = 0; j < group.iNumber; ++j) {
            Release(group, j, last);
            co_await eng::Wait(_wait);
        }
    }
    // A wave with nothing to release would wait for deaths that never come.
    if (wave.Total() == 0) LoadWave();
}

void TheLevel::Release(const UnitWave& group, int j, bool lastWave) {
    TheZombieManager* zm = TheZombieManager::Instance;
    const float y = eng::Random::Range(kSpawnMinY, kSpawnMaxY);
    const eng::Vector2 at{kSpawnX, y};
    // The boss joins the third zombie of a group in the last wave. Every group there reaches j ==
    // 2, so IsBossComming is what keeps it to one boss.
    if (j == 2 && LEVEL_DATA->prefabBoss.valid() && !IsBossComming && lastWave) {
        IsBossComming = true;
        // The boss is not part of Wave::Total, so the wave's count is raised here; without it the
        // wave could count as cleared with the boss still standing.
        if (zm) zm->iTotalZombieInWave += 1;
        eng::GameObject* boss = world().Instantiate(LEVEL_DATA->prefabBoss, nullptr, {at.x, at.y, at.y}, 0.f);
        if (Zombie* z = boss->GetComponent<Zombie>()) {
            z->Init(at, false);
            z->NewHealth();
        }
    }
    _tempZombie = zm ? zm->GetZombieInPool(group._ZombieData->eZombie) : nullptr;
    // With no zombie to be had the release is skipped and does not move the wave bar.
    if (!_tempZombie) return;
    const int r = eng::Random::Range(0, 100);
    // Equality counts: a setting of 20 accepts draws from 0 to 20.
    const bool special = LEVEL_DATA->iConfigSpecialStatus >= static_cast<float>(r);
    _tempZombie->Init(at, special);
    if (LevelData::Zombie* config = group._ZombieDataConfig) {
        using HAT = TheEnumManager::HAT_OF_ZOMBIE;
        using WEAPON = TheEnumManager::WEAPON_OF_ZOMBIE;
        using SHIELD = TheEnumManager::SHIELD_OF_ZOMBIE;
        // All three slots are set even when the configuration has nothing for them, because a
        // pooled zombie may still carry the items of its last use.
        _tempZombie->ITEM_SYSTEM->SetItem(config->IsHat() ? config->eHat : HAT::NO_HAT);
        _tempZombie->ITEM_SYSTEM->SetItem(config->IsWeapon() ? config->eWeapon : WEAPON::NO_WEAPON);
        _tempZombie->ITEM_SYSTEM->SetItem(config->IsShield() ? config->eShield : SHIELD::NO_SHIELD);
    }
    _tempZombie->NewHealth();
    ++iCountZombie;
    // The share of ordinary zombies released so far, not killed: 25 of 100 gives 0.25. The boss is
    // left out of both numbers.
    if (MainCode_Gameplay* g = MainCode_Gameplay::Instance; g && iTotalZombie > 0)
        g->m_ZombieWaveBar.UpdateBar(static_cast<float>(iCountZombie) / static_cast<float>(iTotalZombie));
    // Shown last, when place, items and health are already set.
    _tempZombie->gameObject().SetActive(true);
}

// ---- diagnostics -----------------------------------------------------------------

void TheLevel::GetTotalZombieInThisLevel() const {
    eng::Debug::Logf("TOTAL ZOMBIE IN THIS LEVEL: %d", GetTotalZombieInLevel());
}

// Level and wave are passed counted from 1, so the first wave of the first level asks for GetHp(1,
// 1). The boss is not included.
void TheLevel::GetTotalZombieHPInThisLevel() const {
    long total = 0;
    for (size_t w = 0; w < LIST_WAVE.size(); ++w)
        for (const UnitWave& u : LIST_WAVE[w].LIST_UNIT_WAVE)
            total +=
                static_cast<long>(u.iNumber) * u._ZombieData->GetHp(CurrentLevelIndex() + 1, static_cast<int>(w) + 1);
    eng::Debug::Logf("TOTAL ZOMBIE' HP IN THIS LEVEL: %ld", total);
}

}  // namespace barricade
