/*
 * Runs a boss in a cycle: Move() walks it to a random point, then hands over to a chain of timed
 * steps that shoots and rests. ebossStatus switches between the two, since Move() does nothing
 * unless it is walk and the chain ends by setting it back to walk. Each step books the next one
 * itself, so a step that returns without booking ends the sequence.
 */
#include "battle/zombie_boss.h"

#include "battle/battle_sound.h"
#include "battle/boss_projectile.h"
#include "data/zombie_data.h"
#include "engine/core/game_object.h"
#include "engine/math/random.h"
#include "engine/render/animator.h"

namespace barricade {

using ZK = TheEnumManager::ZOMBIE;
using SOUND = BattleSound::SOUND;

eng::Vector3 ZombieBoss::GetTargetPos() const {
    return {eng::Random::Range(_targetXmin, _targetXmax), eng::Random::Range(_targetYmin, _targetYmax), 0.f};
}

int ZombieBoss::LaunchCount() const {
    switch (DATA ? DATA->eZombie : ZK::zombie_1) {
        case ZK::boss_mug:
            return 2;
        case ZK::boss_soldier:
            return 1;
        case ZK::boss_frog:
            return 3;
        default:
            return 0;
    }
}

void ZombieBoss::PlayState(const std::string& state) {
    if (m_animator) m_animator->Play(state);
}

void ZombieBoss::Awake() {
    Zombie::Awake();
    // A muzzle wired directly wins over the path. If neither gives one, shots leave from the
    // boss's own position.
    if (!m_TranOfOriginalBulletPos && !strMuzzlePath.empty())
        if (eng::GameObject* muzzle = gameObject().FindChild(strMuzzlePath))
            m_TranOfOriginalBulletPos = &muzzle->transform();
}

void ZombieBoss::Init() {
    vCurrentPos = _tranOfThis->position();
    vTargetPos = GetTargetPos();
    ebossStatus = Status::walk;
    PlayState(aniWalk);
}

void ZombieBoss::Move() {
    if (ebossStatus != Status::walk) return;
    // StepWalk() and a freeze change only the status, so the walk animation is picked up again
    // here, on the first unfrozen walking frame.
    if (!IsFreezing && m_animator && m_animator->currentState() != aniWalk) PlayState(aniWalk);
    const eng::Vector2 p =
        eng::Vector2::MoveTowards(vCurrentPos.xy(), vTargetPos.xy(), fSpeedMove * world().deltaTime());
    // MoveTowards stops exactly on the target, so the tolerance (1e-5 units) only absorbs
    // rounding. The next target is drawn now but walked to only after the sequence; p still holds
    // the point just reached.
    if ((p - vTargetPos.xy()).sqrMagnitude() < 1e-10f) {
        vTargetPos = GetTargetPos();
        ebossStatus = Status::idie;
        PlayState(aniIdie);
        IeShot();
    }
    vCurrentPos = {p.x, p.y, p.y};
    _tranOfThis->SetPosition(vCurrentPos);
}

void ZombieBoss::IeShot() {
    if (!ALIVE) return;
    Invoke([this] { StepAttack(); }, _waitToAttack);
}

// Tested only at the moment a step fires, so a freeze that starts and ends between two steps goes
// unnoticed.
bool ZombieBoss::StopWhenFrozen() {
    if (!IsFreezing) return false;
    ebossStatus = Status::walk;
    return true;
}

void ZombieBoss::StepAttack() {
    if (StopWhenFrozen()) return;
    ebossStatus = Status::attack;
    PlayState(aniAttack);
    const eng::Vector3 muzzle = (m_TranOfOriginalBulletPos ? m_TranOfOriginalBulletPos : _tranOfThis)->position();
    _targetposofbullet = {eng::Random::Range(-8.f, -5.f), muzzle.y};
    switch (DATA ? DATA->eZombie : ZK::zombie_1) {
        case ZK::boss_mug:
            BattleSound::PlaySound(SOUND::sfx_zom_bullet_explosion);
            break;
        case ZK::boss_soldier:
            BattleSound::PlaySound(SOUND::sfx_boss_shot_fire);
            break;
        case ZK::boss_frog:
            BattleSound::PlaySound(SOUND::sfx_boss_shot_stone);
            break;
        default:
            break;
    }
    _launchesLeft = LaunchCount();
    Invoke([this] { StepLaunch(); }, _waitToShot);
}

// For boss_frog _launchesLeft runs 3, 2, 1, 0: launches come 2.3, 2.4 and 2.5 s after the stop,
// the rest pose at 3.0 s and walking at 5.0 s. A kind with no launches still passes here once to
// reach the rest step.
void ZombieBoss::StepLaunch() {
    if (StopWhenFrozen()) return;
    if (_launchesLeft > 0) {
        Launch();
        --_launchesLeft;
    }
    if (_launchesLeft > 0)
        Invoke([this] { StepLaunch(); }, _waitToShot2);
    else
        Invoke([this] { StepRest(); }, _waitToIdie);
}

void ZombieBoss::StepRest() {
    if (StopWhenFrozen()) return;
    PlayState(aniIdie);
    Invoke([this] { StepWalk(); }, _waitToWalk);
}

void ZombieBoss::StepWalk() { ebossStatus = Status::walk; }

void ZombieBoss::Launch() {
    if (!prefabBossBullet.valid()) return;
    const eng::Vector3 muzzle = (m_TranOfOriginalBulletPos ? m_TranOfOriginalBulletPos : _tranOfThis)->position();
    // A new copy is made only when no kept one is hidden and reusable. The position is set before
    // activation because ZombieBullet_Bezier reads its start point when it is shown.
    for (eng::GameObject* kept : _launched) {
        if (kept->activeSelf() || kept->destroyed()) continue;
        kept->transform().SetPosition(muzzle);
        kept->transform().SetRotation(0.f);
        kept->SetActive(true);
        return;
    }
    eng::GameObject* copy = world().Instantiate(prefabBossBullet, nullptr, muzzle, 0.f);
    if (auto* p = copy->GetComponent<BossProjectile>()) p->bKeptByBoss = true;
    _launched.push_back(copy);
}

}  // namespace barricade
