/*
 * Ties one panel button to a gun of the equipped list and keeps its label and size in step with
 * the battle through two events. Start looks up the gun and wires the press, which asks
 * WeaponSystems for the change. The button does not resize itself on a press; that happens when
 * OnChangedWeapon arrives. Since OnEnable subscribes before Start has set GUN_DATA, both handlers
 * accept a null gun.
 */
#include "battle/button_choose_weapon.h"

#include <string>

#include "battle/battle_sound.h"
#include "battle/hand_of_weapon.h"
#include "battle/weapon_systems.h"
#include "data/gun_data.h"
#include "data/the_weapon_manager.h"
#include "engine/core/game_object.h"
#include "engine/render/atlas.h"
#include "engine/ui/ui.h"
#include "events/the_event_manager.h"

namespace barricade {

void ButtonChooseWeapon::Awake() {
    m_tranform = &transform();
    if (!buChoose) buChoose = gameObject().GetComponent<eng::ui::Button>();
}

void ButtonChooseWeapon::OnEnable() {
    TheEventManager::OnWeaponShot.Subscribe<&ButtonChooseWeapon::HandleWeaponShot>(this);
    TheEventManager::OnChangedWeapon.Subscribe<&ButtonChooseWeapon::HandleChangedWeapon>(this);
}

void ButtonChooseWeapon::OnDisable() {
    TheEventManager::OnWeaponShot.Unsubscribe<&ButtonChooseWeapon::HandleWeaponShot>(this);
    TheEventManager::OnChangedWeapon.Unsubscribe<&ButtonChooseWeapon::HandleChangedWeapon>(this);
}

void ButtonChooseWeapon::Start() {
    const TheWeaponManager* wm = TheWeaponManager::Instance;
    // Without a manager the count is 0, so the range check below returns before wm is used.
    const int count = wm ? static_cast<int>(wm->LIST_EQUIPED_WEAPON.size()) : 0;
    if (iIndexOfWeapon < 0 || iIndexOfWeapon >= count) {
        gameObject().SetActive(false);
        return;
    }
    GUN_DATA = wm->LIST_EQUIPED_WEAPON[static_cast<size_t>(iIndexOfWeapon)];
    if (buChoose) buChoose->AddListener([this] { Choose(); });
    eng::GameObject& self = gameObject();
    if (self.childCount() > 0) imaIcon = self.child(0)->GetComponent<eng::ui::Image>();
    if (self.childCount() > 1) txtAmmo = self.child(1)->GetComponent<eng::ui::Text>();
    SetLabel();
    if (imaIcon && GUN_DATA) imaIcon->sprite = eng::SpriteAtlas::Get(GUN_DATA->sprIcon);
    // The starting gun goes through the same Choose as a press, click sound included, after a
    // delay of 0.2 s.
    if (iIndexOfWeapon == 0) Invoke([this] { Choose(); }, kChooseDelay);
}

void ButtonChooseWeapon::SetLabel() {
    if (!txtAmmo || !GUN_DATA) return;
    const WeData& d = GUN_DATA->DATA();
    txtAmmo->text = d.bIsDefaultGun ? std::string() : std::to_string(d.iCurrentAmmo);
}

void ButtonChooseWeapon::Choose() {
    BattleSound::PlaySound(BattleSound::SOUND::ui_click_next);
    if (WeaponSystems* w = HandOfWeapon::Weapons(); w && GUN_DATA) w->ChooseWeapon(GUN_DATA->DATA().eWeapon);
}

void ButtonChooseWeapon::HandleWeaponShot(GunData* gun) {
    if (gun && GUN_DATA && gun->DATA().eWeapon == GUN_DATA->DATA().eWeapon) SetLabel();
}

void ButtonChooseWeapon::HandleChangedWeapon(GunData* gun) {
    // Guns are matched by weapon kind, not by pointer. A null gun on either side counts as not
    // chosen and gives the smaller scale.
    const bool chosen = gun && GUN_DATA && gun->DATA().eWeapon == GUN_DATA->DATA().eWeapon;
    const float s = chosen ? 1.f : kUnselectedScale;
    m_tranform->SetLocalScale({s, s, 1.f});
}

}  // namespace barricade
