// The reward popup's credit for every kind of reward, the victory gems by
// the defence line left (and doubled), and the victory, defeat and pause
// popups over a real battle screen.
#include "battle/soldier.h"
#include "content/screens/screens_content.h"
#include "progression_env.h"
#include "screens/board.h"
#include "screens/gameover.h"
#include "screens/pause.h"
#include "screens/victory.h"
#include "services/ads_control.h"
#include "services/desktop_ads.h"

namespace progression_test {
namespace {

using barricade::VictoryReward;

// Checks what rewards pay out and how the end-of-battle popups behave, on the real scenes. A
// reward test opens the popup with one reward record, taps receive, and compares gems, support
// stock and sometimes the save file with values taken beforehand. Battle tests first write level
// and difficulty into the player's record, then load the gameplay scene, because the victory popup
// works from that record. The defence line left in the battle sets the size of the victory gems.
// Time-based checks step the clock to just before and just after each event.
class Rewards : public ProgressionTest {
protected:
    VictoryReward& RewardPopup() { return PopupController<VictoryReward>(POP_UP::reward); }
    barricade::Victory& VictoryPopup() { return PopupController<barricade::Victory>(POP_UP::victory); }
    int Stock(SUPPORT s) { return Record().GetSupport(s)->iCurrentValue; }
    /// Opens the reward popup with a record, as every caller does.
    void Show(REWARD kind) {
        // The popup is opened first and given its record second, so SetReward fills in a popup
        // that is already showing.
        ui().ShowPopup(POP_UP::reward);
        VictoryReward::SetReward(&Reward(kind));
    }
    /// A battle at a level and difficulty, reached through the scene manager.
    void Battle(int level, DIFFICUFT d, const std::function<void(ThePlayerData&)>& prepare = {}) {
        // The level is zero-based and goes into the record before the scene loads. The test's own
        // preparation runs last and may override either value.
        BootWith([&](ThePlayerData& r) {
            r.iCurrentLevel = level;
            r.CURRENT_DIFFICUFT = d;
            if (prepare) prepare(r);
        });
        GoTo(SCENE::Gameplay);
        Settle();
        ASSERT_NE(barricade::Soldier::Instance, nullptr);
    }
    barricade::DefenseSystems& Line() { return *barricade::Soldier::Instance->DEFENSE_MANAGER; }
    bool MusicPlays() const { return !audio_.Loops().empty(); }
};

// ---- what each kind credits ---------------------------------------------------------------

/// In a credit case: as many as the reward record's own iValue.
constexpr int V = -1;

// What one reward kind is expected to add, as differences from the stock before. V stands for the
// reward's own value, so retuning a value does not break the table.
struct CreditCase {
    REWARD kind;
    int gems;                              // added
    int grenade, freeze, poison, bigBomb;  // added
    bool purchaseSound;
};

class RewardCredit : public Rewards, public ::testing::WithParamInterface<CreditCase> {};

TEST_P(RewardCredit, ReceivingCreditsTheRecordAndWritesTheSave) {
    const CreditCase c = GetParam();
    Boot();
    // Read from the reward data instead of being written into the cases; amount() below swaps it
    // in wherever a case says V.
    const int value = Reward(c.kind).iValue;
    auto amount = [&](int n) { return n == V ? value : n; };
    Record().iCurrentLevel = 7;  // something only a save would carry to the file
    // Taken before the popup opens, so a credit given too early would show up as well.
    const int gems = Record().iGem;
    const int stock[4] = {Stock(SUPPORT::grenade), Stock(SUPPORT::freeze), Stock(SUPPORT::poison),
                          Stock(SUPPORT::big_bomb)};
    Show(c.kind);
    EXPECT_EQ(RewardPopup().txtContent->text, Reward(c.kind).strContent);
    // Showing a reward must not pay it; the gems change only once it is received.
    EXPECT_EQ(Record().iGem, gems);
    Tap(RewardPopup().buReceive);
    EXPECT_FALSE(ui().isShowing(POP_UP::reward));
    EXPECT_EQ(Record().iGem - gems, amount(c.gems));
    EXPECT_EQ(Stock(SUPPORT::grenade) - stock[0], amount(c.grenade));
    EXPECT_EQ(Stock(SUPPORT::freeze) - stock[1], amount(c.freeze));
    EXPECT_EQ(Stock(SUPPORT::poison) - stock[2], amount(c.poison));
    EXPECT_EQ(Stock(SUPPORT::big_bomb) - stock[3], amount(c.bigBomb));
    // The two unlock rewards add no gems or supports and play no purchase sound, but they still
    // close the popup and write the save.
    EXPECT_EQ(Sounds("ui_purchase"), c.purchaseSound ? 1 : 0);
    EXPECT_EQ(Sounds("ui_click_next"), 1);
    auto saved = Saved();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->iCurrentLevel, 7);
    EXPECT_EQ(saved->iGem, Record().iGem);
}

// The gift packs add one of each support they hold, whatever their value.
INSTANTIATE_TEST_SUITE_P(Progression, RewardCredit,
                         ::testing::Values(CreditCase{REWARD::ads_free_gem, V, 0, 0, 0, 0, true},
                                           CreditCase{REWARD::ads_gift_pack_1, 0, 1, 0, 0, 0, true},
                                           CreditCase{REWARD::ads_gift_pack_2, 0, 0, 1, 1, 0, true},
                                           CreditCase{REWARD::ads_gift_pack_3, 0, 1, 0, 1, 1, true},
                                           CreditCase{REWARD::ads_gift_pack_4, 0, 1, 1, 1, 1, true},
                                           CreditCase{REWARD::unlock_gun_shotgun, 0, 0, 0, 0, 0, false},
                                           CreditCase{REWARD::unlock_defense_thorn, 0, 0, 0, 0, 0, false},
                                           // Outside a battle there is no line to measure: a flawless win.
                                           CreditCase{REWARD::victory_gem_easy, V, 0, 0, 0, 0, true},
                                           CreditCase{REWARD::victory_gem_nightmate, V, 0, 0, 0, 0, true},
                                           CreditCase{REWARD::check_in_d1_gem, V, 0, 0, 0, 0, true},
                                           CreditCase{REWARD::check_in_d7_grenade, 0, V, 0, 0, 0, true},
                                           CreditCase{REWARD::check_in_d14_freeze, 0, 0, V, 0, 0, true},
                                           CreditCase{REWARD::check_in_d27_poison, 0, 0, 0, V, 0, true},
                                           CreditCase{REWARD::check_in_d31_bigbomb, 0, 0, 0, 0, V, true},
                                           CreditCase{REWARD::check_in_d36_gem, V, 0, 0, 0, 0, true}));

// Calls GetReward on each day's record directly, without the popup, and checks both that the named
// item grows and that everything else stays put.
TEST_F(Rewards, EveryCheckInDayCreditsWhatItsKindNames) {
    Boot();
    // Days as the calendar's kinds group them.
    const std::vector<int> gemDays{1, 2, 4, 6, 10, 12, 15, 17, 18, 19, 22, 24, 25, 28, 30, 33, 34, 36};
    const std::vector<std::pair<SUPPORT, std::vector<int>>> supportDays{{SUPPORT::grenade, {3, 7, 13, 20, 23, 29, 32}},
                                                                        {SUPPORT::freeze, {5, 9, 14, 21, 26}},
                                                                        {SUPPORT::poison, {16, 27, 35}},
                                                                        {SUPPORT::big_bomb, {8, 11, 31}}};
    int checked = 0;
    for (int day = 1; day <= barricade::kCheckInDays; ++day) {
        const barricade::RewardData& r = Reward(barricade::CheckInReward(day));
        const int gems = Record().iGem;
        int before[4];
        // Relies on the four supports being numbered 0 to 3; the same numbers index the array
        // again below.
        for (int s = 0; s < 4; ++s) before[s] = Stock(static_cast<SUPPORT>(s));
        r.GetReward();
        const bool gemDay = std::find(gemDays.begin(), gemDays.end(), day) != gemDays.end();
        // Days that are not gem days must add exactly zero, so a day that paid both gems and a
        // support would fail.
        EXPECT_EQ(Record().iGem - gems, gemDay ? r.iValue : 0) << "day " << day;
        for (const auto& [support, days] : supportDays) {
            const bool mine = std::find(days.begin(), days.end(), day) != days.end();
            EXPECT_EQ(Stock(support) - before[static_cast<int>(support)], mine ? r.iValue : 0) << "day " << day;
            checked += mine;
        }
        checked += gemDay;
    }
    // 18 gem days plus 7 grenade, 5 freeze, 3 poison and 3 big bomb days make 36. A loop that
    // stopped short would leave the count too low.
    EXPECT_EQ(checked, 36);
}

// ---- victory gems ---------------------------------------------------------------------

TEST_F(Rewards, VictoryGemsFollowTheDefenceLeftAndDoubleWithTheVideo) {
    Battle(0, DIFFICUFT::normal);
    // Each case sets the line to a share of this total, which would mean nothing if the total were
    // zero.
    ASSERT_GT(Line().fTotalDefense, 0.f);
    // A round value makes the shares easy to read; the shipped one is tuned elsewhere.
    barricade::RewardData& normal = Reward(REWARD::victory_gem_normal);
    // Kept so that the tuned value can be put back after the last case.
    const int shipped = normal.iValue;
    normal.iValue = 100;
    // With a value of 100, 0.4 of the line pays 40 and 0.05 pays 10 instead of 5, because there is
    // a lower limit. The limit applies before doubling, so 0.05 doubled gives 20, not 10. The 0.11
    // case pays 11, just above the limit and not rounded to tens.
    const struct {
        float left;
        bool doubled;
        int gems;
        const char* text;
    } cases[] = {
        {1.f, false, 100, "Get +100 gems now! "}, {0.4f, false, 40, "Get +40 gems now! "},
        {0.4f, true, 80, "Get +80 gems now! "},   {0.05f, false, 10, "Get +10 gems now! "},
        {0.05f, true, 20, "Get +20 gems now! "},  {0.11f, false, 11, "Get +11 gems now! "},
    };
    for (const auto& c : cases) {
        // Set before the popup opens, since the text and the credit both depend on the line as it
        // stands then.
        Line().fCurrentDefense = Line().fTotalDefense * c.left;
        const int gems = Record().iGem;
        Show(REWARD::victory_gem_normal);
        // Each showing must start undoubled, or the doubled 0.4 case would carry over into the
        // plain 0.05 case that follows.
        EXPECT_FALSE(VictoryReward::bX2Gem);
        // Called directly in place of watching a video. The text checked next must already show
        // the doubled amount, although the popup was filled before the call.
        if (c.doubled) VictoryReward::GetX2Gem();
        EXPECT_EQ(RewardPopup().txtContent->text, c.text);
        Tap(RewardPopup().buReceive);
        EXPECT_EQ(Record().iGem - gems, c.gems) << c.left << (c.doubled ? " doubled" : "");
    }
    normal.iValue = shipped;
}

TEST_F(Rewards, TheDoublingButtonIsOfferedOnlyForVictoriesAndOnlyWithAnAdvertisingController) {
    Boot();
    ASSERT_NE(barricade::AdsControl::Instance, nullptr);
    // The controller is removed to get a game without advertising. The frame after it lets the
    // destruction take effect before IAds::Instance is checked.
    world_->Destroy(&barricade::AdsControl::Instance->gameObject());
    Frames(1);
    ASSERT_EQ(barricade::IAds::Instance, nullptr);
    Show(REWARD::victory_gem_easy);
    // A victory reward alone is not enough: without a controller there is nothing to play the
    // video, so the button stays hidden.
    EXPECT_FALSE(RewardPopup().buX2Gem->gameObject().activeSelf());
    ui().HidePopup(POP_UP::reward);

    barricade::content::AddAdsControl(*world_);
    // Gives the newly added objects a frame to start before one of them is looked up and used.
    Frames(1);
    auto* drop = world_->Find("SupplyDrop_1")->GetComponent<barricade::SupplyDropBreak>();
    ASSERT_NE(drop, nullptr);
    Show(REWARD::victory_gem_easy);
    ASSERT_TRUE(RewardPopup().buX2Gem->gameObject().activeSelf());
    Tap(RewardPopup().buX2Gem);
    EXPECT_TRUE(drop->showing()) << "the doubling video comes from the first service";
    EXPECT_EQ(barricade::AdsControl::Instance->eRewaredVideo, barricade::REWARED_VIDEO::x2Gem);
    EXPECT_FALSE(RewardPopup().buX2Gem->gameObject().activeSelf());  // one press per reward
    drop->Finish(false);
    ui().HidePopup(POP_UP::reward);

    // Opening a reward again brings the button back, so the press that hid it counted only for the
    // reward shown then.
    Show(REWARD::victory_gem_easy);
    EXPECT_TRUE(RewardPopup().buX2Gem->gameObject().activeSelf());
    // The popup is still open from the victory reward, so the button has to be hidden on a change
    // of record too, not just on opening.
    Show(REWARD::ads_free_gem);
    EXPECT_FALSE(RewardPopup().buX2Gem->gameObject().activeSelf());
}

TEST_F(Rewards, CountersRedrawWhenTheRewardPopupCloses) {
    MapWithoutCheckIn();
    auto* board = world_->Find("GemBoard")->GetComponent<barricade::Board>();
    ASSERT_NE(board, nullptr);
    const int gems = Record().iGem;
    EXPECT_EQ(board->txtValue->text, std::to_string(gems));
    Show(REWARD::ads_free_gem);
    Tap(RewardPopup().buReceive);
    // The board is read right after the tap, with no extra frames asked for, so its text has to
    // follow from the popup closing.
    EXPECT_EQ(board->txtValue->text, std::to_string(gems + Reward(REWARD::ads_free_gem).iValue));
}

// ---- the victory popup -------------------------------------------------------------------

TEST_F(Rewards, WinningLevelFourOnNormalStoresTwoStarsRevealsThemAndThenOffersTheRating) {
    // Level index 3 is the fourth level. The record holds three entries, so winning has to append
    // a fourth, and normal is worth two stars.
    Battle(3, DIFFICUFT::normal, [](ThePlayerData& r) { r.LIST_STAR = {1, 1, 1}; });
    screens_test::PopupListener events;
    ui().ShowPopup(POP_UP::victory);
    barricade::Victory& v = VictoryPopup();
    // The stars are in the record as soon as the popup opens, before any of them is revealed on
    // screen.
    EXPECT_EQ(Record().LIST_STAR, (std::vector<int>{1, 1, 1, 2}));
    EXPECT_EQ(v.txtLevel->text, "LEVEL 4");
    EXPECT_EQ(Sounds("ui_victory"), 1);
    EXPECT_FALSE(MusicPlays());
    for (auto* star : v.LIST_STAR) EXPECT_FALSE(star->gameObject().activeSelf());

    // Stops just short of 1.5 s. The waits add up to 1.45, 1.55, 2.05 and 3.25 s, each checkpoint
    // falling right before or right after an event.
    Seconds(1.45f);
    EXPECT_EQ(Sounds("sfx_gun_ak"), 0);
    Seconds(0.1f);  // 1.5 s: the first star
    EXPECT_TRUE(v.LIST_STAR[0]->gameObject().activeSelf());
    EXPECT_EQ(Sounds("sfx_gun_ak"), 1);
    Seconds(0.5f);  // 2.0 s: the second
    EXPECT_TRUE(v.LIST_STAR[1]->gameObject().activeSelf());
    EXPECT_EQ(Sounds("sfx_gun_ar15"), 1);
    EXPECT_FALSE(v.LIST_STAR[2]->gameObject().activeSelf());

    // Tapped before the reward has appeared, when continuing must neither leave the battle nor
    // bring the rating or the reward forward.
    Tap(v.buContinue);  // still grey: nothing
    EXPECT_FALSE(ui().isShowing(POP_UP::rate));
    EXPECT_EQ(ui().CURRENT_SCENE, SCENE::Gameplay);
    EXPECT_FALSE(ui().isShowing(POP_UP::reward));

    Seconds(1.2f);  // 3.2 s: the reward
    ASSERT_TRUE(ui().isShowing(POP_UP::reward));
    EXPECT_EQ(VictoryReward::REWARD, &Reward(REWARD::victory_gem_normal));
    EXPECT_EQ(Sounds("sfx_gun_shotgun"), 0);
    const int gems = Record().iGem;
    // Worked out before receiving, from the line as it stands, so the check is that the popup
    // credits this same amount.
    const int expected = Reward(REWARD::victory_gem_normal).GetVictoryGem();
    Tap(RewardPopup().buReceive);
    EXPECT_EQ(Record().iGem, gems + expected);

    // After the fourth level the first continue only offers the rating and keeps the victory popup
    // open; the second one leaves for the map.
    Tap(v.buContinue);
    EXPECT_TRUE(ui().isShowing(POP_UP::rate));
    EXPECT_TRUE(ui().isShowing(POP_UP::victory));
    EXPECT_TRUE(MusicPlays());
    ui().HidePopup(POP_UP::rate);
    Tap(v.buContinue);
    EXPECT_EQ(ui().CURRENT_SCENE, SCENE::LevelSelection);
    Seconds(1.f);
    EXPECT_EQ(world_->sceneName(), "LevelSelection");
    // Leaving closed the popup, which wrote the file.
    EXPECT_EQ(Saved()->LIST_STAR, (std::vector<int>{1, 1, 1, 2}));
    EXPECT_EQ(Saved()->iGem, gems + expected);
}

// Difficulty won, star list before and after, stars revealed, and seconds until the reward. The
// first star comes at 1.5 s, each further one 0.5 s later, and the reward 1.2 s after the last:
// 2.7, 3.2 or 3.7 s.
struct StarCase {
    DIFFICUFT difficulty;
    std::vector<int> before, after;
    int revealed;
    float rewardAt;
};

class VictoryStars : public Rewards, public ::testing::WithParamInterface<StarCase> {};

TEST_P(VictoryStars, TheHigherStarCountIsKeptAndTheRewardFollowsTheShow) {
    const StarCase& c = GetParam();
    // Level index 1 is played, so a list of one entry must grow, while a list of two has its
    // second entry raised or kept.
    Battle(1, c.difficulty, [&](ThePlayerData& r) { r.LIST_STAR = c.before; });
    ui().ShowPopup(POP_UP::victory);
    EXPECT_EQ(Record().LIST_STAR, c.after);
    // The two waits bracket the expected moment by 0.05 s on either side, so a reward that comes
    // too early fails as surely as a late one.
    Seconds(c.rewardAt - 0.05f);
    EXPECT_FALSE(ui().isShowing(POP_UP::reward));
    Seconds(0.1f);
    ASSERT_TRUE(ui().isShowing(POP_UP::reward));
    int shown = 0;
    for (auto* star : VictoryPopup().LIST_STAR) shown += star->gameObject().activeSelf();
    // Shows the stars of this win, not the stored best: an easy win over a three-star record
    // reveals one star and keeps the three.
    EXPECT_EQ(shown, c.revealed);
    // The victory gem kinds have to stand in the same order as the difficulties, because the
    // expected kind is found by adding the two numbers.
    EXPECT_EQ(VictoryReward::REWARD->eReward,
              static_cast<REWARD>(static_cast<int>(REWARD::victory_gem_easy) + static_cast<int>(c.difficulty)));
    // Not a fourth level: the first continue leaves.
    Tap(RewardPopup().buReceive);
    Tap(VictoryPopup().buContinue);
    EXPECT_FALSE(ui().isShowing(POP_UP::rate));
    EXPECT_EQ(ui().CURRENT_SCENE, SCENE::LevelSelection);
}

INSTANTIATE_TEST_SUITE_P(Progression, VictoryStars,
                         ::testing::Values(StarCase{DIFFICUFT::easy, {2}, {2, 1}, 1, 2.7f},
                                           StarCase{DIFFICUFT::nightmare, {2}, {2, 3}, 3, 3.7f},
                                           StarCase{DIFFICUFT::easy, {2, 3}, {2, 3}, 1, 2.7f},
                                           StarCase{DIFFICUFT::normal, {2, 1}, {2, 2}, 2, 3.2f}));

TEST_F(Rewards, InDebugModeTheVictoryShowsTheStarsWithoutStoringThem) {
    // Set before the battle is booted, so the victory popup runs in debug mode from the start.
    eng::Config::Override("build.mode", "Debug");
    Battle(0, DIFFICUFT::nightmare);
    ui().ShowPopup(POP_UP::victory);
    // Three stars bring the reward at 3.7 s, so the whole show is over by now.
    Seconds(3.8f);
    EXPECT_TRUE(Record().LIST_STAR.empty());
    int shown = 0;
    for (auto* star : VictoryPopup().LIST_STAR) shown += star->gameObject().activeSelf();
    EXPECT_EQ(shown, 3);
    EXPECT_TRUE(ui().isShowing(POP_UP::reward));
}

// ---- defeat and pause --------------------------------------------------------------------------

TEST_F(Rewards, TheDefeatPopupLeadsBackToTheMapOrToTheSameBattle) {
    Battle(2, DIFFICUFT::normal);
    // Music must be playing first, or its silence under the popup would prove nothing.
    ASSERT_TRUE(MusicPlays());
    ui().ShowPopup(POP_UP::gameover);
    EXPECT_EQ(Sounds("ui_game_over"), 1);
    EXPECT_FALSE(MusicPlays());
    auto& g = PopupController<barricade::Gameover>(POP_UP::gameover);
    Tap(g.buReplay);
    EXPECT_EQ(ui().CURRENT_SCENE, SCENE::Gameplay);
    Seconds(1.f);
    EXPECT_FALSE(ui().isShowing(POP_UP::gameover));
    // Replay reloads the battle from the record, so level and difficulty must come through
    // unchanged.
    EXPECT_EQ(Record().iCurrentLevel, 2);
    EXPECT_EQ(Record().CURRENT_DIFFICUFT, DIFFICUFT::normal);

    ui().ShowPopup(POP_UP::gameover);
    // The controller fetched before the replay is used again here, which relies on the popup
    // outliving the scene change.
    Tap(g.buLevelSelection);
    EXPECT_TRUE(MusicPlays());
    Seconds(1.f);
    EXPECT_EQ(world_->sceneName(), "LevelSelection");
}

TEST_F(Rewards, ThePausePopupResumesReplaysOrLeaves) {
    Battle(0, DIFFICUFT::easy);
    auto& p = PopupController<barricade::Pause>(POP_UP::pause);
    ui().ShowPopup(POP_UP::pause);
    EXPECT_FALSE(MusicPlays());
    // Pausing stops the battle's clock by setting the time scale to zero; going back must restore
    // it to 1.
    EXPECT_FLOAT_EQ(world_->timeScale(), 0.f);
    Tap(p.buBack);
    EXPECT_FALSE(ui().isShowing(POP_UP::pause));
    EXPECT_TRUE(MusicPlays());
    EXPECT_EQ(Sounds("ui_click_back"), 1);
    EXPECT_FLOAT_EQ(world_->timeScale(), 1.f);

    ui().ShowPopup(POP_UP::pause);
    // Leaves straight from the paused state, so the scene change has to complete even though the
    // clock was stopped when the button was tapped.
    Tap(p.buLevelSelection);
    EXPECT_FALSE(ui().isShowing(POP_UP::pause));
    EXPECT_EQ(ui().CURRENT_SCENE, SCENE::LevelSelection);
    Seconds(1.f);
    EXPECT_EQ(world_->sceneName(), "LevelSelection");
}

// On the map there is no battle to pause or end, so asking for these popups has to leave them
// closed.
TEST_F(Rewards, EndOfBattlePopupsStayShutOutsideTheBattle) {
    MapWithoutCheckIn();
    for (POP_UP p : {POP_UP::pause, POP_UP::victory, POP_UP::gameover}) {
        ui().ShowPopup(p);
        EXPECT_FALSE(ui().isShowing(p));
    }
    // The refused victory popup must not have stored stars either, since a win is recorded at the
    // moment that popup opens.
    EXPECT_TRUE(Record().LIST_STAR.empty());
}

}  // namespace
}  // namespace progression_test
