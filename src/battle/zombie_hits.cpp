/*
 * Keeps the enabled zombies in a spatial index and passes each bullet landing to those near it.
 * Add() and Remove() maintain the index, the boss count that widens the search, and the event
 * subscription. HitBullet() copies the nearby zombies into a list before calling them, so a zombie
 * leaving or joining the index during the hits doesn't disturb the loop.
 */
#include "battle/zombie_hits.h"

#include "battle/zombie.h"
#include "engine/core/world.h"
#include "events/the_event_manager.h"

namespace barricade {

ZombieHits::~ZombieHits() {
    if (listening_) TheEventManager::OnBulletCompleted.Unsubscribe<&ZombieHits::HitBullet>(this);
}

ZombieHits& ZombieHits::Of(eng::World& world) { return world.Local<ZombieHits>(); }

void ZombieHits::Add(Zombie& zombie) {
    if (zombie.hitsHandle_ >= 0) return;
    eng::Transform& centre = zombie._tranOfCenter ? *zombie._tranOfCenter : zombie.transform();
    zombie.hitsHandle_ = static_cast<int64_t>(points_.Add(centre, &zombie));
    // Remembered so that Remove() subtracts exactly what was added here.
    zombie.hitsBoss_ = zombie.IsBoss();
    bosses_ += zombie.hitsBoss_;
    if (!listening_) {
        TheEventManager::OnBulletCompleted.Subscribe<&ZombieHits::HitBullet>(this);
        listening_ = true;
    }
}

void ZombieHits::Remove(Zombie& zombie) {
    if (zombie.hitsHandle_ < 0) return;
    points_.Remove(static_cast<uint32_t>(zombie.hitsHandle_));
    zombie.hitsHandle_ = -1;
    bosses_ -= zombie.hitsBoss_;
    if (points_.size() == 0 && listening_) {
        TheEventManager::OnBulletCompleted.Unsubscribe<&ZombieHits::HitBullet>(this);
        listening_ = false;
    }
}

void ZombieHits::Near(eng::Vector2 pos, float range, std::vector<Zombie*>& out) {
    found_.clear();
    // With range 2 and a boss in the index, the search covers 3 units and returns ordinary zombies
    // too; each one's own HitBullet() then decides.
    points_.Query(pos, bosses_ > 0 ? 1.5f * range : range, found_);
    for (void* z : found_) out.push_back(static_cast<Zombie*>(z));
}

void ZombieHits::HitBullet(TheEnumManager::WEAPON weapon, eng::Vector2 pos, float range, int damage) {
    // A hit may set off another landing before this loop ends, so each nesting depth has its own
    // list. Adding to the back of a deque keeps references to the outer lists valid.
    if (depth_ == near_.size()) near_.emplace_back();
    std::vector<Zombie*>& near = near_[depth_];
    near.clear();
    Near(pos, range, near);
    struct Depth {
        size_t& d;
        ~Depth() { --d; }
    } guard{++depth_};
    for (Zombie* z : near) z->HitBullet(weapon, pos, range, damage);
}

}  // namespace barricade
