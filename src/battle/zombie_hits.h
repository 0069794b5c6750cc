#pragma once
// Where a world's enabled zombies stand, so that a player's shot landing
// finds the zombies near its point instead of asking every zombie. Each
// zombie joins when enabled and leaves when disabled; a landing tests the
// ones within its radius (one and a half times it while a boss is among
// them) with the zombie's own HitBullet, in the order the zombies were
// enabled, which is the order a listener list of zombies would have called
// them. Zombies enabled during a landing are not tested by it.
//
// The index listens to OnBulletCompleted while it holds a zombie, so the
// zombies' hits come where the first zombie's would have in the event's
// list: after the effect manager, which the battle enables before any zombie.
#include <deque>
#include <vector>

#include "data/the_enum_manager.h"
#include "engine/math/vec.h"
#include "engine/physics2d/tracked_points.h"

namespace eng {
class World;
}

namespace barricade {

class Zombie;

class ZombieHits {
public:
    ZombieHits() = default;
    ~ZombieHits();
    ZombieHits(const ZombieHits&) = delete;
    ZombieHits& operator=(const ZombieHits&) = delete;

    static ZombieHits& Of(eng::World& world);

    void Add(Zombie& zombie);
    void Remove(Zombie& zombie);
    size_t size() const { return points_.size(); }

    /// The zombies a landing at `pos` with `range` tests, in the order they were enabled.
    void Near(eng::Vector2 pos, float range, std::vector<Zombie*>& out);
    /// Listener of OnBulletCompleted: HitBullet of every zombie Near the point.
    void HitBullet(TheEnumManager::WEAPON weapon, eng::Vector2 pos, float range, int damage);

private:
    // A cell about the size of the common shot's radius.
    eng::TrackedPoints points_{1.f};
    int bosses_ = 0;
    bool listening_ = false;
    std::vector<void*> found_;
    std::deque<std::vector<Zombie*>> near_;  // one per nesting depth of landings
    size_t depth_ = 0;
};

}  // namespace barricade
