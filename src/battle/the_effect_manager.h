#pragma once
// Turns the landings of player shots, supports and zombie projectiles into
// explosions, sounds and camera shakes. Listens while enabled.
#include "data/the_enum_manager.h"
#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace barricade {

class TheEffectManager final : public eng::Component {
public:
    /// Listener of OnBulletCompleted (range and damage are not used here).
    void EffectOfBullet(TheEnumManager::WEAPON _weapon, eng::Vector2 _pos, float _range, int _damage);
    /// Listener of OnSupportCompleted.
    void EffectOfSupport(TheEnumManager::SUPPORT _support, eng::Vector2 _pos);
    /// Listener of OnZombieBulletCompleted.
    void EffectOfZombieBullet(TheEnumManager::ZOMBIE _zombie, eng::Vector2 _pos);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Takes an object of the pool, places it at `pos` and shows it.
    eng::GameObject* ShowAt(TheEnumManager::POOLING_OBJECT pool, eng::Vector2 pos);

    eng::GameObject* _effectOfBullet = nullptr;
    eng::GameObject* _effectOfSupport = nullptr;
    eng::GameObject* _effectOfFreeze = nullptr;
};

}  // namespace barricade
