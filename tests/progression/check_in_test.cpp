// The daily check-in: claimed by the level map once per calendar day, shown
// four days to a page, only the claimed day can be taken, and what is taken
// is credited by the reward popup.
#include "progression_env.h"

namespace progression_test {
namespace {

using barricade::CheckIn;

// Drives the daily check-in from a prepared player record through the level map to the popup, then
// taps its slots and compares the screen with the live and saved records. The stored day counts
// from zero while the labels count from one, so a stored 5 reads "Day 6". Opening the map moves
// the stored day on; the gems come only when the reward popup is received. Tests therefore set the
// record or the clock before they go to the map.
class DailyCheckIn : public ProgressionTest {
protected:
    CheckIn& Popup() { return PopupController<CheckIn>(POP_UP::check_in); }
    CheckIn::Track& Slot(int i) { return Popup().LIST_TRACK.at(static_cast<size_t>(i)); }
    /// The map opened by a player whose last check-in was the day before, at `lastDay`.
    void OpenMapAfter(int lastDay) {
        BootWith([&](ThePlayerData& r) {
            r.iCurrentDay = lastDay;
            // Month and year stay as they are, so this is yesterday only while kToday is not the
            // first of its month.
            r.iCheckInDay = kToday.day - 1;
            r.iCheckInMonth = kToday.month;
            r.iCheckInYear = kToday.year;
        });
        GoTo(SCENE::LevelSelection);
        Settle();
    }
    // Slots run from 0 to 3. Passing -1 matches none of them, which demands that all four are
    // dimmed.
    void ExpectHighlighted(int slot) {
        for (int i = 0; i < 4; ++i) {
            const bool today = i == slot;
            EXPECT_EQ(Slot(i).objNote->activeSelf(), today) << i;
            EXPECT_EQ(Slot(i).objRay->activeSelf(), today) << i;
            EXPECT_FLOAT_EQ(Slot(i).buGetReward->transform().localScale().x, today ? 1.1f : 0.98f) << i;
            EXPECT_EQ(Slot(i).imaIcon->color, today ? eng::Color::white() : eng::Color::gray()) << i;
        }
    }
};

TEST_F(DailyCheckIn, ANewPlayerIsOfferedDayOneHalfASecondAfterTheMapOpens) {
    Boot();
    GoTo(SCENE::LevelSelection);
    EXPECT_FALSE(ui().isShowing(POP_UP::check_in));
    const int boards = Sounds("ui_wood_board");
    Seconds(0.5f);
    ASSERT_TRUE(ui().isShowing(POP_UP::check_in));
    EXPECT_EQ(Sounds("ui_wood_board"), boards + 1);
    // The day is already claimed when the popup appears, before any tap.
    EXPECT_EQ(Record().iCurrentDay, 0);
    EXPECT_EQ(Record().iCheckInDay, kToday.day);
    EXPECT_EQ(Popup().iMaxPage, 9);
    EXPECT_EQ(Popup().txtCountPage->text, "1/9");
    ExpectHighlighted(0);
    EXPECT_EQ(Slot(0).txtDay->text, "Day 1");
    EXPECT_EQ(Slot(0).txtValue->text, "+" + std::to_string(Reward(REWARD::check_in_d1_gem).iValue));
    EXPECT_EQ(Slot(0).imaIcon->sprite, Sprite("ui/gem"));
    EXPECT_EQ(Slot(2).imaIcon->sprite, Sprite("support/grenade"));
}

// Stored day 4 moves on to 5. With four days to a page, 5 / 4 = 1 is the second page and 5 % 4 = 1
// its second slot.
TEST_F(DailyCheckIn, TheSixthDayOpensOnTheSecondPage) {
    OpenMapAfter(4);
    ASSERT_TRUE(ui().isShowing(POP_UP::check_in));
    EXPECT_EQ(Popup().iCurrentDay, 5);
    EXPECT_EQ(Popup().txtCountPage->text, "2/9");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Slot(i).txtDay->text, "Day " + std::to_string(5 + i));
    ExpectHighlighted(1);
}

TEST_F(DailyCheckIn, PagesWrapAroundSilently) {
    Boot();
    GoTo(SCENE::LevelSelection);
    Settle();
    const size_t shots = SoundCount();
    Tap(Popup().buBackPage);
    EXPECT_EQ(Popup().txtCountPage->text, "9/9");
    // Page nine starts at index 32, so its last slot is index 35, shown as "Day 36".
    EXPECT_EQ(Slot(3).txtDay->text, "Day 36");
    EXPECT_EQ(Slot(3).txtValue->text, "+" + std::to_string(Reward(REWARD::check_in_d36_gem).iValue));
    // The claimed day is on page one, so no slot here may light up.
    ExpectHighlighted(-1);
    Tap(Popup().buNextPage);
    EXPECT_EQ(Popup().txtCountPage->text, "1/9");
    Tap(Popup().buNextPage);
    EXPECT_EQ(Popup().txtCountPage->text, "2/9");
    EXPECT_EQ(SoundCount(), shots);
}

TEST_F(DailyCheckIn, OnlyTheClaimedDayIsTakenAndTheRewardPopupCreditsIt) {
    OpenMapAfter(4);
    const int gems = Record().iGem;
    Tap(Slot(2).buGetReward);  // day 7 while day 6 is claimed
    EXPECT_TRUE(ui().isShowing(POP_UP::check_in));
    EXPECT_FALSE(ui().isShowing(POP_UP::reward));

    Tap(Slot(1).buGetReward);
    EXPECT_FALSE(Popup().gameObject().activeSelf());
    ASSERT_TRUE(ui().isShowing(POP_UP::reward));
    auto& reward = PopupController<barricade::VictoryReward>(POP_UP::reward);
    const barricade::RewardData& day6 = Reward(REWARD::check_in_d6_gem);
    // Compares addresses: the popup must point at the very entry that Reward returns, not an equal
    // copy.
    EXPECT_EQ(barricade::VictoryReward::REWARD, &day6);
    EXPECT_EQ(reward.txtContent->text, day6.strContent);
    EXPECT_EQ(reward.imaIcon->sprite, Sprite("ui/gem"));
    EXPECT_EQ(Record().iGem, gems);  // nothing yet

    Tap(reward.buReceive);
    EXPECT_FALSE(ui().isShowing(POP_UP::reward));
    EXPECT_EQ(Record().iGem, gems + day6.iValue);
    // Receiving also writes the save, so the gems are there without any further step.
    EXPECT_EQ(Saved()->iGem, gems + day6.iValue);
    EXPECT_EQ(Saved()->iCurrentDay, 5);
}

TEST_F(DailyCheckIn, ClosingGivesTheDayUpAndOnlyTheNextDayOffersAnother) {
    Boot();
    GoTo(SCENE::LevelSelection);
    Settle();
    const int gems = Record().iGem;
    Tap(Popup().buClose);
    EXPECT_FALSE(ui().isShowing(POP_UP::check_in));
    EXPECT_EQ(Sounds("ui_click_back"), 1);

    GoTo(SCENE::LevelSelection);  // the same day again
    // Twice the half second the popup needs to appear, so its absence is not mere lateness.
    Seconds(1.f);
    EXPECT_FALSE(ui().isShowing(POP_UP::check_in));
    EXPECT_EQ(Record().iCurrentDay, 0);

    // Moving the calendar one day on makes a new claim possible, and the stored day goes from 0 to
    // 1 although day one's reward was never taken.
    eng::Clock::Pin({kToday.year, kToday.month, kToday.day + 1});
    GoTo(SCENE::LevelSelection);
    Seconds(0.5f);
    ASSERT_TRUE(ui().isShowing(POP_UP::check_in));
    EXPECT_EQ(Record().iCurrentDay, 1);
    ExpectHighlighted(1);
    EXPECT_EQ(Record().iGem, gems);
}

}  // namespace
}  // namespace progression_test
