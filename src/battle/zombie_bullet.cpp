/*
 * Moves a pooled shot in a straight line to the point given to SetBullet(), reports its arrival
 * through two events and hides it again.
 */
#include "battle/zombie_bullet.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "events/the_event_manager.h"

namespace barricade {

void ZombieBullet::Awake() {
    _tranOfThis = &transform();
    _gameobject = &gameObject();
}

void ZombieBullet::SetBullet(TheEnumManager::ZOMBIE _zombie, float _damage, eng::Vector2 _to, eng::Vector3 _scale,
                             const eng::Sprite* _sprite) {
    if (m_SpriteRenderer) m_SpriteRenderer->sprite = _sprite;
    vTargetPos = _to;
    eZombie = _zombie;
    fDamage = _damage;
    transform().SetLocalScale(_scale);
}

// Projectiles fly on in any battle status; only the time scale holds them.
void ZombieBullet::Update() {
    vCurrentPos = eng::Vector2::MoveTowards(_tranOfThis->position().xy(), vTargetPos, fSpeed * world().deltaTime());
    _tranOfThis->SetPosition({vCurrentPos.x, vCurrentPos.y, 0.f});
    // MoveTowards ends exactly on the target, so a shot at 6 units per second with 12 units to go
    // arrives after about 2 s.
    if ((vCurrentPos - vTargetPos).sqrMagnitude() < 1e-10f) {
        BulletComplete();
        _gameobject->SetActive(false);
    }
}

void ZombieBullet::BulletComplete() {
    TheEventManager::PostEvent_OnZombieBulletCompleted(eZombie, vTargetPos);
    TheEventManager::ZombieEvent_OnZombieAttack(fDamage);
}

// Parking overwrites the old position, so the shooter has to place the shot again for each use.
void ZombieBullet::OnDisable() { _tranOfThis->SetPosition({100.f, 100.f, 0.f}); }

}  // namespace barricade
