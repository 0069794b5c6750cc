/*
 * Shows one defence with its name, icon, lock and equip button, and keeps that view in step with
 * the shared DefenseData. Init binds the data and redraws. Equipping runs from SetButton to the
 * equipped list, while add and remove events come back to the enabled tracks, where each acts only
 * on its own data. UnlockNow buys the defence through the player's wallet and then redraws.
 */
#include "screens/track_defense.h"

#include "data/defense_data.h"
#include "data/the_data_manager.h"
#include "engine/core/game_object.h"
#include "engine/render/atlas.h"
#include "engine/ui/ui.h"
#include "events/the_event_manager.h"
#include "screens/main_code_weapon.h"
#include "screens/main_equiped_defense.h"
#include "screens/main_panel_defense.h"
#include "screens/tutorial_gate.h"
#include "screens/ui_helpers.h"

namespace barricade {

namespace {
MainPanelDefense* Panel() {
    return MainCode_Weapon::Instance ? MainCode_Weapon::Instance->m_MainPanelDefense : nullptr;
}
void Face(eng::ui::Button* bu, const eng::Sprite* sprite) {
    if (bu && bu->targetGraphic) bu->targetGraphic->SetSprite(sprite);
}
}  // namespace

void TrackDefense::Awake() {
    for (eng::ui::Button* bu : {buThis, buEquip})
        if (bu) bu->AddListener([this, bu] { SetButton(bu); });
}

void TrackDefense::OnEnable() {
    // Subscribed only while enabled, so a track that was off shows changes made meanwhile only
    // when Init runs again.
    TheEventManager::OnAddToEquipedDefenseList.Subscribe<&TrackDefense::HandleAddToEquipedDefense>(this);
    TheEventManager::OnRemoveToEquipedDefenseList.Subscribe<&TrackDefense::HandleRemoveToEquipedDefense>(this);
}

void TrackDefense::OnDisable() {
    TheEventManager::OnAddToEquipedDefenseList.Unsubscribe<&TrackDefense::HandleAddToEquipedDefense>(this);
    TheEventManager::OnRemoveToEquipedDefenseList.Unsubscribe<&TrackDefense::HandleRemoveToEquipedDefense>(this);
}

void TrackDefense::Init(DefenseData* _defense) {
    if (!_defense) return;
    DEFENSE_DATA = _defense;
    // Called before bUNLOCKED() is read, so that a change it makes shows in this same redraw.
    _defense->CheckUnlockWithLevel();
    if (txtName) txtName->text = _defense->strName;
    if (imaIcon) imaIcon->SetSprite(eng::SpriteAtlas::Get(_defense->sprIcon));
    const bool open = _defense->bUNLOCKED();
    if (imaLock) imaLock->SetActive(!open);
    screens::SetActive(buEquip, open);
    Face(buEquip, open && _defense->DATA().bEquiped ? sprButtonEquiped : sprButtonGray);
}

void TrackDefense::SetButton(eng::ui::Button* _bu) {
    // A refused press stops here, before any sound or change.
    if (TutorialGate::Refuses()) return;
    MainPanelDefense* panel = Panel();
    if (_bu == buThis) {
        screens::Play(SOUND::ui_wood_board);
        if (panel) panel->ShowTrack(this);
    } else if (_bu == buEquip && DEFENSE_DATA) {
        if (panel) panel->ShowTrack(this);
        screens::Play(SOUND::ui_equiped);
        // An equipped defence is still shown in the panel, but is not added a second time.
        if (DEFENSE_DATA->DATA().bEquiped) return;
        DEFENSE_DATA->DATA().bEquiped = true;
        Face(buEquip, sprButtonEquiped);
        if (MainCode_Weapon::Instance && MainCode_Weapon::Instance->m_mainEquitpedDefense)
            MainCode_Weapon::Instance->m_mainEquitpedDefense->AddEquipedDefense(DEFENSE_DATA);
    }
}

void TrackDefense::UnlockNow() {
    TheDataManager* dm = TheDataManager::Instance;
    if (!dm || !DEFENSE_DATA) return;
    // An owned defence hides the button; were it pressed, there would be nothing to buy.
    if (!DEFENSE_DATA->bUNLOCKED()) {
        // The wallet writes the flag and the gems in one save and announces the unlock.
        if (screens::PlayerWallet(*dm).Unlock(*DEFENSE_DATA, DEFENSE_DATA->iPriteToUnlock)) {
            if (MainPanelDefense* panel = Panel()) panel->ShowTrack(this);
            screens::Play(SOUND::ui_purchase);
        } else {
            screens::ShowNoGem();
        }
    }
    // Runs whether the purchase succeeded, failed or was not needed, so the lock and the button
    // match the data.
    Init(DEFENSE_DATA);
}

void TrackDefense::HandleAddToEquipedDefense(DefenseData* _defense) {
    // The event reaches each subscribed track; comparing pointers picks the one bound to this very
    // object, and a null is ignored.
    if (!_defense || _defense != DEFENSE_DATA) return;
    _defense->DATA().bEquiped = true;
    Init(_defense);
}

void TrackDefense::HandleRemoveToEquipedDefense(DefenseData* _defense) {
    if (!_defense || _defense != DEFENSE_DATA) return;
    _defense->DATA().bEquiped = false;
    Init(_defense);
}

}  // namespace barricade
