/*
 * Fills one support row from its catalog record and passes presses on to the armory's support
 * panel. Awake looks the record up by eSupport, so that field has to be set before the component
 * wakes. ShowInfo reads the record kept there and can be called again whenever the count changes.
 */
#include "screens/track_support.h"

#include "data/support_data.h"
#include "data/the_weapon_manager.h"
#include "engine/core/game_object.h"
#include "engine/render/atlas.h"
#include "engine/ui/ui.h"
#include "screens/main_code_weapon.h"
#include "screens/main_panel_support.h"
#include "screens/tutorial_gate.h"
#include "screens/ui_helpers.h"

namespace barricade {

namespace {
MainPanelSupport* Panel() {
    return MainCode_Weapon::Instance ? MainCode_Weapon::Instance->m_MainPanelSupport : nullptr;
}
}  // namespace

void TrackSupport::Awake() {
    if (!buThis) buThis = gameObject().GetComponent<eng::ui::Button>();
    if (buThis) buThis->AddListener([this] { ButtonThis(); });
    // Without a weapon manager the row keeps no record, and its name, icon and count stay as they
    // were built.
    SUPPORT_DATA = TheWeaponManager::Instance ? TheWeaponManager::Instance->GetSupport(eSupport) : nullptr;
    if (SUPPORT_DATA) {
        if (txtName) txtName->text = SUPPORT_DATA->name;
        if (imaIcon) imaIcon->SetSprite(eng::SpriteAtlas::Get(SUPPORT_DATA->sprIcon));
    }
    ShowInfo();
    // The strongest support is the one the tab opens on.
    if (eSupport == TheEnumManager::SUPPORT::big_bomb)
        if (MainPanelSupport* panel = Panel()) panel->ShowTrack(this);
}

void TrackSupport::ShowInfo() {
    if (txtCurrentValue && SUPPORT_DATA)
        txtCurrentValue->text = screens::Fraction(SUPPORT_DATA->DATA().iCurrentValue, SUPPORT_DATA->iMaxValue);
}

void TrackSupport::ButtonThis() {
    // A press the tutorial refuses makes no sound and leaves the panel on its current row.
    if (TutorialGate::Refuses()) return;
    screens::Play(SOUND::ui_wood_board);
    if (MainPanelSupport* panel = Panel()) panel->ShowTrack(this);
}

}  // namespace barricade
