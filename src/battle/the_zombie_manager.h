#pragma once
// The catalog of every zombie kind and one pool of reusable zombies per kind
// the level uses (ten each at first, parked inactive at (100, 100); a pool
// grows by one when all of its zombies are alive and never shrinks). It also
// counts the zombies of the current wave still to die and starts the next
// wave when the count runs out. The boss is not pooled.
#include <memory>
#include <vector>

#include "data/the_enum_manager.h"
#include "engine/core/component.h"
#include "engine/core/instance_slot.h"
#include "engine/core/world.h"

namespace eng {
struct Sprite;
}

namespace barricade {

class Zombie;
class ZombieData;

class TheZombieManager final : public eng::Component {
public:
    static constexpr int kPoolSize = 10;

    struct UnitZombie {
        TheEnumManager::ZOMBIE _zombie = TheEnumManager::ZOMBIE::zombie_1;
        eng::Template objPrefabZombie;
        std::vector<Zombie*> LIST;
        int CountZombie = kPoolSize;

        /// Fills the pool with CountZombie parked copies of the template.
        void Init(eng::World& world, const eng::Template& prefab);
        /// The first zombie that is not alive, or one more copy.
        Zombie* GetZombie();

    private:
        Zombie* MakeCopy();
        eng::World* world_ = nullptr;
    };

    struct SpriteBullet {
        TheEnumManager::ZOMBIE eZombie = TheEnumManager::ZOMBIE::zombie_1;
        const eng::Sprite* sprBulletSprite = nullptr;
    };

    static inline eng::InstanceSlot<TheZombieManager> Instance;

    /// Every zombie kind (the shared catalog; the kinds carry their templates).
    std::vector<std::shared_ptr<ZombieData>> LIST_ZOMBIE_IN_GAME;
    int iTotalZombieinGame = 0;
    /// Zombies of the current wave (the boss too, once it came) not yet dead.
    int iTotalZombieInWave = 0;
    std::vector<UnitZombie> LIST_POOL_OF_ZOMBIE;
    std::vector<SpriteBullet> LIST_SPRITE_BULLET;

    /// The first of the first iTotalZombieinGame kinds with that value, or nullptr.
    ZombieData* GetZombie(TheEnumManager::ZOMBIE kind) const;
    /// One pool per entry, duplicates included.
    void InitPool(const std::vector<ZombieData*>& kinds);
    /// A free zombie of the first pool of that kind; nullptr without such a pool.
    Zombie* GetZombieInPool(TheEnumManager::ZOMBIE kind);
    const SpriteBullet* GetSpriteBullet(TheEnumManager::ZOMBIE kind) const;

    /// Listener of OnZombieBorn (nothing to do).
    void HandleZombieBorn(Zombie* zombie);
    /// Listener of OnZombieDie: counts the wave down.
    void HandleZombieDie(Zombie* zombie);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace barricade
