/*
 * Keeps the row of guns taken into battle and reports changes to it through the event manager. The
 * strip puts a gun in the first slot whose _gundata is null and posts the add event; a pressed
 * slot posts the remove event and clears itself. The slots hold plain pointers to the gun records.
 */
#include "screens/main_equiped_weapon.h"

#include <string>

#include "data/gun_data.h"
#include "engine/core/game_object.h"
#include "engine/render/atlas.h"
#include "engine/ui/ui.h"
#include "events/the_event_manager.h"
#include "screens/tutorial_gate.h"
#include "screens/ui_helpers.h"

namespace barricade {

using screens::ChildImage;
using screens::SetAlpha;

// ---- a slot ------------------------------------------------------------------------

void SubWeapon::Awake() {
    if (!_button) _button = gameObject().GetComponent<eng::ui::Button>();
}

eng::ui::Image* SubWeapon::Icon() const { return ChildImage(gameObject(), "Icon"); }
eng::ui::Image* SubWeapon::Close() const { return ChildImage(gameObject(), "Close"); }

void SubWeapon::Init(GunData* _gun) {
    _gundata = _gun;
    if (!_gun) return;
    if (eng::ui::Image* icon = Icon()) {
        SetAlpha(icon, 1.f);
        icon->SetSprite(eng::SpriteAtlas::Get(_gun->sprIcon));
    }
    SetAlpha(Close(), 1.f);
    if (txtAmmo) txtAmmo->text = std::to_string(_gun->DATA().iCurrentAmmo);
    // The default gun stays in its slot, so the close mark goes and the ammunition count set just
    // above is wiped.
    if (_gun->DATA().bIsDefaultGun) {
        SetAlpha(Close(), 0.f);
        if (txtAmmo) txtAmmo->text.clear();
    }
    if (_button) {
        _button->RemoveAllListeners();
        _button->AddListener([this] { Remove(); });
    }
}

void SubWeapon::Remove() {
    if (TutorialGate::Refuses()) return;
    // An emptied slot keeps its listener, so a press on it arrives here and ends without a sound.
    if (!_gundata || _gundata->DATA().bIsDefaultGun) return;
    GunData* gun = _gundata;
    // Goes out before the slot is cleared, so SlotOf still finds the gun during the event.
    TheEventManager::Weapon_OnRemoveFromEquipedWeaponList(gun);
    _gundata = nullptr;
    SetAlpha(Icon(), 0.f);
    SetAlpha(Close(), 0.f);
    if (txtAmmo) txtAmmo->text.clear();
    screens::Play(SOUND::ui_cannot);
}

// ---- the strip ---------------------------------------------------------------------

SubWeapon* MainEquipedWeapon::SlotOf(const GunData* _gun) const {
    for (SubWeapon* s : LIST_BUTTON_WEAPON_EQUITPED)
        if (s && _gun && s->_gundata == _gun) return s;
    return nullptr;
}

void MainEquipedWeapon::AddEquipedWeapon(GunData* _gun) {
    if (!_gun || SlotOf(_gun)) return;
    screens::Play(SOUND::ui_equiped);
    for (SubWeapon* s : LIST_BUTTON_WEAPON_EQUITPED) {
        if (!s || s->_gundata) continue;
        s->Init(_gun);
        // Posted after Init, so listeners already see the gun in its slot.
        TheEventManager::Weapon_OnAddToEquipedWeaponList(_gun);
        return;
    }
}

}  // namespace barricade
