/*
 * Tests the player record on its own, with no world, managers or files. The first tests cover a
 * new record's values, the star list and the lookups by kind. The check-in tests pin the clock to
 * a chosen date and ask whether a reward is due; that question also claims the reward, so the
 * record changes as a side effect and the order of calls matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/the_player_data.h"
#include "engine/resources/platform_info.h"

namespace {

using barricade::ThePlayerData;
using E = barricade::TheEnumManager;

TEST(PlayerData, NewRecordDefaults) {
    const ThePlayerData r;
    EXPECT_EQ(r.iGem, 200);
    EXPECT_EQ(r.CURRENT_DIFFICUFT, E::DIFFICUFT::easy);
    EXPECT_FALSE(r.bFirstGame);
    EXPECT_EQ(r.iCurrentLevel, 0);
    // -1 stands for no day claimed yet, so that the first claim moves the counter to day 0.
    EXPECT_EQ(r.iCurrentDay, -1);
    EXPECT_EQ(r.iCheckInDay + r.iCheckInMonth + r.iCheckInYear, 0);
    EXPECT_TRUE(r.LIST_STAR.empty() && r.LIST_WEAPON.empty() && r.LIST_DEFENSE.empty() && r.LIST_UPGRADE.empty() &&
                r.LIST_SUPPORT.empty());
    EXPECT_EQ(r.GetTotalStar(), 0);
    EXPECT_EQ(r.GetTotalPlayerLevel(), 0);
}

TEST(PlayerData, StarsKeepTheBestAndOnlyAppend) {
    ThePlayerData r;
    struct Step {
        int level, stars;
        std::vector<int> after;
    };
    // The rows run in order on one record, each starting from the list the row above left. Level 5
    // is beyond the two entries present, so its 2 stars land at index 2; GetStar(5) then finds
    // nothing and gives -1, while GetStar(2) gives 2.
    const Step steps[] = {
        {0, 1, {1}},       {0, 3, {3}},       {0, 2, {3}},  // a lower result keeps the best
        {1, 1, {3, 1}},    {5, 2, {3, 1, 2}},               // appended, never padded to index 5
        {1, 1, {3, 1, 2}},                                  // equal result: unchanged
    };
    for (const auto& s : steps) {
        r.SetStar(s.level, s.stars);
        EXPECT_EQ(r.LIST_STAR, s.after) << "after SetStar(" << s.level << ", " << s.stars << ")";
    }
    EXPECT_EQ(r.GetStar(5), -1);
    EXPECT_EQ(r.GetStar(2), 2);
    EXPECT_EQ(r.GetStar(-1), -1);
    // The player level is the number of entries in the star list, here three, whatever their
    // values.
    EXPECT_EQ(r.GetTotalPlayerLevel(), 3);
}

TEST(PlayerData, TotalStarCountsOnlyPositiveEntries) {
    ThePlayerData r;
    // The sum takes 3 + 2 and skips -1 and 0, but all four entries count towards the level.
    r.LIST_STAR = {3, -1, 0, 2};
    EXPECT_EQ(r.GetTotalStar(), 5);
    EXPECT_EQ(r.GetTotalPlayerLevel(), 4);
}

TEST(PlayerData, LookupsFindTheFirstEntryOrNothing) {
    ThePlayerData r;
    auto a = std::make_shared<barricade::SuData>(barricade::SuData{E::SUPPORT::freeze, 1});
    auto b = std::make_shared<barricade::SuData>(barricade::SuData{E::SUPPORT::freeze, 9});
    r.LIST_SUPPORT = {a, b};
    // Compares addresses: the lookup hands out the stored entry itself, so changes made through it
    // reach the record.
    EXPECT_EQ(r.GetSupport(E::SUPPORT::freeze), a.get());
    EXPECT_EQ(r.GetSupport(E::SUPPORT::poison), nullptr);
    EXPECT_EQ(r.GetWeapon(E::WEAPON::ak47), nullptr);
    EXPECT_EQ(r.GetDefense(E::DEFENSE::home), nullptr);
    EXPECT_EQ(r.GetUpgarde(E::KIND_OF_UPGRADE::zombie_damage20), nullptr);
}

class CheckIn : public ::testing::Test {
protected:
    // The pinned date is shared by the whole process and would otherwise leak into later tests.
    void TearDown() override { eng::Clock::Unpin(); }
};

TEST_F(CheckIn, FieldsAreComparedOneByOne) {
    struct Case {
        eng::LocalDate today;
        bool due;
    };
    // Last check-in on 2024-06-10.
    const Case cases[] = {
        {{2024, 6, 10}, false}, {{2024, 6, 11}, true},  {{2024, 7, 1}, true},
        {{2025, 1, 1}, true},   {{2024, 5, 20}, true},  // day 20 > 10, though the date is earlier
        {{2024, 5, 9}, false},  {{2023, 6, 10}, false},
    };
    for (const auto& c : cases) {
        // A new record per case, because a claim that is due writes today's date into it.
        ThePlayerData r;
        r.iCurrentDay = 4;
        r.iCheckInDay = 10, r.iCheckInMonth = 6, r.iCheckInYear = 2024;
        eng::Clock::Pin(c.today);
        EXPECT_EQ(r.IsReadyToGetCheckIn(), c.due) << c.today.year << "-" << c.today.month << "-" << c.today.day;
        if (c.due) {
            EXPECT_EQ(r.iCurrentDay, 5);
            EXPECT_EQ(r.iCheckInDay, c.today.day);
            EXPECT_EQ(r.iCheckInMonth, c.today.month);
            EXPECT_EQ(r.iCheckInYear, c.today.year);
        } else {
            EXPECT_EQ(r.iCurrentDay, 4);
            EXPECT_EQ(r.iCheckInDay, 10);
        }
    }
}

TEST_F(CheckIn, ClaimsOncePerDayFromTheFirstDay) {
    ThePlayerData r;
    eng::Clock::Pin({2024, 6, 10});
    // Packs the date into one number, 2024 x 10000 + 6 x 100 + 10, to check the three getters
    // together.
    EXPECT_EQ(r.GetCurrentYear() * 10000 + r.GetCurrentMonth() * 100 + r.GetCurrentDay(), 20240610);
    EXPECT_TRUE(r.IsReadyToGetCheckIn());
    EXPECT_EQ(r.iCurrentDay, 0);
    // The first call stored today's date, so a second one on the same day finds nothing greater.
    EXPECT_FALSE(r.IsReadyToGetCheckIn());
    eng::Clock::Pin({2024, 6, 11});
    EXPECT_TRUE(r.IsReadyToGetCheckIn());
    EXPECT_EQ(r.iCurrentDay, 1);
}

TEST_F(CheckIn, NeverDueAfterTheLastDay) {
    ThePlayerData r;
    // Days count from 0, so 34 is the 35th. One more claim brings the counter to 35, and from
    // there later dates are refused and the stored date stays as it was.
    r.iCurrentDay = 34;  // day 35 granted
    eng::Clock::Pin({2030, 12, 31});
    EXPECT_TRUE(r.IsReadyToGetCheckIn());
    EXPECT_EQ(r.iCurrentDay, 35);
    for (eng::LocalDate d : {eng::LocalDate{2031, 1, 1}, eng::LocalDate{2099, 12, 31}}) {
        eng::Clock::Pin(d);
        EXPECT_FALSE(r.IsReadyToGetCheckIn());
    }
    EXPECT_EQ(r.iCurrentDay, 35);
    EXPECT_EQ(r.iCheckInYear, 2030);
}

}  // namespace
