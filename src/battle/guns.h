#pragma once
// The five gun kinds. Every hand template carries exactly one of them; each
// implements Shot(): spend one unit of the stock and one shot of the
// magazine, then send something towards the touched point.
//
//   Gun_Normal    one bullet (colt, p90, ak47, m16, m134: each reports its own kind)
//   Gun_Shotgun   one blast, reported as `shotgun`; a default shotgun never
//                 spends its stock, and it still fires between a victory
//                 or defeat request and the popup only while not paused
//   Gun_Fire      a flame that grows and spins, reported as `firegun`
//   Gun_Electric  an instant bolt, reported as `stun_gun`
//   Gun_Bazoka    a rocket fired 0.05 s after the shot along one of three
//                 paths chosen by the target's x, reported as `bazoka`
#include <vector>

#include "battle/hand_of_weapon.h"
#include "data/the_enum_manager.h"
#include "engine/core/world.h"

namespace barricade {

class ElectricLine;

/// What the gun kinds share beyond the hand: the common shot sequence.
class GunKind : public HandOfWeapon {
public:
    /// Radius of the scatter around the touched point.
    static constexpr float kSpread = 1.3f;

protected:
    struct ShotRules {
        bool spendStock = true;
        bool shotEventFirst = false;  // OnWeaponShot before the magazine step
    };
    /// Steps 2 to 7 of a shot: false when it does not happen (no stock: the
    /// no-ammunition event is posted; a bullet or magazine still loading).
    bool SpendShot(const ShotRules& rules);
    /// The muzzle, the recoil (or, without it, the animator sent nowhere) and the gun sound.
    void Fire(bool recoil, TheEnumManager::WEAPON soundKind);
    /// The touched point scattered over the disc of kSpread.
    eng::Vector2 ScatteredTarget() const;
    eng::Vector2 MuzzlePos() const;
    /// Posts the no-ammunition event when the stock is exactly empty now.
    void ReportEmptyStock() const;
    /// A pooled bullet set up with the hand's copied values and shown.
    void LaunchBullet(TheEnumManager::POOLING_OBJECT pool, TheEnumManager::WEAPON kind, eng::Vector2 target,
                      float angle, bool ownPicture);
};

class Gun_Normal final : public GunKind {
public:
    eng::GameObject* _bullet = nullptr;
    eng::Vector2 vTargetOfBullet{};
    float fAngelZ = 0.f;

    void Shot() override;
};

class Gun_Shotgun final : public GunKind {
public:
    eng::GameObject* _bullet = nullptr;
    eng::Vector2 vTargetOfBullet{};
    float fAngelZ = 0.f;

    void Shot() override;
};

class Gun_Fire final : public GunKind {
public:
    eng::GameObject* _bullet = nullptr;
    eng::Vector2 vTargetOfBullet{};

    void Shot() override;
};

class Gun_Electric final : public GunKind {
public:
    /// The lightning template; the gun makes its own copy at set-up.
    eng::Template objElectricLine;
    /// The gun's own copy, a root of its own: the world may free it first.
    eng::ObjectRef objElectricLineCopy;
    ElectricLine* line_renderer = nullptr;  // on objElectricLineCopy; valid while it is
    eng::Vector3 vPosStart{};
    eng::Vector3 vTargetOfBullet{};

    void Init() override;
    void Shot() override;

protected:
    void OnDestroy() override;
};

class Gun_Bazoka final : public GunKind {
public:
    static constexpr float kDelay = 0.05f;
    static constexpr float kFarX = 5.7f, kCloserX = 0.5f;

    eng::GameObject* objBullet = nullptr;
    // Path markers (set by the template): each child's world position is one
    // path point, in child order.
    eng::Transform* GROUP_PATH_FAR = nullptr;
    eng::Transform* GROUP_PATH_NEAR = nullptr;
    eng::Transform* GROUP_PATH_CLOSER = nullptr;
    std::vector<eng::Vector2> LIST_PATH;
    int iTotalFar = 0, iTotalNear = 0, iTotalCloser = 0;

    void Init() override;
    void Shot() override;
    /// The path of a shot at `target`: the markers of the group its x
    /// chooses, the last one replaced by the target itself.
    void UpdateRoad(eng::Vector2 target);
    void Deshot();
};

}  // namespace barricade
