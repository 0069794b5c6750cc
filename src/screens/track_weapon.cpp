/*
 * Draws one gun row and turns its buttons into selection, equip requests and purchases. Init is
 * the one place that paints the row, and UnlockNow and both event handlers end in it, so a changed
 * state is followed by a full repaint. The equip button does not touch the equipped flag: it
 * passes the gun to the equipped-weapon bar, and the flag and the manager's list are changed here
 * in the event handlers.
 */
#include "screens/track_weapon.h"

#include <algorithm>

#include "data/gun_data.h"
#include "data/the_data_manager.h"
#include "data/the_weapon_manager.h"
#include "engine/core/game_object.h"
#include "engine/render/atlas.h"
#include "engine/ui/ui.h"
#include "events/the_event_manager.h"
#include "screens/main_code_weapon.h"
#include "screens/main_equiped_weapon.h"
#include "screens/main_panel_weapon.h"
#include "screens/note.h"
#include "screens/the_ui_manager.h"
#include "screens/tutorial_gate.h"
#include "screens/ui_helpers.h"

namespace barricade {

namespace {
MainPanelWeapon* Panel() { return MainCode_Weapon::Instance ? MainCode_Weapon::Instance->m_MainPanelWeapon : nullptr; }
}  // namespace

void TrackWeapon::Awake() {
    // Each listener captures its own button by value, which lets SetButton tell by pointer which
    // one was pressed.
    for (eng::ui::Button* bu : {buThis, buEquip})
        if (bu) bu->AddListener([this, bu] { SetButton(bu); });
}

void TrackWeapon::OnEnable() {
    // Paired with OnDisable, so a disabled row is not called; both lists of events have to stay in
    // step.
    TheEventManager::OnAddToEquipedWeaponList.Subscribe<&TrackWeapon::HandleAddToEquipedWeaponList>(this);
    TheEventManager::OnRemoveFromEquipedWeaponList.Subscribe<&TrackWeapon::HandleRemoveFromListEquipedList>(this);
}

void TrackWeapon::OnDisable() {
    TheEventManager::OnAddToEquipedWeaponList.Unsubscribe<&TrackWeapon::HandleAddToEquipedWeaponList>(this);
    TheEventManager::OnRemoveFromEquipedWeaponList.Unsubscribe<&TrackWeapon::HandleRemoveFromListEquipedList>(this);
}

void TrackWeapon::Init(GunData* _gun) {
    GUN_DATA = _gun;
    if (!_gun) return;
    // Has to run before bUNLOCKED is read below, so that a gun the level has just unlocked is
    // drawn unlocked in this same pass.
    _gun->CheckUnlockWithLevel();
    if (txtName) txtName->text = _gun->strNAME;
    // The plain face comes first and the last line of Init replaces it for an equipped gun.
    // Without this reset a gun taken out of its slot would keep the equipped face.
    if (buEquip && buEquip->targetGraphic) buEquip->targetGraphic->SetSprite(sprButtonGray);
    if (_gun->bUNLOCKED()) {
        if (imaLock) imaLock->color = {1.f, 1.f, 1.f, 0.f};
        if (imaIcon) imaIcon->SetSprite(eng::SpriteAtlas::Get(_gun->sprIcon));
        screens::SetActive(buEquip, true);
    } else {
        if (imaLock) imaLock->color = eng::Color::white();
        if (imaIcon) imaIcon->SetSprite(eng::SpriteAtlas::Get(_gun->sprIcon_gray));
        screens::SetActive(buEquip, false);
    }
    if (_gun->DATA().bEquiped && buEquip && buEquip->targetGraphic) buEquip->targetGraphic->SetSprite(sprButtonEquiped);
}

void TrackWeapon::SetButton(eng::ui::Button* _bu) {
    if (TutorialGate::Refuses()) return;
    MainPanelWeapon* panel = Panel();
    if (_bu == buThis) {
        screens::Play(SOUND::ui_wood_board);
        if (panel) panel->ShowTrack(this);
    } else if (_bu == buEquip) {
        if (panel) panel->ShowTrack(this);
        screens::Play(SOUND::ui_cannot);
        if (GUN_DATA && !GUN_DATA->DATA().bEquiped && MainCode_Weapon::Instance &&
            MainCode_Weapon::Instance->m_mainEquitpedWeapon)
            MainCode_Weapon::Instance->m_mainEquitpedWeapon->AddEquipedWeapon(GUN_DATA);
    }
}

void TrackWeapon::UnlockNow() {
    TheDataManager* dm = TheDataManager::Instance;
    if (!dm || !GUN_DATA) return;
    // An owned gun hides the button; were it pressed, there would be nothing to buy.
    const bool owned = GUN_DATA->bUNLOCKED();
    // Unlock's false result leads to the no-gem note; an owned gun skips both branches and is only
    // redrawn.
    if (!owned && screens::PlayerWallet(*dm).Unlock(*GUN_DATA, GUN_DATA->iPriceToUnlock)) {
        screens::Play(SOUND::ui_purchase);
    } else if (!owned) {
        screens::ShowNoGem();
    }
    Init(GUN_DATA);
    if (MainPanelWeapon* panel = Panel()) panel->ShowTrack(this);
}

void TrackWeapon::HandleAddToEquipedWeaponList(GunData* _gun) {
    // Every enabled row hears the event, so a row drops the guns that are not its own. The null
    // test keeps an empty row from matching an empty event.
    if (!_gun || _gun != GUN_DATA) return;
    _gun->DATA().bEquiped = true;
    if (TheWeaponManager* wm = TheWeaponManager::Instance) {
        auto& list = wm->LIST_EQUIPED_WEAPON;
        // The search keeps a gun from entering the list twice when the event comes for one already
        // listed.
        if (std::find(list.begin(), list.end(), _gun) == list.end()) list.push_back(_gun);
    }
    Init(_gun);
}

void TrackWeapon::HandleRemoveFromListEquipedList(GunData* _gun) {
    if (!_gun || _gun != GUN_DATA) return;
    if (TheWeaponManager* wm = TheWeaponManager::Instance) std::erase(wm->LIST_EQUIPED_WEAPON, _gun);
    // The flag has to be cleared before Init, which reads it to choose the button's face.
    _gun->DATA().bEquiped = false;
    Init(_gun);
}

}  // namespace barricade
