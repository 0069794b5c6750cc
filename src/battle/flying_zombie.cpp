/*
 * Init picks the first roaming point and the shot times, and StartShooting arms one repeating
 * timer from them, at once or from OnEnable if the flyer was still hidden. Move then drifts
 * between random points, while Shot, run by that timer, sets up a pooled bullet and shows it.
 */
#include "battle/flying_zombie.h"

#include "battle/battle_sound.h"
#include "battle/the_object_pooling_manager.h"
#include "battle/zombie_bullet.h"
#include "data/zombie_data.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/random.h"

namespace barricade {

using ZK = TheEnumManager::ZOMBIE;

eng::Vector3 FlyingZombie::GetTargetPos() const {
    return {eng::Random::Range(_targetXmin, _targetXmax), eng::Random::Range(_targetYmin, _targetYmax), 0.f};
}

void FlyingZombie::Awake() {
    Zombie::Awake();
    if (!m_TranOfOriginalBulletPos && !strMuzzlePath.empty())
        if (eng::GameObject* muzzle = gameObject().FindChild(strMuzzlePath))
            m_TranOfOriginalBulletPos = &muzzle->transform();
}

void FlyingZombie::Init() {
    vCurrentPos = _tranOfThis->position();
    vTargetPos = GetTargetPos();
    _firstShot = eng::Random::Range(2.f, 4.f);
    _shotPeriod = eng::Random::Range(3.f, 5.f);
    // The level releases a zombie before showing it, and a hidden component
    // cannot start a timer: the timer starts when the flyer is shown.
    _shootingPending = true;
    if (isActiveAndEnabled()) StartShooting();
}

void FlyingZombie::OnEnable() {
    Zombie::OnEnable();
    // StartShooting clears the flag, so an Init that already started the timer is not followed by
    // a second timer here.
    if (_shootingPending && ALIVE) StartShooting();
}

void FlyingZombie::StartShooting() {
    _shootingPending = false;
    InvokeRepeating([this] { Shot(); }, _firstShot, _shotPeriod);
}

void FlyingZombie::Move() {
    const eng::Vector2 p =
        eng::Vector2::MoveTowards(vCurrentPos.xy(), vTargetPos.xy(), fSpeedMove * world().deltaTime());
    // MoveTowards does not overshoot, so the flyer lands on its point; the squared limit means a
    // distance of 0.00001. The new point is steered to from the next frame.
    if ((p - vTargetPos.xy()).sqrMagnitude() < 1e-10f) vTargetPos = GetTargetPos();
    vCurrentPos = {p.x, p.y, p.y};
    _tranOfThis->SetPosition(vCurrentPos);
}

void FlyingZombie::Shot() {
    if (fSpeedMove == 0.f) return;
    const ZK kind = DATA ? DATA->eZombie : ZK::ruoi;
    if (kind == ZK::ruoi || kind == ZK::muoi) BattleSound::PlaySound(BattleSound::SOUND::sfx_zombie_ruoi_shot);
    const eng::Vector3 muzzle = (m_TranOfOriginalBulletPos ? m_TranOfOriginalBulletPos : _tranOfThis)->position();
    // The target takes the muzzle's own height, so the shot flies level.
    _targetposofbullet = {eng::Random::Range(-8.f, -5.f), muzzle.y};
    _bullet = TheObjectPoolingManager::Take(TheEnumManager::POOLING_OBJECT::bullet_of_zombie);
    if (!_bullet) return;
    _bullet->transform().SetPosition({muzzle.x, muzzle.y, 0.f});
    if (auto* shot = _bullet->GetComponent<ZombieBullet>())
        shot->SetBullet(kind, DATA ? DATA->GetDamage() : 0.f, _targetposofbullet, vScaleOfBullet, sprBullet);
    // Shown last, so nothing that runs at the showing meets the position or values of an earlier
    // use.
    _bullet->SetActive(true);
}

}  // namespace barricade
