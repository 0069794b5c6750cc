/*
 * Drives one zombie from its release to its death. Init places it, marks it ALIVE and starts it
 * moving; Update then walks it, or a repeating timer calls Attack once its status is attack.
 * Bullets come in through HitBullet and supports through OnSupportCompleted, and they cut its hp,
 * burn, freeze or poison it, the lasting effects running as coroutines. SetStatus refuses a zombie
 * that is not ALIVE, so a death is handled once. Death and disabling stop the coroutines midway,
 * so both also clear up what a coroutine would have undone at its end.
 */
#include "battle/zombie.h"

#include <cmath>

#include "battle/battle_controller.h"
#include "battle/battle_sound.h"
#include "battle/the_object_pooling_manager.h"
#include "battle/zombie_hits.h"
#include "data/support_data.h"
#include "data/the_weapon_manager.h"
#include "data/zombie_data.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/random.h"
#include "engine/render/animator.h"
#include "events/the_event_manager.h"

namespace barricade {

using POOL = TheEnumManager::POOLING_OBJECT;
using WEAPON = TheEnumManager::WEAPON;
using SUPPORT = TheEnumManager::SUPPORT;

namespace {
constexpr eng::Vector3 kParking{100.f, 100.f, 0.f};
}

Zombie::~Zombie() = default;

bool Zombie::IsBoss() const { return DATA && DATA->bIsBoss; }
bool Zombie::IsFlying() const { return DATA && DATA->bIsFlying; }

void Zombie::Awake() { Created(); }

// The creation step. A copy parked before it was ever active has not had
// Awake yet, so the release runs it too.
void Zombie::Created() {
    // Awake and Init both come here, in either order; a second pass would replace ITEM_SYSTEM with
    // a new one.
    if (created_) return;
    created_ = true;
    _gameobject = &gameObject();
    _tranOfThis = &transform();
    ITEM_SYSTEM = std::make_unique<ItemsSystem>(this);
}

void Zombie::OnEnable() {
    ZombieHits::Of(world()).Add(*this);
    TheEventManager::OnSupportCompleted.Subscribe<&Zombie::EffectFromSupport>(this);
}

void Zombie::OnDisable() {
    ZombieHits::Of(world()).Remove(*this);
    TheEventManager::OnSupportCompleted.Unsubscribe<&Zombie::EffectFromSupport>(this);
    CancelInvoke();
    StopAllCoroutines();
    // Stopping the coroutines cut off IeFire before its own clean-up, so the flame is detached
    // here and the zombie can burn again in its next life.
    RemoveFireOfFiregun();
}

void Zombie::Init(eng::Vector2 _startingPos, bool _specialStatus) {
    Created();
    // Whether it growls is heard, not played: the presentation stream.
    if (eng::Random::Presentation().Range(0, 100) <= 49) BattleSound::ZombieGruzz();
    TheEventManager::ZombieEvent_Born(this);
    ALIVE = true;
    SPECIAL_STATUS = _specialStatus;
    // Death cancels the timed call that ends a knock-back, so a reused zombie may still carry the
    // flag.
    bMoveBack = false;
    const float speed = DATA ? DATA->GetSpeed() : 0.f;
    // A base speed of 2 gives anything from 1 to 3. The special status below replaces this roll
    // with a fixed multiple: 8 on the ground, 5 in the air.
    fSpeedMove = speed * eng::Random::Range(0.5f, 1.5f);
    fReloadAttackTime = DATA ? DATA->fReloadAttackTime : 0.f;
    _tranOfThis->SetPosition({_startingPos.x, _startingPos.y, 0.f});
    _tranOfThis->SetLocalScale({1.f, 1.f, 1.f});
    if (m_animator) m_animator->speed = 1.f;
    // The goal lies at x = -20 on the starting height, so the walk is a straight line along x.
    vTargetPos = {-20.f, _startingPos.y, 0.f};
    if (!IsBoss() && SPECIAL_STATUS) {
        _tranOfThis->SetLocalScale({1.5f, 1.5f, 1.5f});
        if (m_animator) m_animator->speed = 2.5f;
        fSpeedMove = speed * (IsFlying() ? 2.5f : 4.f);
    }
    Init();
    SetStatus(ZOMBIE_STATUS::moving);
}

// Destroys any health held before and builds a new one in its place, so pointers to the old one
// must not be kept.
ZombieHealth& Zombie::NewHealth() { return HEALTH.emplace(this); }

void Zombie::SetStatus(ZOMBIE_STATUS _status) {
    if (!ALIVE) return;
    eStatus = _status;
    switch (_status) {
        case ZOMBIE_STATUS::moving:
            AnimatorPlay(ZOMBIE_STATUS::moving);
            break;
        case ZOMBIE_STATUS::attack: {
            // Without this, entering the attack status twice would leave two timers striking. The
            // first strike comes one full period after the change.
            CancelInvoke(attackTimer_);
            const float period = DATA ? DATA->fReloadAttackTime : fReloadAttackTime;
            attackTimer_ = InvokeRepeating([this] { Attack(); }, period, period);
            AnimatorPlay(ZOMBIE_STATUS::attack);
            break;
        }
        case ZOMBIE_STATUS::die: {
            // Cleared first, so a further SetStatus during the steps below returns at once, and
            // the pool sees the zombie as free.
            ALIVE = false;
            // This has to come before SetBossActive below, whose delayed routine would otherwise
            // be stopped with the rest.
            StopAllCoroutines();
            CancelInvoke();
            AnimatorPlay(ZOMBIE_STATUS::die);
            const eng::Vector3 pos = _tranOfThis->position();
            const eng::Vector3 centre = _tranOfCenter ? _tranOfCenter->position() : pos;
            if (!IsFlying()) {
                if ((_effBlood = TheObjectPoolingManager::Take(POOL::blood_of_zombie))) {
                    _effBlood->transform().SetPosition(pos);
                    _effBlood->SetActive(true);
                }
            }
            if ((_effBlood = TheObjectPoolingManager::Take(POOL::zombie_blood_exploison))) {
                _effBlood->transform().SetPosition(centre);
                _effBlood->SetActive(true);
            }
            BattleSound::ZombieExplosion();
            // IeFreeze was stopped above and will not take its own effect off.
            RemoveObjFreeze();
            if (IsBoss()) {
                if (m_animator) m_animator->speed = 0.f;
                if (auto* pools = TheObjectPoolingManager::Instance.get())
                    world().Instantiate(pools->prefabBigBlood, nullptr, centre, 0.f);
                // The boss stays on screen for 3 seconds with its animation halted; its death
                // event is raised at the end of that delay.
                SetBossActive(_gameobject, false, 3.0f);
            } else {
                // Raised before the move to the parking place, so listeners can still read where
                // the zombie died.
                TheEventManager::ZombieEvent_Die(this);
                _tranOfThis->SetPosition(kParking);
                _gameobject->SetActive(false);
            }
            break;
        }
    }
}

void Zombie::Attack() {
    // The timer keeps running meanwhile, so a strike that falls due now is skipped, not put off.
    if (!BattleController::IsPlaying() || IsFreezing) return;
    if (!IsFlying()) BattleSound::ZombieAttack();
    TheEventManager::ZombieEvent_OnZombieAttack(HEALTH ? HEALTH->GetDamage() : 0.f);
}

void Zombie::Update() {
    if (ALIVE && eStatus == ZOMBIE_STATUS::moving) Move();
}

void Zombie::Move() {
    vCurrentPos = _tranOfThis->position();
    const float dt = world().deltaTime();
    eng::Vector2 target{vTargetPos.x, vTargetPos.y};
    float step = fSpeedMove * dt;
    // A knock-back aims at the mirrored target at three times the walking speed: at speed 1, its
    // 0.1 s covers about 0.3 units. A frozen zombie has speed 0 and is not pushed either.
    if (bMoveBack) {
        target = {-vTargetPos.x, -vTargetPos.y};
        step = fSpeedMove * 3.f * dt;
    }
    const eng::Vector2 p = eng::Vector2::MoveTowards(vCurrentPos.xy(), target, step);
    // z repeats y, so depth follows the height on the field.
    vCurrentPos = {p.x, p.y, p.y};
    _tranOfThis->SetPosition(vCurrentPos);
}

void Zombie::HitBullet(WEAPON _weapon, eng::Vector2 _posOfBullet, float _range, int _damage) {
    if (!ALIVE) return;
    const eng::Vector2 centre = (_tranOfCenter ? _tranOfCenter : _tranOfThis)->position().xy();
    const float d = eng::Vector2::Distance(centre, _posOfBullet);
    _disFromBullet = d;
    // The boss is hit from half as far again: a range of 2 reaches it at 3. A distance equal to
    // the range still counts.
    if (d > (IsBoss() ? 1.5f * _range : _range)) return;
    // Fire does not knock back; all its damage comes from the routine.
    if (_weapon == WEAPON::firegun) {
        StartCoroutine(IeFire(_damage));
        return;
    }
    StartMoveBack();
    if (HEALTH) HEALTH->ReduceHp(static_cast<float>(_damage));
}

// The knock-back lasts 0.1 s of game time. It runs as a timed call rather
// than a routine: hits come by the hundred and a timed call costs no heap,
// and both stop alike when the zombie dies or is disabled.
void Zombie::StartMoveBack() {
    if (eStatus != ZOMBIE_STATUS::moving) return;
    bMoveBack = true;
    Invoke([this] { bMoveBack = false; }, _waitmoveback);
}

eng::Routine Zombie::IeFire(int damage) {
    // A hit on a zombie already burning adds nothing and does not prolong the fire.
    if (_hitFire) co_return;
    _hitFire = true;
    if ((_fire = TheObjectPoolingManager::Take(POOL::fire_of_enemies))) {
        _fire->transform().SetLocalScale(SPECIAL_STATUS ? vScaleOfFire * 1.3f : vScaleOfFire);
        if (_tranOfCenter) _fire->SetParent(&_tranOfCenter->gameObject(), false);
        // Set after the parenting, so the flame sits exactly on the centre it now follows.
        _fire->transform().SetLocalPosition({0.f, 0.f, 0.f});
        _fire->SetActive(true);
    }
    // Whole-number division: damage 100 gives 6 a tick, 90 over the 15 ticks. The first tick falls
    // at once, before any wait.
    const int tick = damage / 15;
    for (int i = 0; i < 15; ++i) {
        if (HEALTH) HEALTH->ReduceHp(static_cast<float>(tick));
        co_await eng::Wait(_delay);
    }
    RemoveFireOfFiregun();
}

void Zombie::RemoveFireOfFiregun() {
    _hitFire = false;
    if (!_fire) return;
    // Hidden first, so leaving the zombie does not wake it on the way.
    _fire->SetActive(false);
    _fire->SetParent(nullptr, true);
    // Forgotten once released, because the pool may lend the same flame to another zombie, and a
    // later call here must not hide it.
    _fire = nullptr;
}

void Zombie::EffectFromSupport(SUPPORT _support, eng::Vector2 _pos) {
    _supportdata = TheWeaponManager::Instance ? TheWeaponManager::Instance->GetSupport(_support) : nullptr;
    if (!_supportdata) return;
    // Measured from the position of the last Move, not from the centre that bullets use.
    const float d = eng::Vector2::Distance(vCurrentPos.xy(), _pos);
    _disFromSupportPos = d;
    _disOfSupport = _supportdata->GetRange();
    if (d > _disOfSupport) return;
    switch (_support) {
        case SUPPORT::grenade:
        case SUPPORT::big_bomb:
            if (HEALTH) HEALTH->ReduceHp(static_cast<float>(_supportdata->GetDamage()));
            break;
        case SUPPORT::freeze:
            StartCoroutine(IeFreeze(_supportdata->GetTime()));
            break;
        case SUPPORT::poison:
            StartCoroutine(IePoison(_supportdata->GetTime(), _supportdata->GetDamage()));
            break;
    }
}

eng::Routine Zombie::IeFreeze(float time) {
    // Speed 0 means it is already frozen. A second freeze would remember 0 as the speed to restore
    // and leave the zombie standing for good.
    if (fSpeedMove == 0.f) co_return;
    IsFreezing = true;
    if ((_effectFreeze = TheObjectPoolingManager::Take(POOL::effect_freeze))) {
        _effectFreeze->transform().SetLocalScale(SPECIAL_STATUS ? vScaleOfFree * 1.3f : vScaleOfFree);
        eng::Transform* at = _tranOfFreeze ? _tranOfFreeze : _tranOfThis;
        _effectFreeze->transform().SetPosition(at->position());
        _effectFreeze->SetParent(&at->gameObject(), true);
        _effectFreeze->SetActive(true);
    }
    // Kept in the routine itself; if death or disabling stops it, the speed is set afresh by the
    // next Init.
    const float remembered = fSpeedMove;
    fSpeedMove = 0.f;
    if (m_animator) m_animator->speed = 0.f;
    co_await eng::Wait(time);
    RemoveObjFreeze();
    fSpeedMove = remembered;
    if (m_animator) m_animator->speed = 1.f;
    IsFreezing = false;
}

void Zombie::RemoveObjFreeze() {
    IsFreezing = false;
    if (_effectFreeze && _effectFreeze->activeSelf()) {
        _effectFreeze->SetActive(false);
        _effectFreeze->SetParent(nullptr, true);
        _effectFreeze = nullptr;
    }
}

// Each tick takes 1% of the original hp plus the damage: with 200 hp and damage 5, that is 7. A
// time of 3 gives three ticks and 2.5 also gives three (i = 0, 1, 2), each after its wait. Nothing
// bars a second dose, so overlapping poisons add up.
eng::Routine Zombie::IePoison(float time, int damage) {
    const float unit = (HEALTH ? HEALTH->iOriginalHp : 0.f) * 0.01f + static_cast<float>(damage);
    for (int i = 0; time > static_cast<float>(i); ++i) {
        co_await eng::Wait(_wait);
        if (HEALTH) HEALTH->ReduceHp(unit);
    }
}

void Zombie::SetBossActive(eng::GameObject* _object, bool _active, float _timedelay) {
    StartCoroutine(IeSetBossActive(_object, _active, _timedelay));
}

eng::Routine Zombie::IeSetBossActive(eng::GameObject* obj, bool active, float delay) {
    co_await eng::Wait(delay);
    if (auto* pools = TheObjectPoolingManager::Instance.get()) {
        const eng::Vector3 centre = (_tranOfCenter ? _tranOfCenter : _tranOfThis)->position();
        world().Instantiate(pools->prefabExplosionBoss, nullptr, centre, 0.f);
        world().Instantiate(pools->prefabBloodBoss, nullptr, vCurrentPos, 0.f);
    }
    BattleSound::PlaySound(BattleSound::SOUND::sfx_zombie_gruzz_boss);
    // The death is announced only now, so the wave's count waits for the boss's last scene. It
    // precedes the hiding below, because OnDisable stops this very routine.
    TheEventManager::ZombieEvent_Die(this);
    if (obj) obj->SetActive(active);
}

void Zombie::ShowHpBar(float _factor) {
    if (IsBoss()) {
        if (BattleController::Instance) BattleController::Instance->ShowBossHpBar(_factor);
        return;
    }
    if (!_tranOfHpBar) return;
    // The factor is the share of the bar left: 0.4 draws it at 40% of its width, and at 1 or more
    // the bar is hidden.
    vHpScale.x = _factor;
    _tranOfHpBar->SetLocalScale(vHpScale);
    SetHpBarShown(_factor < 1.f);
}

// Leaves spot untouched when it returns false: for a boss, for a zombie without a bar or a parent
// to it, and at full health.
bool Zombie::HpBarSpotIfHurt(HpBarSpot& spot) const {
    if (IsBoss() || !_tranOfHpBar || vHpScale.x >= 1.f) return false;
    const eng::GameObject* back = _tranOfHpBar->gameObject().parent();
    if (!back) return false;
    const eng::Vector3 at = back->transform().position();
    const eng::Vector3 scale = back->transform().lossyScale();
    spot.leftMid = {at.x, at.y};
    // The absolute value keeps the size positive under a mirrored parent: width 1 at scale -1.5
    // gives 1.5.
    spot.size = {vHpBarSize.x * std::fabs(scale.x), vHpBarSize.y * std::fabs(scale.y)};
    spot.depth = _tranOfThis ? _tranOfThis->position().y : at.y;
    return true;
}

void Zombie::SetHpBarShown(bool shown) {
    if (!_tranOfHpBar) return;
    eng::GameObject* back = _tranOfHpBar->gameObject().parent();
    // The bar's parent is switched, so frame and fill vanish together, and only on a real change.
    if (back && back->activeSelf() != shown) back->SetActive(shown);
}

// An empty animation name leaves whatever is playing untouched.
void NormalZombie::AnimatorPlay(ZOMBIE_STATUS status) {
    if (!m_animator) return;
    switch (status) {
        case ZOMBIE_STATUS::moving:
            // The walk cycle's phase moves only the figure's parts, never its box or centre.
            if (!aniMove.empty()) m_animator->Play(aniMove, eng::Random::Presentation().Range(0.f, 1.f));
            break;
        case ZOMBIE_STATUS::attack:
            if (!aniAttack.empty()) m_animator->Play(aniAttack);
            break;
        case ZOMBIE_STATUS::die:
            if (!aniDie.empty()) m_animator->Play(aniDie);
            break;
    }
}

}  // namespace barricade
