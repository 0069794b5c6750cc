/*
 * Runs the gun in the hand from touch to shot. Update counts down the reload and bullet-load
 * timers, then reads the touch: it walks the soldier, turns the gun and calls Shot once the shot
 * delay has run out. The loading flags are shared with the gun kinds, which set them when a round
 * is spent and can spend no other until Update has cleared them. The current gun is looked up
 * afresh through the soldier's weapon set, so callers must allow for nullptr.
 */
#include "battle/hand_of_weapon.h"

#include <algorithm>
#include <cmath>

#include "battle/battle_controller.h"
#include "battle/battle_sound.h"
#include "battle/main_code_gameplay.h"
#include "battle/soldier.h"
#include "battle/the_support_manager.h"
#include "battle/weapon_systems.h"
#include "data/gun_data.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/math/random.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "events/the_event_manager.h"

namespace barricade {

using STATUS = TheEnumManager::SOLDIER_STATUS;
using SOUND = BattleSound::SOUND;

WeaponSystems* HandOfWeapon::Weapons() {
    return Soldier::Instance ? dynamic_cast<WeaponSystems*>(Soldier::Instance->WEAPON_MANAGER.get()) : nullptr;
}

GunData* HandOfWeapon::CurrentGun() {
    WeaponSystems* w = Weapons();
    return w ? w->CURRENT_GUN_DATA : nullptr;
}

void HandOfWeapon::ShowBar(float factor) {
    if (MainCode_Gameplay::Instance) MainCode_Gameplay::Instance->m_WeaponShell.ShowBar(factor);
}

void HandOfWeapon::bLOADING_MAGAZINE(bool value) {
    bLoadingMagazine = value;
    if (value) _fTimeWaitToReloadMagazine = kMagazineReload;
}

void HandOfWeapon::bLOADING_BULLET(bool value) {
    bLoadingBullet = value;
    if (value) {
        const GunData* gun = CurrentGun();
        // The value copied into the hand stands in when there is no current gun.
        _fTimeWaitToReloadBullet = gun ? gun->fTimeloadOrBullet : fTimeloadOfBullet;
    }
}

void HandOfWeapon::StartMagazineReload() {
    bLoadingMagazine = true;
    _fTimeWaitToReloadMagazine = kMagazineReload;
}

void HandOfWeapon::Awake() {
    m_tranform = &transform();
    m_MainCamera = eng::Camera::main();
}

void HandOfWeapon::OnEnable() {
    // Each hand keeps its own magazine count, so the shared bar must be redrawn for the one now
    // shown.
    ShowBar(GetFactorBullet());
    // Subscribed only while enabled, so the reload button does not reach a hidden hand.
    TheEventManager::OnResetMagazinBullet.Subscribe<&HandOfWeapon::ResetMagazineBulletFromPlayer>(this);
}

// The first showing is finished by the weapon set (it makes this gun the
// current one right after showing it), so the first reload comes here.
void HandOfWeapon::Start() {
    Init();
    ReloadMagazine();
}

void HandOfWeapon::OnDisable() {
    // The engine cancels the timed calls with the component; the handle must
    // not be taken for a live one when the hand is shown again.
    CancelInvoke();
    _reloadSound = {};
    // A gun put away mid-burst must not leave its roar running.
    if (bTouchingInput) BattleSound::ReleaseGunSound();
    TheEventManager::OnResetMagazinBullet.Unsubscribe<&HandOfWeapon::ResetMagazineBulletFromPlayer>(this);
}

void HandOfWeapon::ReloadMagazine() {
    const GunData* gun = CurrentGun();
    _tempAmmonOnMagazine = gun ? gun->iAmmoInMagazine : _tempAmmonOnMagazine;
    // A stock of 12 with room for 30 loads 12 and the bar shows 0.4; a stock of 100 loads 30. With
    // an empty stock the count stays, but the loading flag below is cleared all the same.
    if (gun && gun->DATA().iCurrentAmmo >= 1)
        iAmmoInMagazine = std::min(gun->DATA().iCurrentAmmo, _tempAmmonOnMagazine);
    ShowBar(GetFactorBullet());
    bLoadingMagazine = false;
    if (m_animator) m_animator->SetBool(kIsShooting, true);
}

float HandOfWeapon::GetFactorBullet() const {
    return _tempAmmonOnMagazine > 0 ? static_cast<float>(iAmmoInMagazine) / static_cast<float>(_tempAmmonOnMagazine)
                                    : 0.f;
}

eng::Vector2 HandOfWeapon::GetPos() const { return transform().position().xy(); }

eng::Vector2 HandOfWeapon::GetPosOfBullet() const { return vInputPos + eng::Random::insideUnitCircle(); }

// Measures the angle between the upward direction and the line from target back to hand, then
// subtracts 90. A target straight right gives 90 - 90 = 0, one straight above 180 - 90 = 90. The
// arc cosine does not tell left from right, so a target on the left gets the angle of its mirror
// image.
float HandOfWeapon::GetRoatateZ(eng::Vector2 from, eng::Vector2 to) const {
    const eng::Vector2 v = from - to;
    const eng::Vector2 up{0.f, 1.f};
    const float denom = v.magnitude() * up.magnitude();
    if (denom < 1e-15f) return -90.f;
    // Rounding can push the ratio just past 1, where acos would return NaN.
    const float c = std::clamp(eng::Vector2::Dot(v, up) / denom, -1.f, 1.f);
    return std::acos(c) * eng::mathf::Rad2Deg - 90.f;
}

void HandOfWeapon::RotateGun(eng::Vector2 target) {
    _tempPos = GetPos() - target;
    _angle = GetRoatateZ(GetPos(), target);
    m_tranform->SetRotation(_angle);
}

void HandOfWeapon::Move(eng::Vector2 input) {
    Soldier* soldier = Soldier::Instance;
    if (!soldier || !soldier->_tranOfSoldier) return;
    eng::Transform& root = *soldier->_tranOfSoldier;
    const eng::Vector3 at = root.position();
    _disY = std::fabs(input.y - at.y);
    // Half a unit counts as close enough: from height 0, a touch at 0.4 moves nobody, while one at
    // 0.9 walks the soldier up to about 0.4.
    if (_disY > 0.5f) {
        soldier->IsMoving = true;
        _targetPos = {at.x, std::clamp(input.y, kWalkMinY, kWalkMaxY), at.z};
        const eng::Vector2 p = eng::Vector2::MoveTowards(at.xy(), _targetPos.xy(), kWalkStep);
        root.SetPosition({p.x, p.y, at.z});
    } else {
        soldier->IsMoving = false;
    }
}

bool HandOfWeapon::CanReloadMagazine() const {
    const GunData* gun = CurrentGun();
    if (!gun || bLoadingMagazine) return false;
    // The magazine is a window onto the stock: a reload fills it with the
    // smaller of the two, so it is refused when that adds nothing: a full
    // magazine, all the stock already in it, or an empty stock.
    const int fill = std::min(gun->DATA().iCurrentAmmo, gun->iAmmoInMagazine);
    // With a stock of 12 and room for 30 the fill is 12, so a magazine of 5 may reload and one of
    // 12 may not.
    return gun->DATA().iCurrentAmmo >= 1 && iAmmoInMagazine < fill;
}

void HandOfWeapon::ResetMagazineBulletFromPlayer() {
    // The count compared is the hand's own magazine, the one its bar shows
    // (the player entry's iCurrentAmmoInMagazin is never written).
    if (CanReloadMagazine()) {
        // Only arms the reload; Update runs it down and fills the magazine at its end.
        bLoadingMagazine = true;
        _fTimeWaitToReloadMagazine = kMagazineReload;
    } else {
        BattleSound::PlaySound(SOUND::ui_cannot);
    }
}

void HandOfWeapon::PlaySoundReload() { BattleSound::PlaySound(SOUND::sfx_reload); }

void HandOfWeapon::RunMagazineReload(float dt) {
    // Called each playing frame of the reload, so the handle is checked to keep a single sound
    // loop going.
    if (!IsRunning(_reloadSound)) _reloadSound = InvokeRepeating([this] { PlaySoundReload(); }, 0.01f, 0.3f);
    m_tranform->SetRotation(0.f);
    // Stays false until ReloadMagazine sets it again at the end of the wait.
    if (m_animator) m_animator->SetBool(kIsShooting, false);
    _fTimeWaitToReloadMagazine -= dt;
    if (_fTimeWaitToReloadMagazine > 0.f) return;
    BattleSound::PlaySound(SOUND::ui_cannot);
    ReloadMagazine();
    CancelInvoke(_reloadSound);
    _reloadSound = {};
}

void HandOfWeapon::Update() {
    if (!BattleController::IsPlaying()) return;
    const float dt = world().deltaTime();
    // The timers run before the touch is read, so a load that ends in this frame no longer holds
    // back a shot in the same frame.
    if (_fTimeWaitToReloadMagazine > 0.f) RunMagazineReload(dt);
    if (_fTimeWaitToReloadBullet > 0.f) {
        _fTimeWaitToReloadBullet -= dt;
        if (_fTimeWaitToReloadBullet <= 0.f) bLoadingBullet = false;
    }

    const eng::Input& input = world().input();
    Soldier* soldier = Soldier::Instance;
    if (input.GetTouch()) {
        // Counts only once a touch has aimed the gun, so the soldier starts walking after about a
        // second of holding.
        if (fCountTimeToMove > 0.f && bTouchingInput) fCountTimeToMove -= dt;
        // Placed before the returns below, so the soldier keeps walking while the gun loads,
        // towards the last touch point read.
        if (fCountTimeToMove < 0.f) Move(vInputPos);
        const bool shooting = BattleController::Instance->eInputType == BattleController::INPUT_TYPE::shooting;
        if (!shooting || bLoadingBullet || bLoadingMagazine || TheSupportManager::IsSupporting()) return;
        // A finger on a control of the battle screen is pressing that control.
        if (eng::ui::UiSystem::IsPointerOverUi()) return;
        // The camera kept from Awake may be gone by now, so it is checked before use and looked up
        // again if needed.
        if (!m_MainCamera || !eng::Camera::IsLive(m_MainCamera)) m_MainCamera = eng::Camera::main();
        if (!m_MainCamera) return;
        const eng::Vector2 p = m_MainCamera->ScreenToWorldPoint(input.touchPosition()).xy();
        // Stored before the left-edge test, so a finger that slides onto the wall still sets the
        // walking height.
        vInputPos = p;
        if (p.x < kMinTouchX) return;
        bTouchingInput = true;
        RotateGun(p);
        // The count starts at zero, so a fresh touch fires in its first frame. It stands still
        // during a bullet load because of the return above, so the load and this delay run one
        // after the other.
        if (_fCountTimeToShot >= 0.f) {
            _fCountTimeToShot -= dt;
            const bool walking = soldier && soldier->IsMoving;
            // A walking soldier is sent neither the idle nor the shooting animation.
            if (soldier && !walking) soldier->PlayAnimator(STATUS::idie);
            if (_fCountTimeToShot <= 0.f) {
                if (soldier && !walking) soldier->PlayAnimator(STATUS::shooting);
                Shot();
                _fCountTimeToShot = fTimeloadOfBullet;
            }
        }
        UpdateInput();
    } else {
        if (input.GetTouchUp()) {
            BattleSound::ReleaseGunSound();
            if (soldier) {
                soldier->PlayAnimator(STATUS::idie);
                soldier->IsMoving = false;
            }
            // Lets the next touch fire at once, while walking again needs a full second of
            // holding.
            _fCountTimeToShot = 0.f;
            bTouchingInput = false;
            fCountTimeToMove = 1.f;
        }
        UpdateInput();
    }
}

}  // namespace barricade
