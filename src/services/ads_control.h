#pragma once
// The advertising controller: one for the whole run. It serves rewarded
// videos from two services in turn, remembers what a video is for and grants
// the reward once the video was watched to the end; it loads, keeps and shows
// the app-open advertisement; and it shares gift links, honours the gift
// links received and opens the store and social pages.
//
// The services are whatever the platform has: on the desktop the game's own
// supply-drop break stands in for a video, a local service makes and resolves
// gift links and the clipboard stands in for the share sheet.
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/instance_slot.h"
#include "engine/time/routine.h"
#include "events/ports.h"
#include "services/app_open_ad.h"
#include "services/rewarded_video.h"

namespace barricade {

class AwardGiven;
class IShareSheet;
class IShortLinkService;

class AdsControl final : public eng::Component, public IAds, public ILinks {
public:
    using REWARED_VIDEO = barricade::REWARED_VIDEO;

    /// The controller, or nothing when none exists.
    static inline eng::InstanceSlot<AdsControl> Instance;

    // ---- rewarded videos -------------------------------------------------------------
    /// Unit ids of the first service; the one at `testModeIndex` is used.
    std::vector<std::string> RewardedAdID{"desktop-supply-drop-test", "desktop-supply-drop"};
    int testModeIndex = 0;
    /// The app's id at the second service.
    std::string strGameId = "desktop";
    std::string RewardedPlacementId = "rewardedVideo";
    bool TestMode = true;
    REWARED_VIDEO eRewaredVideo = REWARED_VIDEO::Null;
    /// Run when a rewarded video was earned; by default the reward is granted.
    std::vector<std::function<void()>> CallBackEvent;
    /// The first service's video unit, once the service has started.
    std::string rewardBasedVideoAd;
    IRewardedVideoService* m_firstService = nullptr;
    IRewardedVideoService* m_secondService = nullptr;
    /// Seconds of real time between two earned free-gem videos.
    float fFreeGemCooldown = 300.f;

    // ---- app-open advertisement -------------------------------------------------------
    std::string AppOpenAdsId = "desktop-welcome-back";
    /// Nothing while the app-open advertisement is off.
    IAppOpenAdService* m_appOpenService = nullptr;
    std::shared_ptr<IAppOpenAd> ad;
    /// UTC time `ad` finished loading.
    std::time_t loadTime = 0;
    bool isShowingAd = false;

    // ---- sharing and links ------------------------------------------------------------
    std::string GiftTitle = "A gift of gems for you!";
    eng::GameObject* AwardPanel = nullptr;
    std::shared_ptr<IShareSheet> m_shareSheet;
    std::shared_ptr<IShortLinkService> m_shortLinks;

    // IAds
    bool reward_ad_rotate() const override { return reward_ad_rotate_; }
    void reward_ad_rotate(bool value) override { reward_ad_rotate_ = value; }
    void showRewardMediation(bool first, REWARED_VIDEO kind) override;
    float FreeGemWait() const override;

    /// True when the first service's video is loaded; otherwise asks for one.
    bool isVideoAvaiable();
    /// Replaces every listener of CallBackEvent with `action`.
    void GiveThisReward(std::function<void()> action);
    void GiveRewards();
    /// The video is over: the game runs at the pace it had before it.
    void RewardSuccess();
    void Continue();
    /// Grants what the video was for, half a second after it.
    eng::Routine IeVideoAdsSeccefull(REWARED_VIDEO eRewared);

    void LoadAppOpenAd();
    /// An advertisement loaded less than four hours ago (UTC) is waiting.
    bool IsAdAvailable() const;
    void ShowAdIfAvailable();

    /// Shares a gift link (at the end of the frame).
    void OnGiftSharingClick(const std::string& url);
    // ILinks
    bool RateMyGame() override;
    bool ShowFB() override;
    /// Fills the award panel with the gems given and shows it.
    void AwardGiven(int score_reward);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The notifications of each service, told apart by who sends them.
    class FirstListener final : public IRewardedVideoListener {
    public:
        explicit FirstListener(AdsControl& ads) : ads_(ads) {}
        void OnVideoLoaded(const std::string& unit) override;
        void OnVideoFailedToLoad(const std::string& unit, const std::string& error) override;
        void OnVideoOpening(const std::string& unit) override;
        void OnVideoEarned(const std::string& unit, double amount, const std::string& type) override;
        void OnVideoClosed(const std::string& unit) override;
        void OnVideoFailedToShow(const std::string& unit, const std::string& error) override;

    private:
        AdsControl& ads_;
    };
    class SecondListener final : public IRewardedVideoListener {
    public:
        explicit SecondListener(AdsControl& ads) : ads_(ads) {}
        void OnVideoLoaded(const std::string& unit) override;
        void OnVideoFailedToLoad(const std::string& unit, const std::string& error) override;
        void OnVideoOpening(const std::string& unit) override;
        void OnVideoEarned(const std::string& unit, double amount, const std::string& type) override;
        void OnVideoClosed(const std::string& unit) override;
        void OnVideoFailedToShow(const std::string& unit, const std::string& error) override;

    private:
        AdsControl& ads_;
    };

    void HandleFirstInitialized(const IRewardedVideoService::InitError* error);
    void HandleSecondInitialized(const IRewardedVideoService::InitError* error);
    void RequestFirstVideo();
    void ShowFirst();
    void ShowSecond();
    void RewardedVideoComplete();
    /// Stops the game under a full-screen advertisement, once.
    void PauseForAd();
    void ResumeAfterAd();
    eng::Routine ShareGift(std::string url);

    bool reward_ad_rotate_ = false;
    FirstListener first_{*this};
    SecondListener second_{*this};
    bool pausedForAd_ = false;
    float timeScaleBefore_ = 1.f;
    double freeGemEarnedAt_ = -1.0;
    bool freeGemEarned_ = false;
};

}  // namespace barricade
