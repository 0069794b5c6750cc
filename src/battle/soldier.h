#pragma once
// The player's figure on the left of the battle. It owns the weapon set and
// the defence line; itself it only animates: standing, firing and walking,
// the gun hands on its body, the throwing gesture of a support, and the
// return to the first gun when the current one runs dry.
#include <memory>
#include <string>
#include <vector>

#include "battle/defense_systems.h"
#include "data/the_enum_manager.h"
#include "engine/core/component.h"
#include "engine/core/instance_slot.h"
#include "engine/math/vec.h"

namespace eng {
class Animator;
class SpriteRenderer;
class Transform;
}  // namespace eng

namespace barricade {

class GunData;

/// The guns carried into the battle (the weapon set builds on this).
class IWeaponSet {
public:
    virtual ~IWeaponSet() = default;
    /// Creates a hand per gun, in order, each fixed to the soldier's body.
    virtual void Init(const std::vector<GunData*>& guns) = 0;
    virtual void ChooseWeapon(TheEnumManager::WEAPON kind) = 0;
    /// The current gun hand's object, or nullptr before the first choice.
    virtual eng::GameObject* CurrentHand() const = 0;
};

class Soldier final : public eng::Component {
public:
    static inline eng::InstanceSlot<Soldier> Instance;

    static constexpr int IDIE = 3, MOVE = 2, SHAKE = 1;
    static constexpr const char* kAnimationState = "AnimationState";

    Soldier();
    ~Soldier() override;

    // Wired by the template.
    eng::GameObject* objHandToThrow = nullptr;
    eng::Animator* m_Animator = nullptr;
    std::string aniIdie, aniMove, aniShake;
    eng::Transform* _tranOfSoldier = nullptr;
    eng::Transform* _tranOfBody = nullptr;
    eng::SpriteRenderer* sprSpriteOfItemsSupport = nullptr;

    bool IsMoving = false;
    /// Set by the battle content before the soldier starts; nothing chooses guns without it.
    std::unique_ptr<IWeaponSet> WEAPON_MANAGER;
    std::unique_ptr<DefenseSystems> DEFENSE_MANAGER;

    void PlayAnimator(TheEnumManager::SOLDIER_STATUS status);
    /// Fixes a gun hand to the body at the shoulder.
    void SetPosForHandGun(eng::GameObject* hand);
    void PlayerAnimationThrow(TheEnumManager::SUPPORT support);
    /// Listener of OnWeaponNoBullet: back to the first equipped gun.
    void HandleNoBullet(GunData* gun);
    eng::Vector2 GetCurrentPos() const;

    static constexpr eng::Vector3 kHandPosition{-0.847f, 1.696f, 0.f};

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    eng::Routine IeThrow();
};

}  // namespace barricade
