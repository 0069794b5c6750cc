/*
 * Offers gems for a rewarded video and shows when the next one may be watched. The wait comes from
 * IAds, and Update compares it in whole seconds with the value last drawn, so the label is rebuilt
 * only when it would change. A press is either refused while the wait runs or passed on to the ad
 * service. The gem amount read in Start serves only the label.
 */
#include "screens/free_gem.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "data/catalog_records.h"
#include "data/the_data_manager.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui.h"
#include "screens/refusal_shake.h"
#include "screens/tutorial_gate.h"
#include "screens/ui_helpers.h"

namespace barricade {

namespace {
// Rounds up so that a wait still running never reads as zero: 0.2 gives 1, and 61.3 gives 62,
// drawn as "1:02". Without an ad service the wait is 0.
int WaitSeconds() {
    const float wait = IAds::Instance ? IAds::Instance->FreeGemWait() : 0.f;
    return wait > 0.f ? static_cast<int>(std::ceil(wait)) : 0;
}
}  // namespace

void FreeGem::Start() {
    if (!buThis) buThis = gameObject().GetComponent<eng::ui::Button>();
    if (buThis) buThis->AddListener([this] { SetButton(); });
    if (TheDataManager::Instance)
        if (RewardData* r = TheDataManager::Instance->GetReward(TheEnumManager::REWARD::ads_free_gem))
            iValue_ = r->iValue;
    shownWait_ = -1;
    ShowValue();
}

void FreeGem::OnEnable() {
    if (!IAds::Instance) gameObject().SetActive(false);
}

void FreeGem::Update() {
    if (WaitSeconds() != shownWait_) ShowValue();
}

void FreeGem::ShowValue() {
    const int wait = WaitSeconds();
    shownWait_ = wait;
    screens::SetFaceColor(buThis, wait > 0 ? screens::kGray : eng::Color::white());
    if (!txtValue) return;
    if (wait > 0) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%d:%02d", wait / 60, wait % 60);
        txtValue->text = buf;
    } else {
        txtValue->text = screens::WithNumber("+", iValue_);
    }
}

void FreeGem::SetButton() {
    if (TutorialGate::Refuses()) return;
    IAds* ads = IAds::Instance;
    if (!ads) return;
    // Tests the exact wait, not the drawn one. Because WaitSeconds rounds up, the button is
    // refused in just the cases where ShowValue paints it grey.
    if (ads->FreeGemWait() > 0.f) {
        screens::Refuse(buThis);
        return;
    }
    screens::Play(SOUND::ui_click_next);
    // Flips the flag on each accepted press, so successive requests pass alternating values to
    // showRewardMediation.
    ads->reward_ad_rotate(!ads->reward_ad_rotate());
    ads->showRewardMediation(ads->reward_ad_rotate(), REWARED_VIDEO::free_gem);
}

}  // namespace barricade
