#pragma once
// One gun in the soldier's hand. The shown hand reads the primary touch
// every frame, turns the gun towards the touched point, times the shots,
// keeps the magazine count, runs the bullet-load and magazine-reload timers
// and, while the finger stays down, walks the soldier towards the touched
// height. What a shot sends out is each gun kind's business (guns.h).
//
// Timers run only while the battle is playing and only on the shown hand, so
// a hidden hand keeps its remaining reload time until it is shown again.
#include <string>

#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/time/routine.h"

namespace eng {
class Animator;
class Camera;
class Transform;
struct Sprite;
}  // namespace eng

namespace barricade {

class GunData;
class Soldier;
class WeaponSystems;

class HandOfWeapon : public eng::Component {
public:
    /// The magazine reload after the last shot or a manual reload.
    static constexpr float kMagazineReload = 2.0f;
    /// Touches left of this x (the soldier and the wall) neither aim nor fire.
    static constexpr float kMinTouchX = -6.f;
    /// The soldier walks within this band of heights.
    static constexpr float kWalkMinY = -0.8f, kWalkMaxY = 1.1f;
    /// A fixed step per frame, not scaled by time.
    static constexpr float kWalkStep = 0.01f;
    static constexpr const char* kIsShooting = "isShooting";

    // Wired by the template.
    eng::GameObject* objBeam = nullptr;  // muzzle: shots start here; shown on every shot
    eng::Animator* m_animator = nullptr;
    std::string aniGunShake;  // recoil state, restarted on each shot
    std::string aniReload;    // reload state (entered through "isShooting")

    eng::Camera* m_MainCamera = nullptr;
    eng::Transform* m_tranform = nullptr;
    bool bTouchingInput = false;
    int iAmmoInMagazine = 0;
    // Copied from the gun definition each time the gun is chosen.
    float fTimeloadOfBullet = 0.f;
    int iDamageOfGun = 0;
    float fRangeOfGBullet = 0.f;
    const eng::Sprite* sprBullet = nullptr;
    eng::Vector3 vScaleOfBullet{1.f, 1.f, 0.f};

    eng::Vector2 vInputPos{};
    eng::Vector2 _tempPos{};
    float _angle = 0.f;
    float _fTimeWaitToReloadMagazine = 0.f;
    float _fTimeWaitToReloadBullet = 0.f;
    float _fCountTimeToShot = 0.f;
    int _tempAmmonOnMagazine = 0;
    float _disY = 0.f;
    eng::Vector3 _targetPos{};
    float fCountTimeToMove = 1.f;

    bool bLOADING_MAGAZINE() const { return bLoadingMagazine; }
    /// True also starts the 2.0 s reload; false only clears the flag.
    void bLOADING_MAGAZINE(bool value);
    bool bLOADING_BULLET() const { return bLoadingBullet; }
    /// True also starts the current gun's bullet load; false only clears the flag.
    void bLOADING_BULLET(bool value);

    /// Set-up hook, run once when the hand is first shown (before the first reload).
    virtual void Init() {}
    /// Fires one shot; run by the per-frame step when a shot is due.
    virtual void Shot() {}
    /// Per-frame input hook (no gun kind uses it).
    virtual void UpdateInput() {}

    /// Refills the magazine from the stock (unchanged when the stock is empty).
    void ReloadMagazine();
    void RotateGun(eng::Vector2 target);
    /// Aim angle in degrees from one point to another: 0 straight right,
    /// positive upwards, -90 when the points meet.
    float GetRoatateZ(eng::Vector2 from, eng::Vector2 to) const;
    /// One walking step of the soldier towards the touched height.
    void Move(eng::Vector2 input);
    /// Listener of OnResetMagazinBullet (the reload button): starts the 2.0 s
    /// reload, or plays `ui_cannot` when it would load nothing (the magazine
    /// already holds all it can take from the stock, or the stock is empty)
    /// or a reload is already running.
    void ResetMagazineBulletFromPlayer();
    bool CanReloadMagazine() const;
    void PlaySoundReload();
    eng::Vector2 GetPos() const;
    /// The last touch plus a random point of the unit disc.
    eng::Vector2 GetPosOfBullet() const;
    float GetFactorBullet() const;

    /// The soldier's weapon set and its current gun (nullptr outside a battle).
    static WeaponSystems* Weapons();
    static GunData* CurrentGun();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;

    /// The magazine bar of the battle screen.
    static void ShowBar(float factor);
    /// Common tail of every gun kind's magazine step.
    void StartMagazineReload();

    bool bLoadingMagazine = false;
    bool bLoadingBullet = false;

private:
    void RunMagazineReload(float dt);
    eng::TaskHandle _reloadSound{};
};

}  // namespace barricade
