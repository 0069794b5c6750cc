/*
 * Picks a landing point level with the launch position when shown, flies there by delta time while
 * laying smoke, then reports the damage, explodes and retires.
 */
#include "battle/bullet_boss_soldier.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/random.h"
#include "events/the_event_manager.h"

namespace barricade {

void BulletBoss_Soldier::Awake() {
    _tranOfThis = &transform();
    vCurrentPos = _tranOfThis->position().xy();
}

// Armed when shown (see BulletBoss_Frog::OnEnable for kept copies).
void BulletBoss_Soldier::OnEnable() {
    // The launcher must position the copy before showing it, because the flight's height is read
    // here and reused for the target below.
    vCurrentPos = _tranOfThis->position().xy();
    vTargetPos = {eng::Random::Range(-8.5f, -6.5f), vCurrentPos.y};
    _time = 0.03f;
}

void BulletBoss_Soldier::Update() {
    vCurrentPos = eng::Vector2::MoveTowards(_tranOfThis->position().xy(), vTargetPos, fSpeed * world().deltaTime());
    LaySmoke(vCurrentPos);
    _tranOfThis->SetPosition({vCurrentPos.x, vCurrentPos.y, 0.f});
    if ((vCurrentPos - vTargetPos).sqrMagnitude() >= 1e-10f) return;
    TheEventManager::ZombieEvent_OnZombieAttack(static_cast<float>(iDamage));
    _effect = Explode(vTargetPos);
    Retire();
}

}  // namespace barricade
