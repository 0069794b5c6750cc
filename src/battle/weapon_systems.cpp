/*
 * Builds the hands in Init and switches between them in ChooseWeapon, which walks the list Init
 * filled and so must come after it. The chosen hand gets copies of the gun's values, so the hand
 * can fire without going back to GunData.
 */
#include "battle/weapon_systems.h"

#include "battle/hand_of_weapon.h"
#include "data/gun_data.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/atlas.h"
#include "events/the_event_manager.h"

namespace barricade {

void WeaponSystems::Init(const std::vector<GunData*>& guns) {
    for (GunData* gun : guns) {
        if (!gun) continue;
        Weapon w;
        w.GUN_DATA = gun;
        w.objHandWeapon = world_.Instantiate(gun->objPrefabHand);
        w.objHandWeapon->SetActive(false);
        if (Soldier::Instance) Soldier::Instance->SetPosForHandGun(w.objHandWeapon);
        LIST_WEAPON.push_back(w);
    }
}

void WeaponSystems::ChooseWeapon(TheEnumManager::WEAPON kind) {
    for (Weapon& w : LIST_WEAPON) {
        if (w.GUN_DATA->DATA().eWeapon != kind) {
            w.objHandWeapon->SetActive(false);
            continue;
        }
        w.objHandWeapon->SetActive(true);
        CURRENT_WEAPON = w.objHandWeapon->GetComponent<HandOfWeapon>();
        CURRENT_GUN_DATA = w.GUN_DATA;
        // Announced before the values below are copied, so a listener should read them from the
        // gun data, not from the hand.
        TheEventManager::Weapon_OnChangedWeapon(w.GUN_DATA);
        if (!CURRENT_WEAPON) continue;
        const GunData& g = *w.GUN_DATA;
        CURRENT_WEAPON->fTimeloadOfBullet = g.fTimeloadOrBullet;
        // Damage is taken for the gun's level at this moment; a later level change reaches the
        // hand at the next ChooseWeapon.
        CURRENT_WEAPON->iDamageOfGun = g.GetDamage(g.DATA().eLevel);
        CURRENT_WEAPON->fRangeOfGBullet = g.fRangeOfBullet;
        CURRENT_WEAPON->sprBullet = eng::SpriteAtlas::Get(g.sprBullet);
        CURRENT_WEAPON->vScaleOfBullet = {g.vScaleOfBullet.x, g.vScaleOfBullet.y, 0.f};
    }
}

eng::GameObject* WeaponSystems::CurrentHand() const { return CURRENT_WEAPON ? &CURRENT_WEAPON->gameObject() : nullptr; }

}  // namespace barricade
