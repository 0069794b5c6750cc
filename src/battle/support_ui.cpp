/*
 * Works out each button's look from two sources: the stock in the player data and the units the
 * support manager has reserved. Use passes the choice on without touching the stock; Spend takes
 * one unit through the Wallet and then redraws. Init comes first, since it finds the data and the
 * label the other methods work with.
 */
#include "battle/support_ui.h"

#include <string>

#include "battle/battle_controller.h"
#include "battle/the_support_manager.h"
#include "data/support_data.h"
#include "data/the_data_manager.h"
#include "data/the_weapon_manager.h"
#include "data/wallet.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui.h"
#include "events/the_event_manager.h"

namespace barricade {

namespace {
constexpr eng::Color kGray{0.45f, 0.45f, 0.45f, 1.f};
}

void SupportUI::Init() {
    for (Unit& u : LIST_UI_SUPPORT) u.Init();
}

SupportUI::Unit* SupportUI::GetSupportUI(TheEnumManager::SUPPORT support) {
    for (Unit& u : LIST_UI_SUPPORT)
        if (u.eSupport == support) return &u;
    return nullptr;
}

void SupportUI::Unit::Init() {
    // Without a weapon manager DATA is null, which Count reads as a stock of 0, so the button
    // turns gray and Use does nothing.
    DATA = TheWeaponManager::Instance ? TheWeaponManager::Instance->GetSupport(eSupport) : nullptr;
    if (buUse) txtValue = buUse->gameObject().GetComponentInChildren<eng::ui::Text>(true);
    SetStatusUI();
}

int SupportUI::Unit::Count() const { return DATA ? DATA->DATA().iCurrentValue : 0; }

// A stock of 3 with 1 reserved gives 2; without a support manager nothing counts as reserved.
int SupportUI::Unit::Available() const {
    const TheSupportManager* m = TheSupportManager::Instance;
    return Count() - (m ? m->Reserved(eSupport) : 0);
}

void SupportUI::Unit::SetStatusUI() {
    const int n = Available();
    if (txtValue) txtValue->text = std::to_string(n);
    const eng::Color c = n >= 1 ? eng::Color::white() : kGray;
    if (buUse) {
        // The button tints its picture every frame from its normal colour.
        buUse->normalColor = c;
        if (buUse->targetGraphic) buUse->targetGraphic->color = c;
    }
    if (imaIcon) imaIcon->color = c;
}

void SupportUI::Unit::Use() {
    if (!DATA || Available() <= 0) return;
    // Choose receives the kind of support; the fallback only switches the input mode.
    if (TheSupportManager::Instance)
        TheSupportManager::Instance->Choose(eSupport);
    else if (BattleController::Instance)
        BattleController::Instance->eInputType = BattleController::INPUT_TYPE::using_support;
}

void SupportUI::Unit::Spend() {
    TheDataManager* dm = TheDataManager::Instance;
    // No save here: a throw would stall the battle on the disk; leaving the battle saves.
    if (DATA && dm)
        Wallet(dm->THE_DATA_PLAYER(), {}, &TheEventManager::PostEvent_OnUpdatedBoard).SpendSupport(eSupport);
    SetStatusUI();
}

}  // namespace barricade
