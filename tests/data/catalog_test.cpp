/*
 * Loads the shipped JSON assets and checks that they describe a playable and consistent game, then
 * damages them one at a time and checks the exact error the parser reports. For the damage cases
 * the texts are read afresh, one is parsed, edited and written back, and ParseGameCatalog must
 * return null and fill in the message. Many checks address records by position, such as guns[8] or
 * the reward at index 36, so reordering an asset means updating the tests as well.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "data/game_catalog.h"
#include "data_env.h"
#include "engine/resources/resources.h"

namespace {

using barricade::CatalogTexts;
using barricade::ParseGameCatalog;
using json = nlohmann::json;
using E = barricade::TheEnumManager;

// Returns the texts by value, so a caller can spoil its copy without affecting the next one. A
// file that can't be read is reported by name and the remaining files are still tried.
CatalogTexts ShippedTexts() {
    CatalogTexts t;
    // Pairs a file name with the member that receives its text; the pointers refer to the local t,
    // which outlives the loop.
    const std::pair<const char*, std::string*> files[] = {
        {"guns.json", &t.guns},          {"defenses.json", &t.defenses},        {"supports.json", &t.supports},
        {"upgrades.json", &t.upgrades},  {"price_config.json", &t.priceConfig}, {"rewards.json", &t.rewards},
        {"game_info.json", &t.gameInfo}, {"sprites.json", &t.sprites}};
    for (auto [name, out] : files)
        EXPECT_TRUE(eng::Resources::ReadAssetText(std::string("data/") + name, *out)) << name;
    return t;
}

TEST(ShippedCatalog, HasOneOfEveryKindAndAPlayableStart) {
    const auto c = data_test::ShippedCatalog();
    ASSERT_NE(c, nullptr);
    // The binding tests expect the same numbers of guns, defences, supports and upgrades in a
    // save, so a new catalog entry changes both places.
    EXPECT_EQ(c->guns.size(), 10u);
    EXPECT_EQ(c->defenses.size(), 3u);
    EXPECT_EQ(c->supports.size(), 4u);
    EXPECT_EQ(c->upgrades.size(), 20u);
    EXPECT_EQ(c->rewards.size(), 56u);
    EXPECT_EQ(c->infoGames.size(), 4u);

    // The pistol starts the progression as the one default gun; the minigun and bazooka end it.
    EXPECT_EQ(c->guns.front()->ORIGINAL_DATA.eWeapon, E::WEAPON::colt_python);
    EXPECT_TRUE(c->guns.front()->ORIGINAL_DATA.bIsDefaultGun);
    EXPECT_EQ(c->guns[8]->ORIGINAL_DATA.eWeapon, E::WEAPON::m134);
    EXPECT_EQ(c->guns[9]->ORIGINAL_DATA.eWeapon, E::WEAPON::bazoka);
    std::set<E::WEAPON> kinds;
    // Running values from the previous gun that took part in the check. Prices must rise strictly
    // while levels may repeat: prices of 100, 200, 200 fail at the third gun, but levels of 0, 3,
    // 3 pass.
    int lastLevel = 0, lastPrice = 0;
    for (const auto& g : c->guns) {
        kinds.insert(g->ORIGINAL_DATA.eWeapon);
        // The default gun is left out before lastPrice is touched, so its own price has no effect
        // on the sequence.
        if (g->ORIGINAL_DATA.bIsDefaultGun) continue;
        EXPECT_FALSE(g->ORIGINAL_DATA.bUnlocked) << g->strNAME;
        EXPECT_GT(g->iPriceToUnlock, lastPrice) << g->strNAME << ": gem prices rise along the armory";
        lastPrice = g->iPriceToUnlock;
        // Gem-only guns take part in the price order but not in the level order. Leaving lastLevel
        // alone lets the next progress gun be compared with the last one that unlocks by level.
        if (g->bIsOnlyCoinUnlock) continue;
        EXPECT_GE(g->iLevelToUnlock, lastLevel) << g->strNAME;
        lastLevel = g->iLevelToUnlock;
        EXPECT_GT(g->ORIGINAL_DATA.iCurrentAmmo, 0) << g->strNAME << " is usable when it unlocks";
    }
    // A set drops repeats, so ten kinds from ten guns means that no kind appears twice.
    EXPECT_EQ(kinds.size(), 10u);
    EXPECT_LE(lastLevel, c->totalLevelInGame) << "every progress unlock is reachable";

    // The first armory visit unlocks the FN P90, which starts the equip tutorial.
    const auto& p90 = *c->guns[1];
    EXPECT_EQ(p90.ORIGINAL_DATA.eWeapon, E::WEAPON::fn_p90);
    EXPECT_EQ(p90.iLevelToUnlock, 0);
    EXPECT_FALSE(p90.bIsOnlyCoinUnlock);

    EXPECT_EQ(c->defenses.front()->ORIGINAL_DATA.eDefense, E::DEFENSE::home);
    EXPECT_TRUE(c->defenses.front()->ORIGINAL_DATA.bDefault);
    int stars = 0;
    for (const auto& u : c->upgrades) stars += u->iStar;
    // The ceiling is three stars for each level. With 20 levels, for example, all upgrades
    // together could cost at most 60.
    EXPECT_LE(stars, 3 * c->totalLevelInGame) << "every star upgrade can be afforded at once";
}

// The armory draws damage / 420 and defence points / 400 as bars.
TEST(ShippedCatalog, TopLevelsFitTheArmoryBarsAndUpgradesGrow) {
    const auto c = data_test::ShippedCatalog();
    ASSERT_NE(c, nullptr);
    for (const auto& g : c->guns) {
        // Checking the last level is enough, because the next loop proves that damage rises
        // strictly from level to level.
        EXPECT_LE(g->LIST_DAMAGE.back(), 420) << g->strNAME;
        for (size_t i = 1; i < g->LIST_DAMAGE.size(); ++i) EXPECT_GT(g->LIST_DAMAGE[i], g->LIST_DAMAGE[i - 1]);
        for (size_t i = 1; i < g->LIST_UPGRADE_PRICE.size(); ++i)
            EXPECT_GT(g->LIST_UPGRADE_PRICE[i], g->LIST_UPGRADE_PRICE[i - 1]) << g->strNAME;
    }
    // Indexed by the numeric value of the defence kind, so the order of these steps must follow
    // the enum.
    const int step[] = {20, 35, 30};
    for (const auto& d : c->defenses)
        EXPECT_LE(d->iBaseDefense + 6 * step[static_cast<int>(d->ORIGINAL_DATA.eDefense)], 400) << d->strName;
}

TEST(ShippedCatalog, RewardsFollowTheirKinds) {
    const auto c = data_test::ShippedCatalog();
    ASSERT_NE(c, nullptr);
    for (const auto& r : c->rewards) {
        const std::string name(NameOf(r.eReward));
        // Searching backwards from position 0 can only match at the start, which makes these
        // prefix tests. Rewards outside these groups are not required to carry a value.
        const bool grants = name.rfind("check_in_", 0) == 0 || name.rfind("victory_", 0) == 0 || name == "ads_free_gem";
        if (grants) {
            EXPECT_GT(r.iValue, 0) << name;
        }
        // No suffix is the ending of another, so at most one row applies to a name, and a name
        // that fits none skips the icon check. ads_free_gem ends in "_gem", so it must have both a
        // value and the gem icon.
        const std::pair<const char*, const char*> icons[] = {{"_gem", "ui/gem"},
                                                             {"_bigbomb", "support/big_bomb"},
                                                             {"_grenade", "support/grenade"},
                                                             {"_freeze", "support/freeze"},
                                                             {"_poison", "support/poison"}};
        for (auto [suffix, icon] : icons) {
            if (name.ends_with(suffix)) {
                EXPECT_EQ(r.sprIcon, icon) << name;
            }
        }
        EXPECT_FALSE(r.strContent.empty()) << name;
    }
}

// A bad asset fails the whole load with one message naming file and field.
TEST(CatalogErrors, NameTheFileAndTheField) {
    struct Case {
        // A pointer to member, which lets one loop pick a different text for each case.
        std::string CatalogTexts::*file;
        // Works on the parsed document, so the result is still well-formed JSON and the failure
        // comes from the catalog's own rules.
        std::function<void(json&)> breakIt;
        // Compared in full, so rewording a parser message means changing it here too.
        std::string expected;
    };
    // Indexes count from 0 and appear unchanged in the message, so an edit to j[3] is reported as
    // '[3]'. Rules about a whole list, such as having exactly one default gun, name the field
    // without an index because no single record is at fault. A missing record is reported the same
    // way, with the name that was not found.
    const Case cases[] = {
        {&CatalogTexts::guns, [](json& j) { j[0]["LIST_DAMAGE"].erase(6); },
         "data/guns.json: field '[0].LIST_DAMAGE': expected a list of 7 items, got 6"},
        {&CatalogTexts::guns, [](json& j) { j[3]["ORIGINAL_DATA"]["eWeapon"] = "ak74"; },
         "data/guns.json: field '[3].ORIGINAL_DATA.eWeapon': unknown name \"ak74\""},
        {&CatalogTexts::guns, [](json& j) { j[2].erase("strNAME"); }, "data/guns.json: field '[2].strNAME': missing"},
        {&CatalogTexts::guns, [](json& j) { j[1]["iPriceToUnlock"] = "cheap"; },
         "data/guns.json: field '[1].iPriceToUnlock': expected an integer, got \"cheap\""},
        {&CatalogTexts::guns, [](json& j) { j[4]["LIST_UPGRADE_PRICE"][2] = -5; },
         "data/guns.json: field '[4].LIST_UPGRADE_PRICE[2]': must be at least 0, got -5"},
        {&CatalogTexts::guns, [](json& j) { j[5]["iMaxAmo"] = 3; },
         "data/guns.json: field '[5].iMaxAmo': not a known field"},
        {&CatalogTexts::guns, [](json& j) { j[6]["ORIGINAL_DATA"]["eWeapon"] = "ak47"; },
         "data/guns.json: field '[6].ORIGINAL_DATA.eWeapon': 'ak47' appears twice"},
        {&CatalogTexts::guns, [](json& j) { j[0]["ORIGINAL_DATA"]["bIsDefaultGun"] = false; },
         "data/guns.json: field 'ORIGINAL_DATA.bIsDefaultGun': exactly one gun must be the default, found 0"},
        {&CatalogTexts::guns, [](json& j) { j[2]["ORIGINAL_DATA"]["bEquiped"] = true; },
         "data/guns.json: field '[2].ORIGINAL_DATA.bEquiped': a locked gun cannot start equipped"},
        {&CatalogTexts::guns, [](json& j) { j[7]["fTimeloadOrBullet"] = 0; },
         "data/guns.json: field '[7].fTimeloadOrBullet': must be at least 0.001, got 0"},
        {&CatalogTexts::defenses, [](json& j) { j[1].erase("iBaseDefense"); },
         "data/defenses.json: field '[1].iBaseDefense': missing"},
        {&CatalogTexts::defenses, [](json& j) { j[0]["ORIGINAL_DATA"]["bDefault"] = false; },
         "data/defenses.json: field 'ORIGINAL_DATA.bDefault': exactly one defence must be the default, found 0"},
        {&CatalogTexts::supports, [](json& j) { j[2]["iMaxValue"] = -1; },
         "data/supports.json: field '[2].iMaxValue': must be at least 0, got -1"},
        {&CatalogTexts::upgrades, [](json& j) { j[19]["ORIGINAL_DATA"]["eUpgrade"] = "poison_time25"; },
         "data/upgrades.json: field '[19].ORIGINAL_DATA.eUpgrade': unknown name \"poison_time25\""},
        {&CatalogTexts::priceConfig, [](json& j) { j["fUnitPriceGem_Defense"] = -1.5; },
         "data/price_config.json: field 'fUnitPriceGem_Defense': must be at least 0, got -1.5"},
        {&CatalogTexts::rewards, [](json& j) { j.erase(36); },
         "data/rewards.json: field 'eReward': no record for 'check_in_d17_gem'"},
        {&CatalogTexts::gameInfo, [](json& j) { j["LIST_INFO_GAME"].erase(0); },
         "data/game_info.json: field 'LIST_INFO_GAME': no record for 'android' (the game's own platform)"},
        {&CatalogTexts::gameInfo, [](json& j) { j["LIST_INFO_GAME"][1]["NAME_GAME"] = 7; },
         "data/game_info.json: field 'LIST_INFO_GAME[1].NAME_GAME': expected a string, got 7"},
        {&CatalogTexts::sprites, [](json& j) { j["LIST_HAT_FOR_ZOMBIE"][0]["eHat"] = "Hat_Cowboy"; },
         "data/sprites.json: field 'LIST_HAT_FOR_ZOMBIE[0].eHat': unknown name \"Hat_Cowboy\""},
    };
    for (const auto& c : cases) {
        // Fresh texts for each case, so the only damage present is the one under test.
        CatalogTexts t = ShippedTexts();
        json j = json::parse(t.*c.file);
        c.breakIt(j);
        // Writing the document back loses the original layout, which doesn't matter because these
        // messages name fields and not text positions.
        t.*c.file = j.dump();
        std::string error;
        EXPECT_EQ(ParseGameCatalog(t, error), nullptr) << c.expected;
        // An exact match also proves that one problem gives one message, with nothing added before
        // or after it.
        EXPECT_EQ(error, c.expected);
    }
}

TEST(CatalogErrors, BrokenJsonAndMissingFiles) {
    CatalogTexts t = ShippedTexts();
    // The comma before the closing brace is not allowed in JSON, so this fails before any field is
    // looked at.
    t.rewards = "[{\"eReward\": \"ads_free_gem\",}]";
    std::string error;
    EXPECT_EQ(ParseGameCatalog(t, error), nullptr);
    // Only the beginning is compared, since the column and the words after it come from the JSON
    // library.
    EXPECT_EQ(error.rfind("data/rewards.json: not valid JSON (parse error at line 1, column ", 0), 0u) << error;

    // The assets directory is a global setting. It is put back straight after the load and before
    // the result is checked, so later tests in the same process still find the real files.
    const std::string assets = eng::PlatformInfo::AssetsDir();
    eng::PlatformInfo::SetAssetsDir("/nonexistent/assets");
    EXPECT_EQ(barricade::LoadGameCatalog(error), nullptr);
    eng::PlatformInfo::SetAssetsDir(assets);
    // None of the files exists there, yet only guns.json is named, so loading ends at the first
    // failure. The variable still held the earlier parse error, so the match also shows that a new
    // failure replaces the old text.
    EXPECT_EQ(error, "data/guns.json: cannot be read from /nonexistent/assets/data");
}

}  // namespace
