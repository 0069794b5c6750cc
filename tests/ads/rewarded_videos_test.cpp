// Rewarded videos over the game's own screens: the four gifts in turn, the
// free gems, the doubled victory gems, and the supply-drop break that stands
// in for a video on the desktop (earned only when waited out).
#include "ads_env.h"
#include "content/screens/screens_content.h"
#include "screens/free_gem.h"
#include "screens/ui_helpers.h"
#include "screens/video_reward.h"
#include "support/fake_tutorial.h"

namespace ads_test {
namespace {

using barricade::VictoryReward;
using barricade::VideoReward;

// Opens the gift popup, reads which gifts it offers and follows a tap through the break to the
// claimed reward. The turn lives in the static VideoReward::iIndex, which counts gifts from 1. A
// gift out of turn must ignore its tap, and the turn moves on only when a break was waited out.
class Gifts : public AdsTest {
protected:
    VideoReward& GiftPopup() { return PopupController<VideoReward>(POP_UP::video_reward); }
    // k runs from 1 to 4, as iIndex does, so gift 3 is all[2]. Callers must stay in that range.
    eng::ui::Button* Gift(int k) {
        eng::ui::Button* all[] = {GiftPopup().buWacthAds1, GiftPopup().buWacthAds2, GiftPopup().buWacthAds3,
                                  GiftPopup().buWacthAds4};
        return all[k - 1];
    }
    /// Which gifts show lit: a white face and an opaque glow (its first child).
    std::vector<bool> Lit() {
        // The result holds gift k at index k - 1, so {false, true, false, false} means that gift 2
        // is on offer.
        std::vector<bool> out;
        for (int k = 1; k <= 4; ++k) {
            eng::ui::Button* bu = Gift(k);
            const auto* glow = bu->gameObject().child(0)->GetComponent<eng::ui::Image>();
            const bool white = barricade::screens::FaceIsWhite(bu);
            // An expectation rather than an assertion, so a gift with only one of the two signs is
            // reported by number and the remaining gifts are still read.
            EXPECT_EQ(white, glow->color.a == 1.f) << "gift " << k << ": face and glow disagree";
            out.push_back(white && glow->color.a == 1.f);
        }
        return out;
    }
    void OpenGifts() {
        ui().ShowPopup(POP_UP::video_reward);
        Frames(1);
    }
    /// Takes gift k: the break it starts is waited out and the reward claimed.
    void TakeGift(int k) {
        OpenGifts();
        Tap(Gift(k));
        ASSERT_FALSE(ui().isShowing(POP_UP::video_reward));
        SupplyDropBreak& drop = Drop(1).showing() ? Drop(1) : Drop(2);
        ASSERT_TRUE(drop.showing()) << "gift " << k;
        SitThrough(drop);
        Seconds(0.6f);
        ASSERT_TRUE(ui().isShowing(POP_UP::reward)) << "gift " << k;
        Tap(PopupController<VictoryReward>(POP_UP::reward).buReceive);
    }
};

TEST_F(Gifts, TakingTheLitGiftRunsABreakAndTheRewardPopupCreditsTheGift) {
    MapWithoutCheckIn();
    // Made before the tap, so the opening and closing of this break are both counted.
    AdsEvents ads;
    OpenGifts();
    EXPECT_EQ(Lit(), (std::vector<bool>{true, false, false, false}));
    const int grenades = Stock(SUPPORT::grenade);

    Tap(Gift(1));
    EXPECT_FALSE(ui().isShowing(POP_UP::video_reward));
    ASSERT_TRUE(Drop(1).showing());
    EXPECT_EQ(ads.opening, 1) << "music and effects go quiet";
    EXPECT_EQ(world_->timeScale(), 0.f);
    // The world stands still at scale 0, so the break has to count real time to end at all. The
    // check comes 0.3 seconds before the end, and the next 0.5 seconds carry it 0.2 seconds past.
    Seconds(Drop(1).fLength - 0.3f);
    EXPECT_TRUE(Drop(1).showing()) << "about five seconds of real time";
    EXPECT_EQ(ads.closed, 0);
    Seconds(0.5f);
    EXPECT_FALSE(Drop(1).showing());
    EXPECT_EQ(ads.closed, 1);
    EXPECT_EQ(world_->timeScale(), 1.f);

    // The popup is looked for a little after the break is gone, which leaves room for a grant that
    // does not arrive in the same frame.
    Seconds(0.6f);
    ASSERT_TRUE(ui().isShowing(POP_UP::reward));
    EXPECT_EQ(VictoryReward::REWARD->eReward, REWARD::ads_gift_pack_1);
    EXPECT_EQ(Stock(SUPPORT::grenade), grenades) << "credited when claimed";
    Tap(PopupController<VictoryReward>(POP_UP::reward).buReceive);
    EXPECT_EQ(Stock(SUPPORT::grenade), grenades + 1);

    OpenGifts();
    EXPECT_EQ(Lit(), (std::vector<bool>{false, true, false, false}));
}

TEST_F(Gifts, AGiftThatIsNotLitDoesNothingAndThePopupStaysOpen) {
    MapWithoutCheckIn();
    // Sets the turn directly, so gift 3 is out of turn without gift 1 having to be taken first.
    VideoReward::iIndex = 2;
    OpenGifts();
    Tap(Gift(3));
    EXPECT_TRUE(ui().isShowing(POP_UP::video_reward));
    EXPECT_FALSE(Drop(1).showing());
    EXPECT_FALSE(Drop(2).showing());
    // The ignored tap must not leave a gift recorded on the controller, nor move the turn on.
    EXPECT_EQ(Ads().eRewaredVideo, REWARED_VIDEO::Null);
    EXPECT_EQ(VideoReward::iIndex, 2);
}

TEST_F(Gifts, AllFourTakenInTurnFromBothServicesThenFourGrayGifts) {
    MapWithoutCheckIn();
    const int before[4] = {Stock(SUPPORT::grenade), Stock(SUPPORT::freeze), Stock(SUPPORT::poison),
                           Stock(SUPPORT::big_bomb)};
    for (int k = 1; k <= 4; ++k) {
        OpenGifts();
        Tap(Gift(k));
        // The services take turns: gifts 1 and 3 from the first, 2 and 4 from the second.
        const int service = k % 2 == 1 ? 1 : 2;
        ASSERT_TRUE(Drop(service).showing()) << "gift " << k;
        // 3 - service names the other one: 3 - 1 = 2 and 3 - 2 = 1.
        ASSERT_FALSE(Drop(3 - service).showing()) << "gift " << k;
        SitThrough(Drop(service));
        Seconds(0.6f);
        Tap(PopupController<VictoryReward>(POP_UP::reward).buReceive);
    }
    OpenGifts();
    // The turn does not wrap round to gift 1 after the fourth.
    EXPECT_EQ(Lit(), (std::vector<bool>(4, false)));
    Tap(Gift(4));
    EXPECT_FALSE(Drop(1).showing() || Drop(2).showing());
    // 1 grenade; poison and freeze; big bomb, poison and grenade; one of each.
    EXPECT_EQ(Stock(SUPPORT::grenade) - before[0], 3);
    // Freeze comes from gifts 2 and 4, hence 2. Poison comes from gifts 2, 3 and 4, hence 3.
    EXPECT_EQ(Stock(SUPPORT::freeze) - before[1], 2);
    EXPECT_EQ(Stock(SUPPORT::poison) - before[2], 3);
    EXPECT_EQ(Stock(SUPPORT::big_bomb) - before[3], 2);
}

TEST_F(Gifts, ABreakClosedEarlyGrantsNothingAndTheGiftStaysLit) {
    MapWithoutCheckIn();
    AdsEvents ads;
    const int grenades = Stock(SUPPORT::grenade);
    OpenGifts();
    Tap(Gift(1));
    ASSERT_TRUE(Drop(1).showing());
    Seconds(2.f);
    Tap(Drop(1).buClose);
    EXPECT_FALSE(Drop(1).showing());
    // The closing event comes for an abandoned break as well as a finished one, so it says nothing
    // about whether the reward was earned.
    EXPECT_EQ(ads.closed, 1) << "sound comes back";
    EXPECT_EQ(world_->timeScale(), 1.f);
    // Longer than the 0.6 seconds after which an earned reward is on screen, so a late grant would
    // be caught too.
    Seconds(1.f);
    EXPECT_FALSE(ui().isShowing(POP_UP::reward));
    EXPECT_EQ(Stock(SUPPORT::grenade), grenades);
    EXPECT_EQ(VideoReward::iIndex, 1);
    OpenGifts();
    EXPECT_EQ(Lit(), (std::vector<bool>{true, false, false, false}));
}

TEST_F(Gifts, WithoutAControllerNoGiftIsLit) {
    MapWithoutCheckIn();
    // The popup is opened only after the controller is gone, with a frame between for the
    // destruction to take effect.
    world_->Destroy(&Ads().gameObject());
    Frames(1);
    OpenGifts();
    EXPECT_EQ(Lit(), (std::vector<bool>(4, false)));
    Tap(Gift(1));
    EXPECT_TRUE(ui().isShowing(POP_UP::video_reward));
}

// ---- the free gems ------------------------------------------------------------------------

class FreeGems : public AdsTest {
protected:
    // Looks the button up by name on each call, so the map must be open first.
    barricade::FreeGem& Button() { return *world_->Find("FreeGem")->GetComponent<barricade::FreeGem>(); }
};

TEST_F(FreeGems, TwoPressesAskTheTwoServicesInTurnAndTheEarnedOneCredits) {
    MapWithoutCheckIn();
    const int value = Reward(REWARD::ads_free_gem).iValue;
    EXPECT_EQ(Button().txtValue->text, "+" + std::to_string(value));
    Tap(Button().buThis);
    ASSERT_TRUE(Drop(1).showing());
    // A break closed early still uses up the first service's turn. It also starts no cooldown, or
    // the press below would be refused.
    Tap(Drop(1).buClose);
    Tap(Button().buThis);
    ASSERT_TRUE(Drop(2).showing());
    EXPECT_FALSE(Drop(1).showing());

    // Read after the first break was closed, so the difference at the end covers the second break
    // alone.
    const int gems = Record().iGem;
    SitThrough(Drop(2));
    Seconds(0.6f);
    ASSERT_TRUE(ui().isShowing(POP_UP::reward));
    Tap(PopupController<VictoryReward>(POP_UP::reward).buReceive);
    EXPECT_EQ(Record().iGem, gems + value);
}

TEST_F(FreeGems, AfterAnEarnedViewTheButtonRestsForTheCooldown) {
    MapWithoutCheckIn();
    // Shortened so that the test can wait it out.
    Ads().fFreeGemCooldown = 3.f;
    Tap(Button().buThis);
    SitThrough(Drop(1));
    Seconds(0.6f);
    Tap(PopupController<VictoryReward>(POP_UP::reward).buReceive);

    EXPECT_GT(Ads().FreeGemWait(), 0.f);
    // While the button rests, its label gives the time left as minutes and seconds in place of the
    // gem amount.
    EXPECT_EQ(Button().txtValue->text, "0:03");
    EXPECT_FALSE(barricade::screens::FaceIsWhite(Button().buThis));
    // Clears the sounds of the earlier taps, so the count below belongs to the refused press.
    ForgetSounds();
    Tap(Button().buThis);
    EXPECT_FALSE(Drop(1).showing() || Drop(2).showing());
    EXPECT_EQ(Sounds("ui_cannot"), 1);

    Seconds(3.f);
    // The wait stops at exactly zero and does not run on into negative time.
    EXPECT_EQ(Ads().FreeGemWait(), 0.f);
    EXPECT_EQ(Button().txtValue->text, "+" + std::to_string(Reward(REWARD::ads_free_gem).iValue));
    Tap(Button().buThis);
    // The earned break used the first service and the refused press used no turn, so the second
    // service is next.
    EXPECT_TRUE(Drop(2).showing());
}

TEST_F(FreeGems, AClosedBreakStartsNoCooldownAndTheTutorialCanRefuseThePress) {
    MapWithoutCheckIn();
    Tap(Button().buThis);
    Tap(Drop(1).buClose);
    EXPECT_EQ(Ads().FreeGemWait(), 0.f);

    // No cooldown is running here, so only the tutorial can be what holds the press back.
    test_support::AddFakeTutorial(*world_)->refuse = true;
    Tap(Button().buThis);
    EXPECT_FALSE(Drop(1).showing() || Drop(2).showing());
}

TEST_F(FreeGems, WithoutAControllerTheButtonHidesItself) {
    MapWithoutCheckIn();
    // Kept by reference, so the last check need not find a hidden button by name.
    eng::GameObject& button = Button().gameObject();
    world_->Destroy(&Ads().gameObject());
    Frames(1);
    // Switching the button off and on makes it look for the controller again. It finds none and
    // turns itself off, which is why it ends inactive although the last call here activates it.
    button.SetActive(false);
    button.SetActive(true);
    EXPECT_FALSE(button.activeSelf());
}

// ---- the doubled victory gems --------------------------------------------------------------

class Doubling : public AdsTest {
protected:
    VictoryReward& RewardPopup() { return PopupController<VictoryReward>(POP_UP::reward); }
    void ShowVictory() {
        ui().ShowPopup(POP_UP::reward);
        // The reward is set with the popup already up, so the open popup has to take it in.
        VictoryReward::SetReward(&Reward(REWARD::victory_gem_easy));
    }
};

TEST_F(Doubling, AWatchedBreakDoublesTheGemsAndTheButtonIsOfferedOnce) {
    Boot();
    const int gems = Record().iGem;
    const int value = Reward(REWARD::victory_gem_easy).GetVictoryGem();
    ShowVictory();
    ASSERT_TRUE(RewardPopup().buX2Gem->gameObject().activeSelf());
    Tap(RewardPopup().buX2Gem);
    // The offer goes at the tap, before anyone knows whether the break will be watched, so closing
    // the break does not bring it back.
    EXPECT_FALSE(RewardPopup().buX2Gem->gameObject().activeSelf());
    ASSERT_TRUE(Drop(1).showing());
    SitThrough(Drop(1));
    Seconds(0.6f);
    EXPECT_TRUE(VictoryReward::bX2Gem);
    // The text shows the doubled amount before the claim, and the trailing space is part of the
    // expected string.
    EXPECT_EQ(RewardPopup().txtContent->text, "Get +" + std::to_string(2 * value) + " gems now! ");
    EXPECT_FALSE(RewardPopup().buX2Gem->gameObject().activeSelf());
    Tap(RewardPopup().buReceive);
    EXPECT_EQ(Record().iGem, gems + 2 * value);
}

TEST_F(Doubling, AClosedBreakLeavesTheGemsSingle) {
    Boot();
    const int gems = Record().iGem;
    const int value = Reward(REWARD::victory_gem_easy).GetVictoryGem();
    ShowVictory();
    Tap(RewardPopup().buX2Gem);
    Seconds(1.f);
    Tap(Drop(1).buClose);
    // Gives a wrongly granted doubling time to arrive before the flag is checked.
    Seconds(1.f);
    EXPECT_FALSE(VictoryReward::bX2Gem);
    EXPECT_FALSE(RewardPopup().buX2Gem->gameObject().activeSelf());
    Tap(RewardPopup().buReceive);
    EXPECT_EQ(Record().iGem, gems + value);
}

// ---- the controller -----------------------------------------------------------------------

TEST_F(AdsTest, TheGameRunsAfterABreakAtThePaceItHadBefore) {
    Boot();
    // Running, paused and half speed: the old scale has to be saved and put back, as a plain reset
    // to 1 would pass only the first round.
    for (float before : {1.f, 0.f, 0.5f}) {
        world_->SetTimeScale(before);
        // The first argument picks the service, true for the first and false for the second, so
        // each round uses Drop(1) instead of alternating.
        Ads().showRewardMediation(true, REWARED_VIDEO::Null);
        ASSERT_TRUE(Drop(1).showing());
        EXPECT_EQ(world_->timeScale(), 0.f);
        SitThrough(Drop(1));
        EXPECT_EQ(world_->timeScale(), before) << "a battle paused under a popup stays paused";
    }
}

TEST_F(AdsTest, ASecondControllerRemovesItselfAndTheFirstKeepsItsState) {
    MapWithoutCheckIn();
    AdsControl* first = &Ads();
    // Marks the first controller, so that a replacement or a reset would show in the checks at the
    // end.
    first->reward_ad_rotate(true);
    first->eRewaredVideo = REWARED_VIDEO::gift_2;
    world_->CreateObject("SecondAds")->AddComponent<AdsControl>();
    Frames(1);
    EXPECT_EQ(world_->Find("SecondAds"), nullptr);
    // Both static pointers must still name the first controller. Had the second one claimed either
    // before removing itself, callers would be left without the survivor.
    EXPECT_EQ(AdsControl::Instance.get(), first);
    EXPECT_EQ(barricade::IAds::Instance.get(), first);
    GoTo(SCENE::Upgrade);
    EXPECT_EQ(AdsControl::Instance.get(), first) << "it survives scene changes";
    EXPECT_TRUE(first->reward_ad_rotate());
    EXPECT_EQ(first->eRewaredVideo, REWARED_VIDEO::gift_2);
}

TEST_F(AdsTest, GiveThisRewardReplacesWhatAnEarnedVideoDoes) {
    Boot();
    int calls = 0;
    // The callback holds a reference to a local, so it must not run after this test returns.
    Ads().GiveThisReward([&] { ++calls; });
    // One entry means that the callback took the place of what was there and was not added beside
    // it.
    ASSERT_EQ(Ads().CallBackEvent.size(), 1u);
    // A purpose that normally ends in the reward popup, so the popup's absence below proves
    // something.
    Ads().showRewardMediation(false, REWARED_VIDEO::free_gem);
    ASSERT_TRUE(Drop(2).showing());
    SitThrough(Drop(2));
    Seconds(0.6f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ui().isShowing(POP_UP::reward)) << "the default grant was replaced";
}

}  // namespace
}  // namespace ads_test
