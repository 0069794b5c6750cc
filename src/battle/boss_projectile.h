#pragma once
// What the three boss projectiles share: each is a copy of its boss's
// projectile template, launched from the muzzle, flying to a point it picks
// itself in front of the defence line, where it hits through OnZombieAttack
// with a big explosion.
//
// A boss keeps the copies it has launched and launches a hidden one again
// instead of making a new copy (a launch costs no heap once it has as many
// as it keeps in the air). Such a kept copy arms itself afresh every time it
// is shown, exactly as a new copy would when first shown, and hides where a
// new copy would be destroyed.
#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace barricade {

class BossProjectile : public eng::Component {
public:
    /// Set by the boss that keeps this copy for its next launches.
    bool bKeptByBoss = false;

protected:
    /// The big explosion and its sound where the projectile hits; the explosion object.
    static eng::GameObject* Explode(eng::Vector2 at);
    /// Takes a smoke puff every 0.03 s of flight, at `at`.
    void LaySmoke(eng::Vector2 at);
    /// The end of a copy that is destroyed on arrival (hidden when kept).
    void Retire();

    eng::GameObject* _effect = nullptr;
    eng::GameObject* _smock = nullptr;
    float _time = 0.03f;
};

}  // namespace barricade
