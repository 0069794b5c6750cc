#include "battle/bullet_boss_frog.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/random.h"
#include "events/the_event_manager.h"

namespace barricade {

void BulletBoss_Frog::Awake() { m_tranform = &transform(); }

// A new copy arms once, when first shown; a kept copy is shown again only
// for a new launch, so arming at every showing is the same thing.
void BulletBoss_Frog::OnEnable() {
    vTagetPos = {eng::Random::Range(-8.5f, -6.6f), eng::Random::Range(-1.f, 4.f)};
    vOriginalPos = m_tranform->position().xy();
    fTimeBezier = 0.f;
    _time = 0.03f;
}

void BulletBoss_Frog::Update() {
    fTimeBezier += world().deltaTime() * fSpeed;
    vCurrentPos = m_Bezier.GetBezier(vOriginalPos, vTagetPos, kHigh, fTimeBezier);
    m_tranform->SetPosition({vCurrentPos.x, vCurrentPos.y, 0.f});
    LaySmoke(vCurrentPos);
    if (fTimeBezier < kArrival) return;
    TheEventManager::ZombieEvent_OnZombieAttack(static_cast<float>(iDamage));
    _effect = Explode(vCurrentPos);
    Retire();
}

}  // namespace barricade
