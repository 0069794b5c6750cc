/*
 * Turns battle events and positions into alternating touches. Each zombie birth is recorded
 * through a subscription that lasts as long as the object, and a due tap picks its target from
 * that record and projects it through the main camera. Recorded pointers are never dropped, so the
 * zombies must stay allocated while the bot is fed.
 */
#include "testing/battle_bot.h"

#include <algorithm>

#include "battle/start_level.h"
#include "battle/the_level.h"
#include "battle/zombie.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "events/the_event_manager.h"

namespace barricade::content {

AimAtNearestBot::AimAtNearestBot() {
    TheEventManager::OnZombieBorn.Subscribe<&AimAtNearestBot::HandleZombieBorn>(this);
}

AimAtNearestBot::~AimAtNearestBot() {
    TheEventManager::OnZombieBorn.Unsubscribe<&AimAtNearestBot::HandleZombieBorn>(this);
}

void AimAtNearestBot::HandleZombieBorn(Zombie* z) {
    if (std::find(seen_.begin(), seen_.end(), z) == seen_.end()) seen_.push_back(z);
}

bool AimAtNearestBot::Target(eng::Vector2& out) const {
    if (TheLevel* level = TheLevel::Instance)
        if (StartLevel* start = level->gameObject().GetComponentInChildren<StartLevel>()) {
            out = start->transform().position().xy();
            return true;
        }
    const Zombie* best = nullptr;
    for (const Zombie* z : seen_) {
        if (!z->ALIVE || !z->CheckZombieOnGameplay()) continue;
        if (!best || z->vCURRENT_POS().x < best->vCURRENT_POS().x) best = z;
    }
    if (!best) return false;
    const eng::Transform* centre = best->_tranOfCenter ? best->_tranOfCenter : &best->transform();
    out = centre->position().xy();
    return true;
}

void AimAtNearestBot::Feed(eng::World& world) {
    eng::Input& in = world.input();
    const eng::Camera* cam = eng::Camera::main();
    eng::Vector2 at;
    // A finger that is down is lifted before anything else is considered, so four frames with a
    // target give down, up, down, up and iTaps rises by 2.
    if (down_ || !cam || !Target(at)) {
        if (down_) in.TouchUp(in.touchPosition());
        down_ = false;
        return;
    }
    lastAim = at;
    in.TouchDown(cam->WorldToScreenPoint({at.x, at.y, 0.f}));
    down_ = true;
    ++iTaps;
}

}  // namespace barricade::content
