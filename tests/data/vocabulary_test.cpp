/*
 * Pins the names, numbers and sizes of the game's enums and the two lookups between them, NameOf
 * from value to name and EnumFromName from name to value. The tests support one another: the fixed
 * sizes set how far the round trip walks, and the round trip shows that each number in that range
 * has a name of its own. The spelling cases then hold chosen names to exact text, which a round
 * trip alone would accept in any spelling.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/the_enum_manager.h"

namespace {

using barricade::EnumCount;
using barricade::EnumFromName;
using barricade::NameOf;
using E = barricade::TheEnumManager;

TEST(Vocabulary, SizesAreFixed) {
    EXPECT_EQ(EnumCount<E::PLATFROM>(), 4);
    EXPECT_EQ(EnumCount<E::DIFFICUFT>(), 3);
    EXPECT_EQ(EnumCount<E::ZOMBIE>(), 14);
    EXPECT_EQ(EnumCount<E::HAT_OF_ZOMBIE>(), 7);
    EXPECT_EQ(EnumCount<E::WEAPON_OF_ZOMBIE>(), 5);
    EXPECT_EQ(EnumCount<E::SHIELD_OF_ZOMBIE>(), 3);
    EXPECT_EQ(EnumCount<E::POOLING_OBJECT>(), 21);
    EXPECT_EQ(EnumCount<E::WEAPON>(), 10);
    EXPECT_EQ(EnumCount<E::ITEM_LEVEL>(), 7);
    EXPECT_EQ(EnumCount<E::DEFENSE>(), 3);
    EXPECT_EQ(EnumCount<E::SUPPORT>(), 4);
    EXPECT_EQ(EnumCount<E::KIND_OF_UPGRADE>(), 20);
    // Numbers 0 to 55: the last is check-in day 36 at 19 + 36 = 55, which makes 56.
    EXPECT_EQ(EnumCount<E::REWARD>(), 56);
}

// Numbers and spellings that stored data depends on, odd ones included.
TEST(Vocabulary, NamesAndNumbersMatch) {
    struct Case {
        int number;
        std::string_view name, expected;
    };
    const Case cases[] = {
        {7, NameOf(E::ZOMBIE::spdier_blue), "spdier_blue"},
        {13, NameOf(E::ZOMBIE::boss_frog), "boss_frog"},
        {19, NameOf(E::REWARD::victory_gem_nightmate), "victory_gem_nightmate"},
        {2, NameOf(E::KIND_OF_UPGRADE::posion_damage50), "posion_damage50"},
        {4, NameOf(E::KIND_OF_UPGRADE::poision_time25), "poision_time25"},
        {9, NameOf(E::KIND_OF_UPGRADE::weapon_damage_10), "weapon_damage_10"},
        {0, NameOf(E::SOLDIER_STATUS::idie), "idie"},
        {2, NameOf(E::ZOMBIE_STATUS::attack), "attack"},
        {20, NameOf(E::POOLING_OBJECT::bullet_bezier_of_zombie), "bullet_bezier_of_zombie"},
        {9, NameOf(E::WEAPON::stun_gun), "stun_gun"},
        {6, NameOf(E::ITEM_LEVEL::level_7), "level_7"},
        {9, NameOf(E::REWARD::unlock_gun_glock), "unlock_gun_glock"},
        {16, NameOf(E::REWARD::unlock_defense_thorn), "unlock_defense_thorn"},
        {27, NameOf(E::REWARD::check_in_d8_bigbomb), "check_in_d8_bigbomb"},
        {55, NameOf(E::REWARD::check_in_d36_gem), "check_in_d36_gem"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.name, c.expected);
    // Spelling and number are checked apart, since reordering two enumerators would move their
    // numbers while both names still came out right.
    EXPECT_EQ(static_cast<int>(E::ZOMBIE::spdier_blue), 7);
    EXPECT_EQ(static_cast<int>(E::REWARD::victory_gem_nightmate), 19);
    EXPECT_EQ(static_cast<int>(E::KIND_OF_UPGRADE::poision_time25), 4);
    EXPECT_EQ(static_cast<int>(E::WEAPON::stun_gun), 9);
    EXPECT_EQ(static_cast<int>(E::REWARD::unlock_defense_thorn), 16);
    EXPECT_EQ(static_cast<int>(E::REWARD::check_in_d8_bigbomb), 27);
}

template <class Enum>
void ExpectNamesRoundTrip() {
    // Needs enumerators numbered from 0 without gaps, as each i below the count is cast straight
    // to the enum. Two values sharing one name would also fail here, because a name can read back
    // to only one of them.
    for (int i = 0; i < EnumCount<Enum>(); ++i) {
        const auto v = static_cast<Enum>(i);
        const auto back = EnumFromName<Enum>(NameOf(v));
        // ASSERT, because the next line dereferences the optional; it leaves only this helper, so
        // the caller goes on to the next enum.
        ASSERT_TRUE(back.has_value()) << NameOf(v);
        EXPECT_EQ(static_cast<int>(*back), i);
    }
}

TEST(Vocabulary, EveryNameReadsBackToItsValue) {
    ExpectNamesRoundTrip<E::PLATFROM>();
    ExpectNamesRoundTrip<E::DIFFICUFT>();
    ExpectNamesRoundTrip<E::ZOMBIE>();
    ExpectNamesRoundTrip<E::HAT_OF_ZOMBIE>();
    ExpectNamesRoundTrip<E::WEAPON_OF_ZOMBIE>();
    ExpectNamesRoundTrip<E::SHIELD_OF_ZOMBIE>();
    ExpectNamesRoundTrip<E::POOLING_OBJECT>();
    ExpectNamesRoundTrip<E::WEAPON>();
    ExpectNamesRoundTrip<E::ITEM_LEVEL>();
    ExpectNamesRoundTrip<E::DEFENSE>();
    ExpectNamesRoundTrip<E::SUPPORT>();
    ExpectNamesRoundTrip<E::KIND_OF_UPGRADE>();
    ExpectNamesRoundTrip<E::REWARD>();
}

TEST(Vocabulary, UnlistedNamesAndNumbersMatchNothing) {
    EXPECT_FALSE(EnumFromName<E::ZOMBIE>("spider_blue"));  // the corrected spelling is not a name
    EXPECT_FALSE(EnumFromName<E::DIFFICUFT>("Easy"));      // case matters
    EXPECT_FALSE(EnumFromName<E::DIFFICUFT>(" easy"));
    EXPECT_FALSE(EnumFromName<E::REWARD>("victory_gem_nightmare"));
    // DIFFICUFT has three values, 0 to 2, so 3 is the first number past the end; -1 tries the
    // other side.
    EXPECT_EQ(NameOf(static_cast<E::DIFFICUFT>(3)), "");
    EXPECT_EQ(NameOf(static_cast<E::WEAPON>(-1)), "");
}

TEST(Vocabulary, CheckInDayNIsRewardNineteenPlusN) {
    for (int day = 1; day <= barricade::kCheckInDays; ++day) {
        const auto r = barricade::CheckInReward(day);
        EXPECT_EQ(static_cast<int>(r), 19 + day);
        // The closing underscore keeps day 1 from accepting a name of day 10, since
        // "check_in_d10_" also begins with "check_in_d1".
        const std::string prefix = "check_in_d" + std::to_string(day) + "_";
        EXPECT_EQ(std::string(NameOf(r)).rfind(prefix, 0), 0u) << NameOf(r);
    }
    // The loop above is bounded by this constant, so without this line a smaller value would
    // shorten the check unnoticed.
    EXPECT_EQ(barricade::kCheckInDays, 36);
}

}  // namespace
