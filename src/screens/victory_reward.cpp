/*
 * Shows a reward record and pays it when the receive button is pressed. SetReward keeps the record
 * and the defence share in static members and clears the doubling flag; GetX2Gem may raise that
 * flag afterwards, and SetButton pays from the same three values. GetX2Gem therefore has to follow
 * SetReward. The static state is set even without a popup instance, which is needed only for the
 * widgets.
 */
#include "screens/victory_reward.h"

#include <string>

#include "data/catalog_records.h"
#include "data/the_data_manager.h"
#include "data/wallet.h"
#include "engine/core/game_object.h"
#include "engine/core/single_instance.h"
#include "engine/render/atlas.h"
#include "engine/ui/ui.h"
#include "events/the_event_manager.h"
#include "screens/the_ui_manager.h"
#include "screens/tutorial_gate.h"
#include "screens/ui_helpers.h"

namespace barricade {

namespace {
using E = TheEnumManager;

bool IsVictoryKind(E::REWARD r) {
    return r == E::REWARD::victory_gem_easy || r == E::REWARD::victory_gem_normal ||
           r == E::REWARD::victory_gem_nightmate;
}

std::string GemsText(int gems) {
    std::string s = screens::WithNumber("Get +", gems);
    s += " gems now! ";
    return s;
}
}  // namespace

bool VictoryReward::AdsControlExists() { return IAds::Instance != nullptr; }

void VictoryReward::Awake() { eng::ClaimInstance(Instance, this, false, eng::OnDuplicate::StayUnlisted); }

void VictoryReward::OnDestroy() {
    // A duplicate that was left unlisted must not clear the static reward state, which belongs to
    // the listed popup.
    if (Instance != this) return;
    eng::ReleaseInstance(Instance, this);
    // The record belongs to the data manager of this run.
    REWARD = nullptr;
    bX2Gem = false;
    fDefenceLeft = 1.f;
}

void VictoryReward::Start() {
    for (eng::ui::Button* bu : {buReceive, buX2Gem})
        if (bu) bu->AddListener([this, bu] { SetButton(bu); });
}

void VictoryReward::Update() {
    vEuler.z -= 0.2f;
    if (m_tranOfRay) m_tranOfRay->SetLocalEulerAngles(vEuler);
}

// Sent however the popup is closed, so listeners to the board event can refresh without a payment
// having been made.
void VictoryReward::OnDisable() { TheEventManager::PostEvent_OnUpdatedBoard(); }

void VictoryReward::SetReward(RewardData* _reward) {
    if (!_reward) return;
    TheEventManager::PostEvent_OnGetReward(_reward->eReward);
    bX2Gem = false;
    screens::Play(SOUND::ui_wood_board);
    REWARD = _reward;
    fDefenceLeft = RewardData::DefenceLeft();
    VictoryReward* self = Instance;
    if (self) screens::ShowFitted(self->imaIcon, eng::SpriteAtlas::Get(_reward->sprIcon), self->vIconBox);
    if (IsVictoryKind(_reward->eReward)) {
        if (AdsControlExists() && self) screens::SetActive(self->buX2Gem, true);
        // Written into the catalogue record itself, so the record's earlier text is replaced each
        // time a victory reward is shown.
        _reward->strContent = GemsText(_reward->GetVictoryGem(fDefenceLeft));
    } else if (self) {
        // The popup is shared by all kinds of reward, and a victory shown before may have left the
        // doubling button visible.
        screens::SetActive(self->buX2Gem, false);
    }
    if (self && self->txtContent) self->txtContent->text = _reward->strContent;
}

void VictoryReward::GetX2Gem() {
    const int gems = REWARD ? REWARD->GetVictoryGem(fDefenceLeft) : 0;
    // Changes only the text: for 20 gems it reads "Get +40 gems now! ". The payment learns of the
    // doubling through bX2Gem, which SetButton passes to GetReward.
    if (Instance && Instance->txtContent) Instance->txtContent->text = GemsText(2 * gems);
    bX2Gem = true;
}

void VictoryReward::ShowUnlock(RewardData* _reward) {
    if (TheUiManager::Instance) TheUiManager::Instance->ShowPopup(TheUiManager::POP_UP::reward);
    SetReward(_reward);
}

void VictoryReward::SetButton(eng::ui::Button* _bu) {
    if (TutorialGate::Refuses()) return;
    if (_bu == buReceive) {
        if (REWARD && TheDataManager::Instance) {
            Wallet wallet = screens::PlayerWallet(*TheDataManager::Instance);
            // The purchase sound depends on the result of GetReward, while the click and the
            // closing of the popup follow in either case.
            if (REWARD->GetReward(wallet, fDefenceLeft, bX2Gem)) screens::Play(SOUND::ui_purchase);
        }
        screens::Play(SOUND::ui_click_next);
        if (TheUiManager::Instance) TheUiManager::Instance->HidePopup(TheUiManager::POP_UP::reward);
    } else if (_bu == buX2Gem) {
        if (IAds* ads = IAds::Instance) ads->showRewardMediation(true, REWARED_VIDEO::x2Gem);
        // Hidden as soon as the video is asked for, so the button cannot request a second one for
        // the same showing.
        screens::SetActive(buX2Gem, false);
    }
}

}  // namespace barricade
