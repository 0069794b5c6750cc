/*
 * Offers four video gifts in sequence, steered by the static iIndex, which outlives the popup.
 * Layout lights the gift it names and ButtonWatchAds accepts no other. A press only requests the
 * video and closes the popup; the index moves on separately, when GiftEarned is called, and the
 * next OnEnable shows the new state.
 */
#include "screens/video_reward.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui.h"
#include "screens/the_ui_manager.h"
#include "screens/ui_helpers.h"

namespace barricade {

namespace {
// The glow behind a gift: the first image among the button's children.
eng::ui::Image* Highlight(eng::ui::Button* bu) {
    // The count is tested first because child(0) needs at least one child.
    if (!bu || bu->gameObject().childCount() == 0) return nullptr;
    return bu->gameObject().child(0)->GetComponent<eng::ui::Image>();
}
}  // namespace

eng::ui::Button* VideoReward::Gift(int k) const {
    switch (k) {
        case 1:
            return buWacthAds1;
        case 2:
            return buWacthAds2;
        case 3:
            return buWacthAds3;
        case 4:
            return buWacthAds4;
        default:
            return nullptr;
    }
}

void VideoReward::Start() {
    for (eng::ui::Button* bu : {buClose, buWacthAds1, buWacthAds2, buWacthAds3, buWacthAds4})
        if (bu) bu->AddListener([this, bu] { SetButton(bu); });
}

void VideoReward::OnEnable() { Layout(); }

void VideoReward::Layout() {
    // Once iIndex has reached 5, or while there is no advertising controller, no gift is lit.
    const bool offered = IAds::Instance && iIndex >= 1 && iIndex <= 4;
    for (int k = 1; k <= 4; ++k) {
        const bool lit = offered && k == iIndex;
        screens::SetFaceColor(Gift(k), lit ? eng::Color::white() : screens::kGray);
        screens::SetColor(Highlight(Gift(k)), lit ? eng::Color::white() : eng::Color{1.f, 1.f, 1.f, 0.f});
    }
}

void VideoReward::SetButton(eng::ui::Button* _bu) {
    screens::Play(SOUND::ui_click_next);
    if (_bu == buClose) {
        if (TheUiManager::Instance) TheUiManager::Instance->HidePopup(TheUiManager::POP_UP::video_reward);
        return;
    }
    for (int k = 1; k <= 4; ++k)
        if (_bu == Gift(k)) ButtonWatchAds(k);
}

void VideoReward::ButtonWatchAds(int k) {
    if (k != iIndex || k < 1 || k > 4) return;
    IAds* ads = IAds::Instance;
    if (!ads) return;
    // Gift 3 becomes gift_1 + 2 = gift_3, which needs the four gift values to stay consecutive.
    const auto kind = static_cast<REWARED_VIDEO>(static_cast<int>(REWARED_VIDEO::gift_1) + k - 1);
    // Flipped before each request, so successive requests alternate between the two video
    // services.
    ads->reward_ad_rotate(!ads->reward_ad_rotate());
    ads->showRewardMediation(ads->reward_ad_rotate(), kind);
    if (TheUiManager::Instance) TheUiManager::Instance->HidePopup(TheUiManager::POP_UP::video_reward);
}

void VideoReward::GiftEarned(int gift) {
    // A report for another gift changes nothing: with iIndex at 2, a repeated report for gift 1 is
    // ignored.
    if (gift == iIndex) ++iIndex;
}

}  // namespace barricade
