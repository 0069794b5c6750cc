#pragma once
// The sergeant boss's rocket: flies straight left at its own height to a
// point in front of the defence line, trailing smoke, and explodes there;
// destroyed on arrival.
#include "battle/boss_projectile.h"
#include "data/the_enum_manager.h"

namespace barricade {

class BulletBoss_Soldier : public BossProjectile {
public:
    TheEnumManager::ZOMBIE eZombie = TheEnumManager::ZOMBIE::boss_soldier;  // not used
    eng::Vector2 vTargetPos{}, vCurrentPos{};
    /// World units per second.
    float fSpeed = 7.f;
    int iDamage = 0;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    eng::Transform* _tranOfThis = nullptr;
};

}  // namespace barricade
