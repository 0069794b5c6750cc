/*
 * Keeps the detail panel in step with one chosen support row and sells single units of it. Init
 * picks the first row, ShowTrack stores the row as current and binds both buttons, and Buy then
 * works on whatever row is stored. StateOfButtons compares the count with the cap and runs last in
 * both ShowTrack and Buy, since it may replace the count text they have just written.
 */
#include "screens/main_panel_support.h"

#include <string>

#include "data/support_data.h"
#include "data/the_data_manager.h"
#include "engine/core/game_object.h"
#include "engine/render/atlas.h"
#include "engine/ui/ui.h"
#include "screens/refusal_shake.h"
#include "screens/track_support.h"
#include "screens/tutorial_gate.h"
#include "screens/ui_helpers.h"

namespace barricade {

namespace {
void Text(eng::ui::Text* t, const std::string& s) {
    if (t) t->text = s;
}
/// The count as the detail shows it while one more can be bought: "3+1".
std::string WithOneMore(int n) { return std::to_string(n) + "+1"; }
}  // namespace

void MainPanelSupport::Init() {
    if (!LIST_TRACK.empty()) ShowTrack(LIST_TRACK.front());
}

// A null row is accepted: it grays the rows, clears the current row and leaves the detail texts as
// they were, after which Buy returns without doing anything.
void MainPanelSupport::ShowTrack(TrackSupport* _track) {
    for (TrackSupport* t : LIST_TRACK)
        screens::SetFaceColor(t->buThis, t == _track ? eng::Color::white() : screens::kGray);
    CURRENT_TRACK = _track;
    if (buUpgrade) {
        // ShowTrack runs again for every row chosen, so the old listener has to go first;
        // otherwise one press would buy once for each row shown so far.
        buUpgrade->RemoveAllListeners();
        buUpgrade->AddListener([this] { Upgrade(); });
    }
    if (buBuy) {
        buBuy->RemoveAllListeners();
        buBuy->AddListener([this] { Buy(); });
    }
    if (!_track || !_track->SUPPORT_DATA) return;
    const SupportData& support = *_track->SUPPORT_DATA;
    Text(txtName, support.strName);
    Text(txtValue, WithOneMore(support.DATA().iCurrentValue));
    Text(txtContent, support.strContent);
    Text(txtPriceToBuy, std::to_string(support.iPrice));
    if (imaMainIcon) imaMainIcon->SetSprite(eng::SpriteAtlas::Get(support.sprIcon));
    StateOfButtons(_track);
}

void MainPanelSupport::StateOfButtons(TrackSupport* _track) {
    if (!_track || !_track->SUPPORT_DATA) return;
    const SupportData& support = *_track->SUPPORT_DATA;
    const bool room = support.DATA().iCurrentValue < support.iMaxValue;
    screens::SetButtonLabel(buBuy, room ? "BUY" : "MAX");
    screens::SetFaceColor(buBuy, room ? eng::Color::white() : screens::kGray);
    screens::ShowPrice(txtPriceToBuy, room);
    // At the cap nothing more can be bought, so the "+1" form is overwritten: with a cap of 5 and
    // 5 held, "5+1" becomes "5".
    if (!room) Text(txtValue, std::to_string(support.DATA().iCurrentValue));
}

void MainPanelSupport::Upgrade() {
    if (TutorialGate::Refuses()) return;
    screens::Play(SOUND::ui_click_next);
}

void MainPanelSupport::Buy() {
    if (TutorialGate::Refuses()) return;
    TheDataManager* dm = TheDataManager::Instance;
    if (!dm || !CURRENT_TRACK || !CURRENT_TRACK->SUPPORT_DATA) return;
    SupportData& support = *CURRENT_TRACK->SUPPORT_DATA;
    const TheEnumManager::SUPPORT kind = support.DATA()._support;
    if (support.DATA().iCurrentValue >= support.iMaxValue) {
        screens::Refuse(buBuy);
        return;
    }
    Wallet wallet = screens::PlayerWallet(*dm);
    // Tested ahead of the purchase so that a lack of gems gets its own answer; a purchase that
    // fails for another reason ends in the shake below.
    if (wallet.Gems() < support.iPrice) {
        screens::ShowNoGem();
        StateOfButtons(CURRENT_TRACK);
        return;
    }
    if (!wallet.BuySupport(kind, support.iPrice)) {
        screens::Refuse(buBuy);
        return;
    }
    Text(txtValue, WithOneMore(support.DATA().iCurrentValue));
    CURRENT_TRACK->ShowInfo();
    screens::Play(SOUND::ui_purchase);
    // Has to follow the text written above, because the unit just bought may have been the last
    // one allowed.
    StateOfButtons(CURRENT_TRACK);
}

}  // namespace barricade
