#pragma once
// The straight shot of a flying zombie, pooled as `bullet_of_zombie`. The
// shooter places it at its muzzle and arms it; it flies to its target point
// in front of the defence line and hits on arrival (nothing collides with
// it): first the impact event, then the attack on the line. Parked at
// (100, 100) while hidden.
#include "data/the_enum_manager.h"
#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace eng {
class SpriteRenderer;
struct Sprite;
}  // namespace eng

namespace barricade {

class ZombieBullet : public eng::Component {
public:
    TheEnumManager::ZOMBIE eZombie = TheEnumManager::ZOMBIE::ruoi;
    eng::SpriteRenderer* m_SpriteRenderer = nullptr;  // wired by the template
    eng::Vector2 vTargetPos{};
    eng::Vector2 vCurrentPos{};
    /// World units per second.
    float fSpeed = 6.f;
    float fDamage = 0.f;

    void SetBullet(TheEnumManager::ZOMBIE _zombie, float _damage, eng::Vector2 _to, eng::Vector3 _scale,
                   const eng::Sprite* _sprite);

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    /// Arrival: the impact event, then the damage to the line.
    virtual void BulletComplete();

    eng::Transform* _tranOfThis = nullptr;
    eng::GameObject* _gameobject = nullptr;
};

}  // namespace barricade
