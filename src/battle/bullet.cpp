/*
 * Moves the pooled shots and their effects frame by frame and reports hits as events instead of
 * applying damage itself. A launcher fills in a shot through SetBullet or Setup, Update carries it
 * to its target, and on arrival the event goes out before the object is hidden. The straight
 * bullet moves by delta time, while the rocket, the flame's look and the smoke take a fixed step
 * per frame multiplied by the time scale.
 */
#include "battle/bullet.h"

#include <cmath>

#include "battle/battle_controller.h"
#include "battle/the_object_pooling_manager.h"
#include "battle/the_zombie_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/random.h"
#include "engine/render/renderer.h"
#include "events/the_event_manager.h"

namespace barricade {

using POOL = TheEnumManager::POOLING_OBJECT;

namespace {
constexpr eng::Vector3 kParking{100.f, 100.f, 0.f};
// The engine's vector equality: a squared distance below 1e-10.
constexpr float kArrived = 9.9999994e-11f;

// These shots step once a frame; the step follows the time scale so a faster
// battle speeds them up too, and a frozen one (scale 0) holds them still.
bool RunningAndPlaying(eng::World& w) { return w.timeScale() > 0.f && BattleController::IsPlaying(); }
}  // namespace

// ---- Bullet ------------------------------------------------------------------

void Bullet::Awake() {
    _tranOfThis = &transform();
    _gameobject = &gameObject();
    if (!m_SpriteRenderer) m_SpriteRenderer = gameObject().GetComponentInChildren<eng::SpriteRenderer>(true);
}

void Bullet::OnDisable() { _tranOfThis->SetPosition(kParking); }

// Update starts each step from the transform's position, so the start must be written there and
// not just to vCurrentPos. Awake has to run first, since it sets _tranOfThis.
void Bullet::Place(eng::Vector2 start, float angle) {
    _tranOfThis->SetPosition({start.x, start.y, 0.f});
    vCurrentPos = start;
    _tranOfThis->SetRotation(angle);
}

void Bullet::SetBullet(TheEnumManager::WEAPON weapon, eng::Vector2 start, eng::Vector2 target, float angle, float range,
                       int damage) {
    bBulletOfPlayer = true;
    eWeapon = weapon;
    Place(start, angle);
    vTargetPos = target;
    iDamage = damage;
    fRange = range;
}

void Bullet::SetBullet(TheEnumManager::WEAPON weapon, eng::Vector2 start, eng::Vector2 target, float angle, float range,
                       int damage, const eng::Sprite* sprite, eng::Vector3 scale) {
    SetBullet(weapon, start, target, angle, range, damage);
    if (m_SpriteRenderer) m_SpriteRenderer->sprite = sprite;
    _tranOfThis->SetLocalScale(scale);
}

void Bullet::SetBullet(TheEnumManager::ZOMBIE zombie, eng::Vector2 start, eng::Vector2 target, float angle,
                       int damage) {
    // The previous sprite stays unless the manager, the renderer and an entry for this kind all
    // exist.
    if (TheZombieManager::Instance && m_SpriteRenderer)
        if (const auto* s = TheZombieManager::Instance->GetSpriteBullet(zombie))
            m_SpriteRenderer->sprite = s->sprBulletSprite;
    bBulletOfPlayer = false;
    eZombie = zombie;
    Place(start, angle);
    vTargetPos = target;
    iDamage = damage;
}

void Bullet::Update() {
    vCurrentPos = eng::Vector2::MoveTowards(_tranOfThis->position().xy(), vTargetPos, fSpeed * world().deltaTime());
    // MoveTowards returns the target itself once the step covers the remaining distance, so a
    // bullet cannot overshoot. At speed 20 and a frame of 0.02 s the step is 0.4 units, and a
    // bullet 0.3 away lands.
    if ((vCurrentPos - vTargetPos).sqrMagnitude() < kArrived) {
        BulletComplete();
        _gameobject->SetActive(false);
    }
    _tranOfThis->SetPosition({vCurrentPos.x, vCurrentPos.y, 0.f});
}

// A zombie's shot posts two events: one with its kind and landing point, the other with the damage
// alone, which is what wears down the defence line.
void Bullet::BulletComplete() {
    if (bBulletOfPlayer) {
        TheEventManager::PostEvent_OnBulletCompleted(eWeapon, vTargetPos, fRange, iDamage);
    } else {
        TheEventManager::PostEvent_OnZombieBulletCompleted(eZombie, vTargetPos);
        TheEventManager::ZombieEvent_OnZombieAttack(static_cast<float>(iDamage));
    }
}

// ---- BulletFire ----------------------------------------------------------------

void BulletFire::Awake() {
    m_tranform = &transform();
    _scale = eng::Vector3{1.f, 1.f, 1.f} * kGrowth;
}

// A reused flame would otherwise start at the size its last flight ended with.
void BulletFire::OnEnable() { m_tranform->SetLocalScale({1.f, 1.f, 1.f}); }

void BulletFire::Update() {
    if (!RunningAndPlaying(world())) return;
    const float k = world().timeScale();
    _euler.z += _angle * k;
    m_tranform->SetLocalScale(m_tranform->localScale() + _scale * k);
    m_tranform->SetEulerAngles(_euler);
}

// ---- BulletBazoka ----------------------------------------------------------------

void BulletBazoka::Awake() {
    m_gameobject = &gameObject();
    m_tranform = &transform();
}

void BulletBazoka::CopyList(const std::vector<eng::Vector2>& from, std::vector<eng::Vector2>& to) {
    to.clear();
    to.insert(to.end(), from.begin(), from.end());
    iTotalPoinOnPath = static_cast<int>(to.size());
}

void BulletBazoka::Setup(const std::vector<eng::Vector2>& path, float range, int damage) {
    CopyList(path, PATH);
    iDamage = damage;
    fRange = range;
    iIndexOfPath = 0;
    // The first target is the starting point itself, so the first running Update counts as an
    // arrival, moves on to point 1 and turns the rocket. A path of no points or one point explodes
    // on that Update.
    vCurrentPos = vTargetPos = PATH.empty() ? m_tranform->position().xy() : PATH.front();
    m_tranform->SetPosition({vCurrentPos.x, vCurrentPos.y, 0.f});
    bAllowMove = true;
}

// The wait restarts in full after each attempt, even when the pool gives nothing. With frames of
// 0.016 s the timer goes 0.03, 0.014, -0.002, and the third call takes a puff.
void BulletBazoka::Smock() {
    if (_time > 0.f) {
        _time -= world().deltaTime();
        return;
    }
    if ((_smock = TheObjectPoolingManager::Take(POOL::smock_of_bazoka))) {
        // The position comes before activation because SmockOfBazoka::OnEnable reads it as the
        // point to rise from.
        _smock->transform().SetPosition({vCurrentPos.x, vCurrentPos.y, 0.f});
        _smock->SetActive(true);
    }
    _time = kSmokeEvery;
}

void BulletBazoka::Rotation(eng::Vector2 target) {
    moveDirection = target - vCurrentPos;
    angle = std::atan2(moveDirection.y, moveDirection.x) * 57.29578f;
    m_quaGoalDirection = angle;
    // This runs once per path point, so a sharp bend is followed only in part: facing 0 degrees
    // with a goal of 90, the rocket turns to 30 and keeps that until the next point.
    m_tranform->SetRotation(eng::mathf::RotateTowards(m_tranform->rotation(), m_quaGoalDirection, kMaxTurn));
}

void BulletBazoka::Update() {
    if (!bAllowMove || !RunningAndPlaying(world())) return;
    Smock();
    vCurrentPos = eng::Vector2::MoveTowards(vCurrentPos, vTargetPos, kStep * world().timeScale());
    m_tranform->SetPosition({vCurrentPos.x, vCurrentPos.y, 0.f});
    // At most one point is reached per frame, and the rest of the step is dropped: with 0.2 units
    // left, a step of 0.5 moves just 0.2.
    if ((vCurrentPos - vTargetPos).sqrMagnitude() >= kArrived) return;
    ++iIndexOfPath;
    if (iIndexOfPath < iTotalPoinOnPath) {
        vTargetPos = PATH[static_cast<size_t>(iIndexOfPath)];
        Rotation(vTargetPos);
        return;
    }
    bAllowMove = false;
    TheEventManager::PostEvent_OnBulletCompleted(TheEnumManager::WEAPON::bazoka, vCurrentPos, fRange, iDamage);
    m_gameobject->SetActive(false);
}

// ---- SmockOfBazoka ---------------------------------------------------------------

void SmockOfBazoka::Awake() {
    m_gameobject = &gameObject();
    m_tranform = &transform();
    vOriginalScale = m_tranform->localScale();
    if (!m_SpriteRenderder) m_SpriteRenderder = gameObject().GetComponentInChildren<eng::SpriteRenderer>(true);
}

void SmockOfBazoka::OnEnable() {
    m_tranform->SetRotation(static_cast<float>(eng::Random::Presentation().Range(0, 360)));
    vCurrentScale = vOriginalScale;
    m_tranform->SetLocalScale(vCurrentScale);
    vCurrentPos = m_tranform->position().xy();
    m_Color = eng::Color::white();
    if (m_SpriteRenderder) m_SpriteRenderder->color = m_Color;
}

// Smoke depends on the time scale alone, not on IsPlaying as the rocket does. Losing 0.008 alpha a
// frame, a puff lasts about 125 frames at time scale 1.
void SmockOfBazoka::Update() {
    const float k = world().timeScale();
    if (k <= 0.f) return;
    m_Color.a -= kFade * k;
    if (m_SpriteRenderder) m_SpriteRenderder->color = m_Color;
    if (m_Color.a <= 0.f) {
        m_gameobject->SetActive(false);
        return;
    }
    vCurrentPos.y += kRise * k;
    m_tranform->SetPosition({vCurrentPos.x, vCurrentPos.y, 0.f});
    vCurrentScale -= _temp * k;
    m_tranform->SetLocalScale(vCurrentScale);
}

// ---- ElectricLine -------------------------------------------------------------------

void ElectricLine::Shot(eng::Vector3 start, eng::Vector3 target) {
    ShowThunder();
    if (line_renderer) line_renderer->SetPositions({start, target});
    Invoke([this] { HideThunder(); }, kVisible);
}

// iIndexOfMaterial tells which picture comes next, so successive bolts alternate between
// maThunder1 and maThunder2.
void ElectricLine::ShowThunder() {
    if (!line_renderer) return;
    if (iIndexOfMaterial == 1) {
        line_renderer->sprite = maThunder1;
        iIndexOfMaterial = 2;
    } else {
        line_renderer->sprite = maThunder2;
        iIndexOfMaterial = 1;
    }
    line_renderer->SetEnabled(true);
}

void ElectricLine::HideThunder() {
    if (line_renderer) line_renderer->SetEnabled(false);
}

}  // namespace barricade
