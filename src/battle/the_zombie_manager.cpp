/*
 * Hands out reusable zombies by kind and watches the wave run down. InitPool builds the pools, and
 * GetZombieInPool then finds the pool of a kind and takes a zombie from it. No call gives a zombie
 * back: the pool reads its ALIVE flag, so a death alone frees it. Deaths arrive through
 * OnZombieDie, heard while this component is enabled, and the one that empties the wave's count
 * asks TheLevel for the next wave.
 */
#include "battle/the_zombie_manager.h"

#include "battle/the_level.h"
#include "battle/zombie.h"
#include "data/zombie_data.h"
#include "engine/core/game_object.h"
#include "engine/core/single_instance.h"
#include "events/the_event_manager.h"

namespace barricade {

namespace {
constexpr eng::Vector3 kParking{100.f, 100.f, 0.f};
}

Zombie* TheZombieManager::UnitZombie::MakeCopy() {
    eng::GameObject* o = world_->Instantiate(objPrefabZombie, nullptr, kParking, 0.f);
    o->SetActive(false);
    return o->GetComponent<Zombie>();
}

void TheZombieManager::UnitZombie::Init(eng::World& world, const eng::Template& prefab) {
    world_ = &world;
    objPrefabZombie = prefab;
    for (int i = 0; i < CountZombie; ++i)
        if (Zombie* z = MakeCopy()) LIST.push_back(z);
    // From here on the count is what the list really holds: if 10 were asked for and one copy had
    // no Zombie component, it becomes 9.
    CountZombie = static_cast<int>(LIST.size());
}

// Nothing is marked as taken here. The same zombie is returned again until its ALIVE is set, so
// release it with Zombie::Init before asking for another.
Zombie* TheZombieManager::UnitZombie::GetZombie() {
    for (int i = 0; i < CountZombie && i < static_cast<int>(LIST.size()); ++i)
        if (!LIST[static_cast<size_t>(i)]->ALIVE) return LIST[static_cast<size_t>(i)];
    if (!world_) return nullptr;
    Zombie* z = MakeCopy();
    if (!z) return nullptr;
    LIST.push_back(z);
    ++CountZombie;
    return z;
}

void TheZombieManager::Awake() {
    eng::ClaimInstance(Instance, this, false, eng::OnDuplicate::StayUnlisted);
    iTotalZombieinGame = static_cast<int>(LIST_ZOMBIE_IN_GAME.size());
}

void TheZombieManager::OnDestroy() { eng::ReleaseInstance(Instance, this); }

void TheZombieManager::OnEnable() {
    TheEventManager::OnZombieBorn.Subscribe<&TheZombieManager::HandleZombieBorn>(this);
    TheEventManager::OnZombieDie.Subscribe<&TheZombieManager::HandleZombieDie>(this);
}

void TheZombieManager::OnDisable() {
    TheEventManager::OnZombieBorn.Unsubscribe<&TheZombieManager::HandleZombieBorn>(this);
    TheEventManager::OnZombieDie.Unsubscribe<&TheZombieManager::HandleZombieDie>(this);
}

ZombieData* TheZombieManager::GetZombie(TheEnumManager::ZOMBIE kind) const {
    // The smaller of the two bounds the search, so a count of 5 over a list of 3 reads 3 entries.
    const int n = std::min(iTotalZombieinGame, static_cast<int>(LIST_ZOMBIE_IN_GAME.size()));
    for (int i = 0; i < n; ++i)
        if (ZombieData* d = LIST_ZOMBIE_IN_GAME[static_cast<size_t>(i)].get(); d && d->eZombie == kind) return d;
    return nullptr;
}

void TheZombieManager::InitPool(const std::vector<ZombieData*>& kinds) {
    for (ZombieData* kind : kinds) {
        if (!kind) continue;
        UnitZombie pool;
        pool._zombie = kind->eZombie;
        pool.CountZombie = kPoolSize;
        pool.Init(world(), kind->objPrefab);
        LIST_POOL_OF_ZOMBIE.push_back(std::move(pool));
    }
}

Zombie* TheZombieManager::GetZombieInPool(TheEnumManager::ZOMBIE kind) {
    for (UnitZombie& pool : LIST_POOL_OF_ZOMBIE)
        if (pool._zombie == kind) return pool.GetZombie();
    return nullptr;
}

const TheZombieManager::SpriteBullet* TheZombieManager::GetSpriteBullet(TheEnumManager::ZOMBIE kind) const {
    for (const SpriteBullet& s : LIST_SPRITE_BULLET)
        if (s.eZombie == kind) return &s;
    return nullptr;
}

void TheZombieManager::HandleZombieBorn(Zombie*) {}

void TheZombieManager::HandleZombieDie(Zombie*) {
    // The count is only lowered in this class, so it must be set before the wave's zombies start
    // dying. With 2 left, the first death gives 1 and the second gives 0, which loads the wave.
    iTotalZombieInWave -= 1;
    if (iTotalZombieInWave <= 0 && TheLevel::Instance) TheLevel::Instance->LoadWave();
}

}  // namespace barricade
