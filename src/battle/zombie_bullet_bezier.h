#pragma once
// A boss projectile thrown in a high arc (the curve's control point 5 units
// over the midpoint): it picks its landing point in front of the defence
// line each time it is shown and lands 0.95 s later, just short of it, with
// a big explosion and the damage to the line. Works from the values on its
// template; hidden on arrival.
#include "battle/bezier.h"
#include "battle/boss_projectile.h"
#include "data/the_enum_manager.h"

namespace barricade {

class ZombieBullet_Bezier : public BossProjectile {
public:
    TheEnumManager::ZOMBIE eZombie = TheEnumManager::ZOMBIE::boss_mug;
    float fDamage = 0.f;
    Bezier m_Bezier;
    /// The flight parameter grows by this per game second.
    float fSpeed = 1.f;
    eng::Vector2 vTagetPos{}, vCurrentPos{}, vOriginalPos{};
    float fTimeBezier = 0.f;

    void SetUp(TheEnumManager::ZOMBIE _zombie, float _Damage) {
        eZombie = _zombie;
        fDamage = _Damage;
    }

    static constexpr float kHigh = 5.f;
    static constexpr float kArrival = 0.95f;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    eng::Transform* m_tranform = nullptr;
    eng::GameObject* m_gameobject = nullptr;
};

}  // namespace barricade
