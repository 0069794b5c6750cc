#pragma once
// What the guns send out. A shot never collides on its way: it hits where it
// lands, by posting OnBulletCompleted with the gun kind, the point, the hit
// radius and the damage, and every zombie judges by distance whether it was
// hit. All of these are pooled objects, shown when fired and hidden (which
// returns them to their pool) when they land or fade.
//
//   Bullet         straight flight at fSpeed units per game second (normal,
//                  shotgun and fire guns; a zombie form exists too)
//   BulletFire     the flame's look: grows and spins while it flies
//   BulletBazoka   the rocket: a path of points at a fixed step per frame,
//                  laying smoke (SmockOfBazoka) as it goes
//   ElectricLine   the lightning bolt: a two-point line shown for 0.05 s
//
// Rockets, smoke and a flame's growth stand still unless game time runs at
// exactly normal speed; a bullet (a flame's flight included) moves by game
// time and so only stops when game time stops.
#include <vector>

#include "data/the_enum_manager.h"
#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace eng {
class LineRenderer;
class SpriteRenderer;
class Transform;
struct Sprite;
}  // namespace eng

namespace barricade {

class Bullet : public eng::Component {
public:
    TheEnumManager::WEAPON eWeapon = TheEnumManager::WEAPON::colt_python;
    TheEnumManager::ZOMBIE eZombie = TheEnumManager::ZOMBIE::zombie_1;
    bool bBulletOfPlayer = true;
    eng::SpriteRenderer* m_SpriteRenderer = nullptr;  // wired by the template
    eng::Vector2 vTargetPos{};
    eng::Vector2 vCurrentPos{};
    float fSpeed = 20.f;  // template value, units per game second
    int iDamage = 0;
    float fRange = 0.f;

    /// Player form with its own picture and scale.
    void SetBullet(TheEnumManager::WEAPON weapon, eng::Vector2 start, eng::Vector2 target, float angle, float range,
                   int damage, const eng::Sprite* sprite, eng::Vector3 scale);
    /// Player form keeping the template's picture and scale.
    void SetBullet(TheEnumManager::WEAPON weapon, eng::Vector2 start, eng::Vector2 target, float angle, float range,
                   int damage);
    /// Zombie form: the kind's projectile picture; the range stays as it was.
    void SetBullet(TheEnumManager::ZOMBIE zombie, eng::Vector2 start, eng::Vector2 target, float angle, int damage);

    /// The landing.
    virtual void BulletComplete();

protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;

    eng::Transform* _tranOfThis = nullptr;
    eng::GameObject* _gameobject = nullptr;

private:
    void Place(eng::Vector2 start, float angle);
};

class BulletFire final : public eng::Component {
public:
    static constexpr float kGrowth = 0.05f;  // per frame
    static constexpr float kSpin = -8.f;     // degrees per frame

    eng::Vector3 _scale{};
    float _angle = kSpin;
    /// Accumulates over the flame's whole life (never reset).
    eng::Vector3 _euler{};

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    eng::Transform* m_tranform = nullptr;
};

class BulletBazoka final : public eng::Component {
public:
    static constexpr float kStep = 0.5f;     // units per frame
    static constexpr float kMaxTurn = 30.f;  // degrees per path point
    static constexpr float kSmokeEvery = 0.03f;

    std::vector<eng::Vector2> PATH;
    int iTotalPoinOnPath = 0;
    int iIndexOfPath = 0;
    bool bAllowMove = false;
    int iDamage = 0;
    float fRange = 0.f;
    float _timeToMove = 0.f;
    eng::Vector2 vCurrentPos{}, vTargetPos{};
    float m_quaGoalDirection = 0.f;  // the rotation it turns towards, degrees
    eng::Vector2 moveDirection{};
    float angle = 0.f;
    eng::GameObject* _smock = nullptr;
    float _time = kSmokeEvery;

    void Setup(const std::vector<eng::Vector2>& path, float range, int damage);
    /// Clears `to`, copies every point and sets iTotalPoinOnPath.
    void CopyList(const std::vector<eng::Vector2>& from, std::vector<eng::Vector2>& to);
    void Smock();
    void Rotation(eng::Vector2 target);

protected:
    void Awake() override;
    void Update() override;

private:
    eng::GameObject* m_gameobject = nullptr;
    eng::Transform* m_tranform = nullptr;
};

class SmockOfBazoka final : public eng::Component {
public:
    static constexpr float kFade = 0.008f;  // alpha per frame
    static constexpr float kRise = 0.01f;   // units per frame

    eng::SpriteRenderer* m_SpriteRenderder = nullptr;  // wired by the template
    eng::Vector2 vCurrentPos{};
    eng::Color m_Color = eng::Color::white();
    eng::Vector3 vOriginalScale{1.f, 1.f, 1.f};
    eng::Vector3 vCurrentScale{1.f, 1.f, 1.f};
    eng::Vector3 _temp{0.01f, 0.01f, 0.f};

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    eng::GameObject* m_gameobject = nullptr;
    eng::Transform* m_tranform = nullptr;
};

class ElectricLine final : public eng::Component {
public:
    static constexpr float kVisible = 0.05f;

    eng::LineRenderer* line_renderer = nullptr;  // wired by the template
    const eng::Sprite* maThunder1 = nullptr;
    const eng::Sprite* maThunder2 = nullptr;
    int iIndexOfMaterial = 1;

    void Shot(eng::Vector3 start, eng::Vector3 target);
    void ShowThunder();
    void HideThunder();

protected:
    void OnEnable() override { HideThunder(); }
};

}  // namespace barricade
