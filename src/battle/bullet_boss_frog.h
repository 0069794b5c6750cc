#pragma once
// The frog boss's spit: thrown in a high arc like ZombieBullet_Bezier,
// trailing smoke, with an integer damage; destroyed on arrival.
#include "battle/bezier.h"
#include "battle/boss_projectile.h"
#include "data/the_enum_manager.h"

namespace barricade {

class BulletBoss_Frog : public BossProjectile {
public:
    TheEnumManager::ZOMBIE eZombie = TheEnumManager::ZOMBIE::boss_frog;
    int iDamage = 0;
    Bezier m_Bezier;
    float fSpeed = 1.f;
    eng::Vector2 vTagetPos{}, vCurrentPos{}, vOriginalPos{};
    float fTimeBezier = 0.f;

    static constexpr float kHigh = 5.f;
    static constexpr float kArrival = 0.95f;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    eng::Transform* m_tranform = nullptr;
};

}  // namespace barricade
