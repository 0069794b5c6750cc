/*
 * Turns a due shot into something sent at the target. SpendShot decides whether the shot happens
 * and updates the stock, the magazine and the load flags; Fire then shows the muzzle and plays the
 * sound, and the gun kind launches a pooled bullet, draws a bolt or sends a rocket along a path.
 * The aim comes from vInputPos, which the hand writes while reading the touch, and range and
 * damage from the values copied into the hand.
 */
#include "battle/guns.h"

#include "battle/battle_controller.h"
#include "battle/battle_sound.h"
#include "battle/bullet.h"
#include "battle/the_object_pooling_manager.h"
#include "data/gun_data.h"
#include "engine/core/game_object.h"
#include "engine/math/random.h"
#include "engine/render/animator.h"
#include "events/the_event_manager.h"

namespace barricade {

using POOL = TheEnumManager::POOLING_OBJECT;
using WEAPON = TheEnumManager::WEAPON;
using GAME_STATUS = BattleController::GAME_STATUS;

namespace {
int Children(const eng::Transform* group) { return group ? static_cast<int>(group->gameObject().childCount()) : 0; }
}  // namespace

// ---- the common sequence ---------------------------------------------------------

bool GunKind::SpendShot(const ShotRules& rules) {
    GunData* gun = CurrentGun();
    if (!gun) return false;
    WeData& stock = gun->DATA();
    // Tested before the loading flags, so an empty stock is reported even while a bullet or
    // magazine is still loading.
    if (stock.iCurrentAmmo <= 0) {
        TheEventManager::Weapon_OnWeaponNoBullet(nullptr);
        return false;
    }
    if (bLoadingBullet || bLoadingMagazine) return false;
    // Blocks further shots until the hand's Update has run the load timer down.
    bLOADING_BULLET(true);
    if (rules.spendStock) stock.iCurrentAmmo -= 1;
    // Listeners called here still see the magazine with this round in it; those called after the
    // magazine step see it without the round, and see a reload that the last round has started.
    if (rules.shotEventFirst) TheEventManager::Weapon_OnWeaponShot(gun);
    iAmmoInMagazine -= 1;
    if (iAmmoInMagazine == 0) StartMagazineReload();
    if (!rules.shotEventFirst) TheEventManager::Weapon_OnWeaponShot(gun);
    // With 30 rounds to a magazine, the first shot leaves 29 and the bar shows about 0.97.
    ShowBar(GetFactorBullet());
    return true;
}

void GunKind::Fire(bool recoil, WEAPON soundKind) {
    if (objBeam) {
        // Shown again from the start, so its own lifetime restarts.
        objBeam->SetActive(false);
        objBeam->SetActive(true);
    }
    if (m_animator) m_animator->Play(recoil ? aniGunShake : std::string(), 0.f);
    BattleSound::PlayGunSound(soundKind);
}

eng::Vector2 GunKind::ScatteredTarget() const { return vInputPos + eng::Random::insideUnitCircle() * kSpread; }

// A hand without a beam object shoots from its own position.
eng::Vector2 GunKind::MuzzlePos() const { return objBeam ? objBeam->transform().position().xy() : GetPos(); }

// SpendShot reports a shot refused for lack of stock; this reports the shot that has just used the
// last unit, so the event does not wait for another try.
void GunKind::ReportEmptyStock() const {
    const GunData* gun = CurrentGun();
    if (gun && gun->DATA().iCurrentAmmo == 0) TheEventManager::Weapon_OnWeaponNoBullet(nullptr);
}

// With ownPicture the hand's sprite and scale are passed on; without it the shorter SetBullet is
// called and neither is given. The bullet is shown only after its set-up.
void GunKind::LaunchBullet(POOL pool, WEAPON kind, eng::Vector2 target, float angle, bool ownPicture) {
    eng::GameObject* o = TheObjectPoolingManager::Take(pool);
    if (!o) return;
    if (Bullet* b = o->GetComponent<Bullet>()) {
        if (ownPicture)
            b->SetBullet(kind, MuzzlePos(), target, angle, fRangeOfGBullet, iDamageOfGun, sprBullet, vScaleOfBullet);
        else
            b->SetBullet(kind, MuzzlePos(), target, angle, fRangeOfGBullet, iDamageOfGun);
    }
    o->SetActive(true);
}

// ---- Gun_Normal ----------------------------------------------------------------

void Gun_Normal::Shot() {
    if (!BattleController::IsPlaying()) return;
    if (!SpendShot({.spendStock = true, .shotEventFirst = false})) return;
    // SpendShot has already returned false if there was no current gun, so the pointer is not
    // tested again.
    const WEAPON kind = CurrentGun()->DATA().eWeapon;
    Fire(true, kind);
    vTargetOfBullet = ScatteredTarget();
    fAngelZ = GetRoatateZ(MuzzlePos(), vTargetOfBullet);
    LaunchBullet(POOL::bullet, kind, vTargetOfBullet, fAngelZ, true);
    ReportEmptyStock();
}

// ---- Gun_Shotgun ---------------------------------------------------------------

void Gun_Shotgun::Shot() {
    // Only a missing controller or these two states refuse the shot here; a pause is kept out
    // earlier, as Update returns before calling Shot unless the battle is playing.
    if (auto* c = BattleController::Instance.get();
        !c || c->eGameStatus == GAME_STATUS::victory || c->eGameStatus == GAME_STATUS::gameover)
        return;
    const GunData* gun = CurrentGun();
    if (!gun) return;
    // A default shotgun keeps its stock, but its magazine still runs down and reloads like the
    // others.
    if (!SpendShot({.spendStock = !gun->DATA().bIsDefaultGun, .shotEventFirst = true})) return;
    Fire(true, WEAPON::shotgun);
    vTargetOfBullet = ScatteredTarget();
    fAngelZ = GetRoatateZ(MuzzlePos(), vTargetOfBullet);
    LaunchBullet(POOL::bullet_of_shotgun, WEAPON::shotgun, vTargetOfBullet, fAngelZ, true);
}

// ---- Gun_Fire --------------------------------------------------------------------

void Gun_Fire::Shot() {
    if (!BattleController::IsPlaying()) return;
    if (!SpendShot({.spendStock = true, .shotEventFirst = false})) return;
    Fire(false, WEAPON::firegun);
    vTargetOfBullet = ScatteredTarget();
    LaunchBullet(POOL::bullet_fire, WEAPON::firegun, vTargetOfBullet, 0.f, false);
    ReportEmptyStock();
}

// ---- Gun_Electric ----------------------------------------------------------------

void Gun_Electric::Init() {
    eng::GameObject* copy = world().Instantiate(objElectricLine);
    objElectricLineCopy = copy;
    line_renderer = copy->GetComponent<ElectricLine>();
}

void Gun_Electric::OnDestroy() {
    // The bolt belongs to the gun; a scene change takes both anyway.
    if (eng::GameObject* copy = objElectricLineCopy.get()) world().Destroy(copy);
}

void Gun_Electric::Shot() {
    if (!BattleController::IsPlaying()) return;
    if (!SpendShot({.spendStock = true, .shotEventFirst = true})) return;
    Fire(true, WEAPON::stun_gun);
    const eng::Vector2 target = ScatteredTarget();
    const eng::Vector2 muzzle = MuzzlePos();
    vPosStart = {muzzle.x, muzzle.y, -40.f};
    vTargetOfBullet = {target.x, target.y, -40.f};
    if (line_renderer && objElectricLineCopy) line_renderer->Shot(vPosStart, vTargetOfBullet);
    // No projectile travels, so the hit is posted at the moment of the shot, at the same scattered
    // point where the bolt ends.
    TheEventManager::PostEvent_OnBulletCompleted(WEAPON::stun_gun, target, fRangeOfGBullet, iDamageOfGun);
    ReportEmptyStock();
}

// ---- Gun_Bazoka ----------------------------------------------------------------------

void Gun_Bazoka::Init() {
    iTotalFar = Children(GROUP_PATH_FAR);
    iTotalNear = Children(GROUP_PATH_NEAR);
    iTotalCloser = Children(GROUP_PATH_CLOSER);
}

void Gun_Bazoka::Shot() {
    // The checks and the spending wait for Deshot, so a battle that stops playing during the delay
    // costs no ammunition. Hiding the hand cancels the pending call too.
    Invoke([this] { Deshot(); }, kDelay);
}

void Gun_Bazoka::UpdateRoad(eng::Vector2 target) {
    LIST_PATH.clear();
    // A target at x 6 takes the far group, 3 the near one and 0 the closer one; exactly 5.7 or 0.5
    // counts as near.
    const eng::Transform* group = target.x > kFarX      ? GROUP_PATH_FAR
                                  : target.x < kCloserX ? GROUP_PATH_CLOSER
                                                        : GROUP_PATH_NEAR;
    if (group) {
        const eng::GameObject& g = group->gameObject();
        for (size_t i = 0; i < g.childCount(); ++i) LIST_PATH.push_back(g.child(i)->transform().position().xy());
    }
    // Four markers thus give three fixed points and then the target. A missing or childless group
    // leaves the path empty.
    if (!LIST_PATH.empty()) LIST_PATH.back() = target;
}

void Gun_Bazoka::Deshot() {
    if (!BattleController::IsPlaying()) return;
    if (!SpendShot({.spendStock = true, .shotEventFirst = true})) return;
    Fire(true, WEAPON::bazoka);
    // The rocket heads for the touched point itself, without the scatter of the other kinds.
    UpdateRoad(vInputPos);
    if ((objBullet = TheObjectPoolingManager::Take(POOL::bullet_of_bazoka))) {
        if (auto* rocket = objBullet->GetComponent<BulletBazoka>())
            rocket->Setup(LIST_PATH, fRangeOfGBullet, iDamageOfGun);
        // The rocket appears on the first path point, not at the muzzle; the muzzle serves only
        // when the path is empty.
        const eng::Vector2 first = LIST_PATH.empty() ? MuzzlePos() : LIST_PATH.front();
        objBullet->transform().SetPosition({first.x, first.y, 0.f});
        objBullet->transform().SetRotation(m_tranform->rotation());
        objBullet->SetActive(true);
    }
    ReportEmptyStock();
}

}  // namespace barricade
