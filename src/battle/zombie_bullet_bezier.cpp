/*
 * Flies a boss projectile along a Bezier curve by advancing fTimeBezier each frame, and on arrival
 * damages the line, explodes and hides.
 */
#include "battle/zombie_bullet_bezier.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/random.h"
#include "events/the_event_manager.h"

namespace barricade {

void ZombieBullet_Bezier::Awake() {
    m_tranform = &transform();
    m_gameobject = &gameObject();
}

// The start point is read here, so the projectile must be positioned before it is activated.
void ZombieBullet_Bezier::OnEnable() {
    vTagetPos = {eng::Random::Range(-8.5f, -6.6f), eng::Random::Range(-1.f, 4.f)};
    vOriginalPos = m_tranform->position().xy();
}

void ZombieBullet_Bezier::Update() {
    fTimeBezier += world().deltaTime() * fSpeed;
    vCurrentPos = m_Bezier.GetBezier(vOriginalPos, vTagetPos, kHigh, fTimeBezier);
    m_tranform->SetPosition({vCurrentPos.x, vCurrentPos.y, 0.f});
    if (fTimeBezier < kArrival) return;
    TheEventManager::ZombieEvent_OnZombieAttack(fDamage);
    _effect = Explode(vCurrentPos);
    // The boss shows kept projectiles again, so the next flight has to start from 0.
    fTimeBezier = 0.f;
    m_gameobject->SetActive(false);
}

}  // namespace barricade
