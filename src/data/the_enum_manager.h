/*
 * Defines the game's enumerations and, beside them, a table of names for each, so that values can
 * be turned into text and back. The helpers at the end all work from those tables: the size of a
 * table decides which numbers count as listed, and the position of a name is its value. This holds
 * only while each enumeration starts at 0 without gaps and its table has the same names in the
 * same order. A change to one therefore needs the same change to the other, and new values belong
 * at the end so that existing numbers stay put.
 */
#pragma once
// The game's shared vocabulary. The numbers are fixed (lists, jump tables and
// save files depend on them) and the names are written into the save file
// exactly as spelled here, odd spellings included.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

namespace barricade {

struct TheEnumManager {
    // android is 0, so a zero-initialized value reads as android. info_default is an ordinary
    // listed value: IsListed accepts it and NameOf returns its name.
    enum class PLATFROM : int32_t { android, ios, facebook, info_default };

    // The order carries meaning: TheDataManager::CalculateStar returns the number plus one, so
    // easy gives 1 star, normal 2 and nightmare 3. Reordering these would change what a win pays.
    enum class DIFFICUFT : int32_t { easy, normal, nightmare };

    enum class SOLDIER_STATUS : int32_t { idie, shooting, walk };

    // The digit in a name is not the number behind it: zombie_1 is 0 and zombie_6 is 5. The three
    // boss values close the list as 11 to 13.
    enum class ZOMBIE : int32_t {
        zombie_1,
        zombie_2,
        zombie_3,
        zombie_4,
        zombie_5,
        zombie_6,
        dog,
        spdier_blue,
        spider_yellow,
        ruoi,
        muoi,
        boss_mug,
        boss_soldier,
        boss_frog
    };

    enum class ZOMBIE_STATUS : int32_t { moving, die, attack };

    // Zero means no hat, just as zero means none in the weapon and shield enumerations below, so a
    // value-initialized field stands for a bare zombie.
    enum class HAT_OF_ZOMBIE : int32_t {
        NO_HAT,
        Hat_Ong,
        Hat_MuBaoHiem,
        Hat_MuThep,
        Hat_MuPhot,
        Hat_MatNaGo,
        Hat_Viking
    };
    enum class WEAPON_OF_ZOMBIE : int32_t { NO_WEAPON, weapon_GayGo, Weapon_ChuyThep, Weapon_ChuyGo, Weapon_Cole };
    enum class SHIELD_OF_ZOMBIE : int32_t { NO_SHIELD, shield_wood, shield_steel };

    // The four support entries here run grenade, freeze, bigbom, poison (9 to 12), while SUPPORT
    // runs grenade, freeze, poison, big_bomb. Adding 9 to a SUPPORT value would swap the last two,
    // so map them by name.
    enum class POOLING_OBJECT : int32_t {
        bullet,
        exploison_bullet,
        bullet_of_shotgun,
        bullet_of_bazoka,
        blood_of_zombie,
        zombie_blood_exploison,
        bullet_fire,
        smock_of_bazoka,
        main_exploison,
        support_grenade,
        support_freeze,
        support_bigbom,
        support_poison,
        effect_freeze,
        bullet_of_zombie,
        main_exploison_small,
        fire_of_enemies,
        remove_item,
        text_blood,
        freeze_range,
        bullet_bezier_of_zombie
    };

    // The unlock_gun_ entries of REWARD follow another order and another set of names, so a weapon
    // number can't be turned into its reward by adding an offset.
    enum class WEAPON : int32_t {
        colt_python,
        shotgun,
        shotgun2barrel,
        fn_p90,
        ak47,
        m16,
        m134,
        firegun,
        bazoka,
        stun_gun
    };

    // Numbers run one behind the names: level_1 is 0 and level_7 is 6.
    enum class ITEM_LEVEL : int32_t { level_1, level_2, level_3, level_4, level_5, level_6, level_7 };

    enum class DEFENSE : int32_t { home, metal, thorn };

    enum class SUPPORT : int32_t { grenade, freeze, poison, big_bomb };

    // Spelling varies between entries (posion and poision, weapon_damage5 and weapon_damage_10).
    // EnumFromName needs an exact match, so copy a name from here rather than typing it from
    // memory.
    enum class KIND_OF_UPGRADE : int32_t {
        freeze_time50,
        freeze_range25,
        posion_damage50,
        posion_range25,
        poision_time25,
        grenade_damage25,
        grenade_range25,
        bigbom_damage25,
        weapon_damage5,
        weapon_damage_10,
        home_defense25,
        home_defense15,
        metal_defense25,
        metal_defense15,
        thorn_defense25,
        thorn_defense15,
        zombie_all_speed10,
        zombie_infantry_speed20,
        zombie_airforce_speed20,
        zombie_damage20
    };

