/*
 * Connects the game to two rewarded-video services, an app-open advertisement and the sharing
 * services. Start initializes the first video service, and its success starts the second.
 * showRewardMediation notes what the video is for and picks a service; the listeners then turn
 * that service's callbacks into a pause, a grant or a resume. An earned video runs CallBackEvent,
 * which by default starts the coroutine that opens the reward popup and hands it the record.
 * Rewarded and app-open advertisements share one pause state.
 */
#include "services/ads_control.h"

#include <string>

#include "data/catalog_records.h"
#include "data/the_data_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/single_instance.h"
#include "engine/core/world.h"
#include "engine/diag/log.h"
#include "engine/resources/platform_info.h"
#include "events/the_event_manager.h"
#include "services/award_given.h"
#include "services/share_sheet.h"
#include "services/store_links.h"

namespace barricade {

namespace {
using REWARD = TheEnumManager::REWARD;

void LogInitFailure(const IRewardedVideoService::InitError& e) { eng::Debug::Log(e.name + " - " + e.message); }
}  // namespace

// ---- set-up ---------------------------------------------------------------------------------

void AdsControl::Awake() {
    // A controller that a later scene brings removes itself; the first keeps its state.
    if (!eng::ClaimInstance(Instance, this, true)) return;
    // The interface slots are claimed only after the controller has won its own slot, so a
    // duplicate never gets as far as offering itself as IAds or ILinks.
    eng::ClaimInstance(IAds::Instance, this, true);
    eng::ClaimInstance(ILinks::Instance, this, true);
    // What the editor would bind: an earned video grants what it was for.
    if (CallBackEvent.empty()) CallBackEvent.push_back([this] { StartCoroutine(IeVideoAdsSeccefull(eRewaredVideo)); });
}

void AdsControl::OnDestroy() {
    eng::ReleaseInstance(ILinks::Instance, this);
    eng::ReleaseInstance(IAds::Instance, this);
    eng::ReleaseInstance(Instance, this);
}

void AdsControl::Start() {
    // A duplicate that lost the claim in Awake must not initialize the services a second time.
    if (Instance != this) return;
    eng::Debug::Log("### Testing Index : " + std::to_string(testModeIndex));
    if (m_firstService)
        m_firstService->Initialize(strGameId, TestMode, &first_,
                                   [this](const IRewardedVideoService::InitError* e) { HandleFirstInitialized(e); });
}

void AdsControl::HandleFirstInitialized(const IRewardedVideoService::InitError* error) {
    // A null error means success. After a failure nothing is loaded and the second service is not
    // started from here.
    if (error) {
        LogInitFailure(*error);
        return;
    }
    // The sign is tested before the cast, since -1 would become a huge size_t. An index outside
    // the list leaves the ad unit as it was, and an empty unit makes the load and show requests
    // for the first service do nothing.
    if (testModeIndex >= 0 && static_cast<size_t>(testModeIndex) < RewardedAdID.size())
        rewardBasedVideoAd = RewardedAdID[static_cast<size_t>(testModeIndex)];
    if (m_secondService)
        m_secondService->Initialize(strGameId, TestMode, &second_,
                                    [this](const IRewardedVideoService::InitError* e) { HandleSecondInitialized(e); });
    RequestFirstVideo();
    eng::Debug::Log("## Mobile Ads Initialized Properly");
}

void AdsControl::HandleSecondInitialized(const IRewardedVideoService::InitError* error) {
    if (error) {
        LogInitFailure(*error);
        return;
    }
    eng::Debug::Log("Rewarded video service initialization complete.");
    // Reached through the callback given to m_secondService, which is why the pointer is used
    // without a test.
    m_secondService->Load(RewardedPlacementId);
    eng::Debug::Log("Loading Ad: " + RewardedPlacementId);
}

void AdsControl::RequestFirstVideo() {
    if (!m_firstService || rewardBasedVideoAd.empty()) return;
    m_firstService->Load(rewardBasedVideoAd);
}

// ---- rewarded videos ------------------------------------------------------------------------

void AdsControl::showRewardMediation(bool first, REWARED_VIDEO kind) {
    // Stored before the show because the services' callbacks do not carry the purpose.
    // RewardedVideoComplete and the default grant read it when the video is earned, so a newer
    // request replaces the older purpose.
    eRewaredVideo = kind;
    if (first)
        ShowFirst();
    else
        ShowSecond();
}

void AdsControl::ShowFirst() {
    if (!m_firstService || rewardBasedVideoAd.empty()) return;
    if (m_firstService->IsLoaded(rewardBasedVideoAd)) m_firstService->Show(rewardBasedVideoAd);
    // Asked for whether or not a video was shown, so a press that found nothing loaded still
    // starts a load for the next one.
    RequestFirstVideo();
}

void AdsControl::ShowSecond() {
    if (m_secondService) m_secondService->Show(RewardedPlacementId);
}

bool AdsControl::isVideoAvaiable() {
    if (m_firstService && !rewardBasedVideoAd.empty() && m_firstService->IsLoaded(rewardBasedVideoAd)) return true;
    // The question has a side effect: a negative answer also requests a video, so asking again
    // later can succeed. Only the first service is consulted.
    RequestFirstVideo();
    return false;
}

void AdsControl::GiveThisReward(std::function<void()> action) {
    // Replaces whatever was to be granted, including the default from Awake. An empty action
    // leaves the list empty, and an earned video then grants nothing.
    CallBackEvent.clear();
    if (action) CallBackEvent.push_back(std::move(action));
}

void AdsControl::GiveRewards() {
    // Runs over a copy because a listener may call GiveThisReward, which clears the list and would
    // invalidate the loop.
    const auto listeners = CallBackEvent;
    for (const auto& fn : listeners) fn();
}

void AdsControl::RewardedVideoComplete() {
    // The free videos cost nothing to watch, so the next free gems wait.
    if (eRewaredVideo == REWARED_VIDEO::free_gem) {
        // Set before the listeners run, so they already see the new waiting time. Real time is
        // used because the world's time scale is 0 during an advertisement.
        freeGemEarned_ = true;
        freeGemEarnedAt_ = world().realtime();
    }
    GiveRewards();
}

float AdsControl::FreeGemWait() const {
    if (!freeGemEarned_) return 0.f;
    // With a cooldown of 300 and a video earned at second 1000, second 1120 leaves 180 to wait,
    // and from second 1300 on the result is 0. The separate flag is needed because 0 is also a
    // possible time of earning.
    const double left = static_cast<double>(fFreeGemCooldown) - (world().realtime() - freeGemEarnedAt_);
    return left > 0.0 ? static_cast<float>(left) : 0.f;
}

void AdsControl::RewardSuccess() { ResumeAfterAd(); }

void AdsControl::Continue() { ResumeAfterAd(); }

void AdsControl::PauseForAd() {
    // A second opening during the pause would otherwise save the stopped scale of 0 as the pace to
    // return to.
    if (pausedForAd_) return;
    pausedForAd_ = true;
    timeScaleBefore_ = world().timeScale();
    world().SetTimeScale(0.f);
    TheEventManager::PostEvent_OnAdsOpening();
}

void AdsControl::ResumeAfterAd() {
    // Several callbacks may end the same advertisement, and a failed show may never have paused.
    // Only the first call after a pause restores the pace and posts the closing event.
    if (!pausedForAd_) return;
    pausedForAd_ = false;
    // The pace from before the advertisement: a battle paused under a popup stays paused.
    world().SetTimeScale(timeScaleBefore_);
    TheEventManager::PostEvent_OnAdsClosed();
}

// The kind is taken by value, so a request made during the wait cannot change what this video
// grants. The wait runs in real time because the game may still be stopped by the advertisement.
eng::Routine AdsControl::IeVideoAdsSeccefull(REWARED_VIDEO eRewared) {
    co_await eng::WaitRealtime(0.5f);
    if (IScreens::Instance) IScreens::Instance->ShowPopup(POP_UP::reward);
    REWARD reward{};
    // Stays 0 for the free gems, which have no place in the gift sequence, so GiftEarned is
    // skipped for them.
    int gift = 0;
    switch (eRewared) {
        case REWARED_VIDEO::free_gem:
            reward = REWARD::ads_free_gem;
            break;
        case REWARED_VIDEO::gift_1:
            reward = REWARD::ads_gift_pack_1, gift = 1;
            break;
        case REWARED_VIDEO::gift_2:
            reward = REWARD::ads_gift_pack_2, gift = 2;
            break;
        case REWARED_VIDEO::gift_3:
            reward = REWARD::ads_gift_pack_3, gift = 3;
            break;
        case REWARED_VIDEO::gift_4:
            reward = REWARD::ads_gift_pack_4, gift = 4;
            break;
        case REWARED_VIDEO::x2Gem:
            // Doubling belongs to the reward already shown. The coroutine ends here because
            // handing over a record through VictoryReward::SetReward would clear the doubling
            // flag.
            if (IVideoRewards::Instance) IVideoRewards::Instance->GetX2Gem();
            co_return;
        default:
            co_return;
    }
    RewardData* record = TheDataManager::Instance ? TheDataManager::Instance->GetReward(reward) : nullptr;
    if (IVideoRewards::Instance) {
        IVideoRewards::Instance->SetReward(record);
        // Tells the gift sequence to move on, even when no data manager was there to supply a
        // record.
        if (gift) IVideoRewards::Instance->GiftEarned(gift);
    }
}

// First service: loaded, opening and started only log; closing asks for the next video.

void AdsControl::FirstListener::OnVideoLoaded(const std::string& unit) {
    eng::Debug::Log("Reward Video Ad Loaded: " + unit);
}

void AdsControl::FirstListener::OnVideoFailedToLoad(const std::string& /*unit*/, const std::string& error) {
    eng::Debug::Log("Reward Video Ad Failed To Load: " + error);
}

void AdsControl::FirstListener::OnVideoOpening(const std::string& /*unit*/) {
    eng::Debug::Log("Reward Video Ad Opening");
    ads_.PauseForAd();
}

void AdsControl::FirstListener::OnVideoEarned(const std::string& /*unit*/, double amount, const std::string& type) {
    eng::Debug::Logf("Reward Video Ad Earned: %g %s", amount, type.c_str());
    ads_.RewardedVideoComplete();
}

void AdsControl::FirstListener::OnVideoClosed(const std::string& /*unit*/) {
    eng::Debug::Log("Reward Video Ad Closed");
    // A video closed before it was earned also ends here: the game resumes and nothing has been
    // granted.
    ads_.Continue();
    ads_.RequestFirstVideo();
}

void AdsControl::FirstListener::OnVideoFailedToShow(const std::string& /*unit*/, const std::string& error) {
    eng::Debug::Log("Reward Video Ad Failed To Show: " + error);
    // The failure can come before any opening callback, in which case there is no pause and the
    // call has no effect.
    ads_.Continue();
}

// Second service: a completed show grants the reward and loads the placement again.

void AdsControl::SecondListener::OnVideoLoaded(const std::string& /*unit*/) {}

void AdsControl::SecondListener::OnVideoFailedToLoad(const std::string& unit, const std::string& error) {
    eng::Debug::Log("Error loading Ad Unit " + unit + ": " + error);
}

void AdsControl::SecondListener::OnVideoOpening(const std::string& /*unit*/) { ads_.PauseForAd(); }

void AdsControl::SecondListener::OnVideoEarned(const std::string& unit, double /*amount*/,
                                               const std::string& /*type*/) {
    // Videos of other units pay nothing through this listener.
    if (unit != ads_.RewardedPlacementId) return;
    eng::Debug::Log("Rewarded Ad Completed");
    ads_.RewardedVideoComplete();
    if (ads_.m_secondService) ads_.m_secondService->Load(ads_.RewardedPlacementId);
}

void AdsControl::SecondListener::OnVideoClosed(const std::string& /*unit*/) {
    eng::Debug::Log("listn");
    ads_.Continue();
}

void AdsControl::SecondListener::OnVideoFailedToShow(const std::string& unit, const std::string& error) {
    eng::Debug::Log("Error showing Ad Unit " + unit + ": " + error);
    ads_.Continue();
}

// ---- app-open advertisement -----------------------------------------------------------------

void AdsControl::LoadAppOpenAd() {
    if (!m_appOpenService) return;
    // A network may answer after the controller is gone.
    const eng::ObjectRef owner(&gameObject());
    m_appOpenService->Load(AppOpenAdsId, [this, owner](std::shared_ptr<IAppOpenAd> loaded, const std::string& error) {
        if (!owner) return;
        if (!loaded) {
            eng::Debug::Log("Failed to load the ad. (reason: " + error + ")");
            return;
        }
        // The arrival time is kept with the advertisement because IsAdAvailable judges it by age.
        ad = std::move(loaded);
        loadTime = eng::Clock::UtcNow();
    });
}

bool AdsControl::IsAdAvailable() const {
    if (!ad) return false;
    // The difference is in seconds: 12600 gives 3.5 hours and the advertisement is still usable,
    // while 14400 gives 4.0 and it is not.
    const double hours = (static_cast<double>(eng::Clock::UtcNow()) - static_cast<double>(loadTime)) / 3600.0;
    return hours < 4.0;
}

void AdsControl::ShowAdIfAvailable() {
    if (!IsAdAvailable()) return;
    IAppOpenAd::Handlers h;
    h.presented = [this] {
        eng::Debug::Log("Displayed app open ad");
        isShowingAd = true;
        PauseForAd();
    };
    h.dismissed = [this] {
        eng::Debug::Log("Closed app open ad");
        // Dropped before the new load, so IsAdAvailable answers false until a fresh advertisement
        // arrives.
        ad.reset();
        isShowingAd = false;
        LoadAppOpenAd();
        ResumeAfterAd();
    };
    h.failedToPresent = [this](const std::string& error) {
        eng::Debug::Log("Failed to present the ad (reason: " + error + ")");
        // No resume is needed here, because the pause is made in the presented handler.
        ad.reset();
        LoadAppOpenAd();
    };
    h.impression = [] { eng::Debug::Log("Recorded ad impression"); };
    h.paid = [](const std::string& currency, long long value) {
        eng::Debug::Log("Received paid event. (currency: " + currency + ", value: " + std::to_string(value));
    };
    // The handlers may drop `ad`; the advertisement lives until its show returns.
    const std::shared_ptr<IAppOpenAd> showing = ad;
    // The handlers have to be in place before Show, which may already call them.
    showing->SetHandlers(std::move(h));
    showing->Show();
}

// ---- sharing and links ----------------------------------------------------------------------

void AdsControl::OnGiftSharingClick(const std::string& url) { StartCoroutine(ShareGift(url)); }

// The link is taken by value because the coroutine goes on after the caller's string may be gone.
eng::Routine AdsControl::ShareGift(std::string url) {
    co_await eng::EndOfFrame();
    if (m_shareSheet) m_shareSheet->Share(GiftTitle, url, "Share Via");
}

bool AdsControl::RateMyGame() { return StoreLinks::RateMyGame(); }

bool AdsControl::ShowFB() { return StoreLinks::ShowFB(); }

void AdsControl::AwardGiven(int score_reward) {
    if (!AwardPanel) return;
    // The text is set before the panel is activated, so it does not appear with an old score. The
    // class name is qualified because this method's own name hides it.
    if (auto* panel = AwardPanel->GetComponent<barricade::AwardGiven>()) panel->UpdateAwardText(score_reward);
    AwardPanel->SetActive(true);
}

}  // namespace barricade
