#pragma once
// The hit points of one zombie life: body, hat and shield points and the
// damage of its attack. Every hit goes through ReduceHp, which shows the
// damage number and takes the hit off the shield, then the hat, then the body.
#include "engine/core/game_object.h"

namespace barricade {

class Zombie;

class ZombieHealth {
public:
    /// Computes the points of a fresh life from the zombie's kind, level,
    /// wave and items (nothing is set without a zombie).
    explicit ZombieHealth(Zombie* z);

    Zombie* ZOMBIE = nullptr;
    float iHP = 0.f;
    float iItemHat_Hp = 0.f;
    float iItemShield_Hp = 0.f;
    float iOriginalHp = 0.f;
    float iCurrentTotalHeath = 0.f;
    float fDamage = 0.f;

    /// One hit of `_value` (fractions are subtracted in full; the number
    /// shown is truncated). Kills the zombie when the body reaches 0.
    void ReduceHp(float _value);
    /// Points left over the points at creation; stores the sum.
    float GetFactorOfHp();
    float GetDamage() const { return fDamage; }

private:
    eng::GameObject* _textBlood = nullptr;
};

}  // namespace barricade