    // The check-in entries must stay one unbroken run in day order, because CheckInReward and
    // kCheckInDays compute with their numbers. A value inserted before them moves the whole run;
    // one inserted among them shifts the later days and lengthens the track.
    enum class REWARD : int32_t {
        ads_free_gem,
        ads_gift_pack_1,
        ads_gift_pack_2,
        ads_gift_pack_3,
        ads_gift_pack_4,
        unlock_gun_shotgun,
        unlock_gun_ar15,
        unlock_gun_m16,
        unlock_gun_ak47,
        unlock_gun_glock,
        unlock_gun_double_shotgun,
        unlock_gun_electric,
        unlock_gun_firegun,
        unlock_gun_minigun,
        unlock_gun_bazoka,
        unlock_defense_metal,
        unlock_defense_thorn,
        victory_gem_easy,
        victory_gem_normal,
        victory_gem_nightmate,
        check_in_d1_gem,
        check_in_d2_gem,
        check_in_d3_grenade,
        check_in_d4_gem,
        check_in_d5_freeze,
        check_in_d6_gem,
        check_in_d7_grenade,
        check_in_d8_bigbomb,
        check_in_d9_freeze,
        check_in_d10_gem,
        check_in_d11_bigbomb,
        check_in_d12_gem,
        check_in_d13_grenade,
        check_in_d14_freeze,
        check_in_d15_gem,
        check_in_d16_poison,
        check_in_d17_gem,
        check_in_d18_gem,
        check_in_d19_gem,
        check_in_d20_grenade,
        check_in_d21_freeze,
        check_in_d22_gem,
        check_in_d23_grenade,
        check_in_d24_gem,
        check_in_d25_gem,
        check_in_d26_freeze,
        check_in_d27_poison,
        check_in_d28_gem,
        check_in_d29_grenade,
        check_in_d30_gem,
        check_in_d31_bigbomb,
        check_in_d32_grenade,
        check_in_d33_gem,
        check_in_d34_gem,
        check_in_d35_poison,
        check_in_d36_gem
    };
};

/// Names of every value of an enumeration, indexed by its number.
template <class E>
struct EnumNames;

// Takes the names as variadic arguments because their commas would otherwise split them into
// separate macro parameters. std::to_array takes the length from the list, so no count needs
// updating. The general EnumNames has no body, so using a helper on an enumeration without a table
// fails to compile.
#define BARRICADE_ENUM_NAMES(E, ...)                                                  \
    template <>                                                                       \
    struct EnumNames<TheEnumManager::E> {                                             \
        static constexpr auto names = std::to_array<std::string_view>({__VA_ARGS__}); \
    }

// Nothing compares these tables with the enumerations at compile time. A name missing at the end
// makes the last value unlisted; one missing in the middle gives each later value its neighbor's
// name.
BARRICADE_ENUM_NAMES(PLATFROM, "android", "ios", "facebook", "info_default");
BARRICADE_ENUM_NAMES(DIFFICUFT, "easy", "normal", "nightmare");
BARRICADE_ENUM_NAMES(SOLDIER_STATUS, "idie", "shooting", "walk");
BARRICADE_ENUM_NAMES(ZOMBIE, "zombie_1", "zombie_2", "zombie_3", "zombie_4", "zombie_5", "zombie_6", "dog",
                     "spdier_blue", "spider_yellow", "ruoi", "muoi", "boss_mug", "boss_soldier", "boss_frog");
BARRICADE_ENUM_NAMES(ZOMBIE_STATUS, "moving", "die", "attack");
BARRICADE_ENUM_NAMES(HAT_OF_ZOMBIE, "NO_HAT", "Hat_Ong", "Hat_MuBaoHiem", "Hat_MuThep", "Hat_MuPhot", "Hat_MatNaGo",
                     "Hat_Viking");
BARRICADE_ENUM_NAMES(WEAPON_OF_ZOMBIE, "NO_WEAPON", "weapon_GayGo", "Weapon_ChuyThep", "Weapon_ChuyGo", "Weapon_Cole");
BARRICADE_ENUM_NAMES(SHIELD_OF_ZOMBIE, "NO_SHIELD", "shield_wood", "shield_steel");
BARRICADE_ENUM_NAMES(POOLING_OBJECT, "bullet", "exploison_bullet", "bullet_of_shotgun", "bullet_of_bazoka",
                     "blood_of_zombie", "zombie_blood_exploison", "bullet_fire", "smock_of_bazoka", "main_exploison",
                     "support_grenade", "support_freeze", "support_bigbom", "support_poison", "effect_freeze",
                     "bullet_of_zombie", "main_exploison_small", "fire_of_enemies", "remove_item", "text_blood",
                     "freeze_range", "bullet_bezier_of_zombie");
BARRICADE_ENUM_NAMES(WEAPON, "colt_python", "shotgun", "shotgun2barrel", "fn_p90", "ak47", "m16", "m134", "firegun",
                     "bazoka", "stun_gun");
BARRICADE_ENUM_NAMES(ITEM_LEVEL, "level_1", "level_2", "level_3", "level_4", "level_5", "level_6", "level_7");
BARRICADE_ENUM_NAMES(DEFENSE, "home", "metal", "thorn");
BARRICADE_ENUM_NAMES(SUPPORT, "grenade", "freeze", "poison", "big_bomb");
BARRICADE_ENUM_NAMES(KIND_OF_UPGRADE, "freeze_time50", "freeze_range25", "posion_damage50", "posion_range25",
                     "poision_time25", "grenade_damage25", "grenade_range25", "bigbom_damage25", "weapon_damage5",
                     "weapon_damage_10", "home_defense25", "home_defense15", "metal_defense25", "metal_defense15",
                     "thorn_defense25", "thorn_defense15", "zombie_all_speed10", "zombie_infantry_speed20",
                     "zombie_airforce_speed20", "zombie_damage20");
BARRICADE_ENUM_NAMES(REWARD, "ads_free_gem", "ads_gift_pack_1", "ads_gift_pack_2", "ads_gift_pack_3", "ads_gift_pack_4",
                     "unlock_gun_shotgun", "unlock_gun_ar15", "unlock_gun_m16", "unlock_gun_ak47", "unlock_gun_glock",
                     "unlock_gun_double_shotgun", "unlock_gun_electric", "unlock_gun_firegun", "unlock_gun_minigun",
                     "unlock_gun_bazoka", "unlock_defense_metal", "unlock_defense_thorn", "victory_gem_easy",
                     "victory_gem_normal", "victory_gem_nightmate", "check_in_d1_gem", "check_in_d2_gem",
                     "check_in_d3_grenade", "check_in_d4_gem", "check_in_d5_freeze", "check_in_d6_gem",
                     "check_in_d7_grenade", "check_in_d8_bigbomb", "check_in_d9_freeze", "check_in_d10_gem",
                     "check_in_d11_bigbomb", "check_in_d12_gem", "check_in_d13_grenade", "check_in_d14_freeze",
                     "check_in_d15_gem", "check_in_d16_poison", "check_in_d17_gem", "check_in_d18_gem",
                     "check_in_d19_gem", "check_in_d20_grenade", "check_in_d21_freeze", "check_in_d22_gem",
                     "check_in_d23_grenade", "check_in_d24_gem", "check_in_d25_gem", "check_in_d26_freeze",
                     "check_in_d27_poison", "check_in_d28_gem", "check_in_d29_grenade", "check_in_d30_gem",
                     "check_in_d31_bigbomb", "check_in_d32_grenade", "check_in_d33_gem", "check_in_d34_gem",
                     "check_in_d35_poison", "check_in_d36_gem");

#undef BARRICADE_ENUM_NAMES

/// Number of listed values.
template <class E>
constexpr int EnumCount() {
    // Counts names, not enumerators: WEAPON has ten names, so it yields 10 and the listed numbers
    // are 0 to 9.
    return static_cast<int>(EnumNames<E>::names.size());
}

/// True for a number in the listed set.
template <class E>
constexpr bool IsListed(E value) {
    // An enumeration with a fixed underlying type can hold any int32_t, for instance after a cast
    // from loaded data. The comparison is signed, so negative numbers are rejected too.
    const auto n = static_cast<std::underlying_type_t<E>>(value);
    return n >= 0 && n < EnumCount<E>();
}

/// The value's name; empty for a number outside the listed set.
template <class E>
constexpr std::string_view NameOf(E value) {
    // The range test comes before the indexing, so an unlisted number never reaches the array. The
    // view points at a string literal and stays valid for the whole run.
    return IsListed(value) ? EnumNames<E>::names[static_cast<size_t>(value)] : std::string_view{};
}

/// The value with exactly this name (case and spelling matter), or nothing.
template <class E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    const auto& names = EnumNames<E>::names;
    // The index of the match is the value itself: "ak47" is found at 4 in the WEAPON table and
    // becomes WEAPON::ak47. An empty name matches nothing, since no table holds one.
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

/// Day N (1-based) of the check-in track is REWARD value 19 + N.
constexpr TheEnumManager::REWARD CheckInReward(int day) {
    // Day 1 gives 20 and day 5 gives 24, check_in_d5_freeze. The day is not range-checked: 0 lands
    // on victory_gem_nightmate (19), and 37 gives 56, which IsListed rejects. Callers keep it
    // within 1 to kCheckInDays.
    return static_cast<TheEnumManager::REWARD>(static_cast<int>(TheEnumManager::REWARD::check_in_d1_gem) + day - 1);
}

/// Length of the check-in track.
inline constexpr int kCheckInDays = static_cast<int>(TheEnumManager::REWARD::check_in_d36_gem) -
                                    static_cast<int>(TheEnumManager::REWARD::check_in_d1_gem) + 1;

}  // namespace barricade
