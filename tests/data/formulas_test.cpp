/*
 * Checks the arithmetic behind damage, defence points, prices, support values and stars, on live
 * catalog entries with the managers running. A test sets round base values on an entry, equips a
 * chosen set of upgrades and compares the result with one worked out by hand. Where factors are
 * applied and where fractions are cut decides the expected numbers, so a change in the order of
 * the steps can move a result by a point. Entries and equipped upgrades carry over from one case
 * to the next within a test, which is why they are set again for each case.
 */
#include <gtest/gtest.h>

#include "data/the_upgrade_manager.h"
#include "data/the_weapon_manager.h"
#include "data_env.h"
#include "engine/diag/log.h"

namespace {

using barricade::TheUpgradeManager;
using barricade::TheWeaponManager;
using E = barricade::TheEnumManager;
using U = E::KIND_OF_UPGRADE;

class Formulas : public data_test::ManagersTest {
protected:
    // Starts the managers at once, since the helpers below go through their Instance pointers.
    void SetUp() override {
        ManagersTest::SetUp();
        Start();
    }
    // Takes off whatever is equipped before putting on the given kinds, so a case never inherits a
    // bonus from the one before. An empty list means no upgrades at all.
    void Equip(std::initializer_list<U> kinds) {
        for (auto* u : TheUpgradeManager::Instance->LIST_UPGRADE_IN_GAME) u->Remove();
        for (U k : kinds) TheUpgradeManager::Instance->GetUpgrade(k)->Upgrade();
    }
    // These helpers return the live entry by reference, so a base value written through them is
    // the one the formula reads. The kind has to be in the manager's list.
    barricade::GunData& Gun(E::WEAPON w) { return *TheWeaponManager::Instance->GetWeapon(w); }
    barricade::DefenseData& Defense(E::DEFENSE d) { return *TheWeaponManager::Instance->GetDefense(d); }
    barricade::SupportData& Support(E::SUPPORT s) { return *TheWeaponManager::Instance->GetSupport(s); }
};

// Single precision with a truncation after each factor: 100 x 1.05 is 104.99999.
TEST_F(Formulas, GunDamageTruncatesAfterEachUpgrade) {
    struct Case {
        int base;
        bool five, ten;
        int expected;
    };
    // With both upgrades, 10 becomes 10.5, cut to 10, then 11; 40 becomes 42, then 46.2, cut to
    // 46. In single precision 40 x 1.05 rounds to exactly 42, while 100 x 1.05 stays just under
    // 105 and loses a point.
    const Case cases[] = {{100, true, false, 104}, {10, true, true, 11},  {40, true, true, 46},
                          {40, true, false, 42},   {40, false, true, 44}, {100, false, false, 100},
                          {10, true, false, 10},   {0, true, true, 0}};
    auto& gun = Gun(E::WEAPON::ak47);
    for (const auto& c : cases) {
        // The lists count from zero, so index 3 is the damage of level_4.
        gun.LIST_DAMAGE[3] = c.base;
        if (c.five && c.ten)
            Equip({U::weapon_damage5, U::weapon_damage_10});
        else if (c.five)
            Equip({U::weapon_damage5});
        else if (c.ten)
            Equip({U::weapon_damage_10});
        else
            Equip({});
        EXPECT_EQ(gun.GetDamage(E::ITEM_LEVEL::level_4), c.expected)
            << c.base << (c.five ? " +5%" : "") << (c.ten ? " +10%" : "");
        EXPECT_EQ(eng::Debug::LastLine(), "DAMAGE: " + std::to_string(c.expected));
    }
}

TEST_F(Formulas, UpgradePricesStopAtTheTopLevel) {
    auto& gun = Gun(E::WEAPON::m16);
    // Indexes 0 to 5 are level_1 to level_6, each with a price for the step to the next level.
    // From level_7 there is no next step, so the price is 0.
    for (int l = 0; l < 6; ++l)
        EXPECT_EQ(gun.GetPriceToUpgrade(static_cast<E::ITEM_LEVEL>(l)), gun.LIST_UPGRADE_PRICE[static_cast<size_t>(l)]);
    EXPECT_EQ(gun.GetPriceToUpgrade(E::ITEM_LEVEL::level_7), 0);
    for (auto d : {E::DEFENSE::home, E::DEFENSE::metal, E::DEFENSE::thorn})
        EXPECT_EQ(Defense(d).GetPriceToUpgrade(E::ITEM_LEVEL::level_7), 0);
}

TEST_F(Formulas, DefencePointsStepByKindAndTruncateOnce) {
    struct Case {
        E::DEFENSE kind;
        int base;
        E::ITEM_LEVEL level;
        std::initializer_list<U> ups;
        int expected;
    };
    // Points grow by a fixed step per level above the first: home 100 + 2 x 20 = 140, metal 150 +
    // 35 = 185, thorn 200 + 6 x 30 = 380. Bonuses multiply one after the other: 140 x 1.15 x 1.25
    // = 201.25, where adding them to 1.40 would give 196. Upgrades for another kind change
    // nothing.
    const Case cases[] = {
        {E::DEFENSE::home, 100, E::ITEM_LEVEL::level_3, {}, 140},
        {E::DEFENSE::home, 100, E::ITEM_LEVEL::level_3, {U::home_defense15, U::home_defense25}, 201},  // 201.25
        {E::DEFENSE::home, 100, E::ITEM_LEVEL::level_3, {U::home_defense15}, 161},
        {E::DEFENSE::home, 100, E::ITEM_LEVEL::level_3, {U::metal_defense25, U::thorn_defense15}, 140},
        {E::DEFENSE::metal, 150, E::ITEM_LEVEL::level_2, {}, 185},
        {E::DEFENSE::metal, 150, E::ITEM_LEVEL::level_2, {U::metal_defense15}, 212},  // 212.75
        {E::DEFENSE::thorn, 200, E::ITEM_LEVEL::level_7, {}, 380},
        {E::DEFENSE::thorn, 200, E::ITEM_LEVEL::level_7, {U::thorn_defense25}, 475},
    };
    for (const auto& c : cases) {
        Equip(c.ups);
        auto& d = Defense(c.kind);
        d.iBaseDefense = c.base;
        EXPECT_EQ(d.GetDefense(c.level), c.expected) << NameOf(c.kind) << " " << NameOf(c.level);
    }
    // A kind outside the list has no points.
    auto& home = Defense(E::DEFENSE::home);
    // Done last, as it overwrites the kind in the entry's live data.
    home.DATA().eDefense = static_cast<E::DEFENSE>(7);
    EXPECT_EQ(home.GetDefense(E::ITEM_LEVEL::level_1), 0);
}

TEST_F(Formulas, DefenceUpgradePriceFollowsTheShownPoints) {
    auto& home = Defense(E::DEFENSE::home);
    home.iBaseDefense = 100;
    // The unit price is pinned here so the expected prices don't depend on the configured one. The
    // price follows the points with bonuses included, so equipping defence upgrades also makes the
    // next level dearer.
    dm().PRICE_CONFIG.fUnitPriceGem_Defense = 0.35f;
    Equip({});
    EXPECT_EQ(home.GetPriceToUpgrade(E::ITEM_LEVEL::level_3), 49);  // 0.35 x 140
    Equip({U::home_defense15, U::home_defense25});
    EXPECT_EQ(home.GetPriceToUpgrade(E::ITEM_LEVEL::level_3), 70);  // 0.35 x 201 = 70.35
}

TEST_F(Formulas, SupportValuesTakeOnlyTheirOwnUpgrades) {
    // All four supports get the same base values, so any difference in the results comes from the
    // upgrades alone.
    for (auto s : {E::SUPPORT::grenade, E::SUPPORT::freeze, E::SUPPORT::poison, E::SUPPORT::big_bomb}) {
        Support(s).fEffectTime = 4.f;
        Support(s).fRange = 2.f;
        Support(s).iDamage = 7;
    }
    struct Case {
        E::SUPPORT s;
        std::initializer_list<U> ups;
        float time, range;
        int damage;
    };
    // Kept as a named local because an initializer_list only refers to its elements; the cases
    // that copy it need the array to stay alive.
    const std::initializer_list<U> all = {U::freeze_time50,   U::freeze_range25, U::posion_damage50,
                                          U::posion_range25,  U::poision_time25, U::grenade_damage25,
                                          U::grenade_range25, U::bigbom_damage25};
    // With everything equipped, each support still picks only its own bonuses: freeze time is 4 x
    // 1.5 = 6, poison time 4 x 1.25 = 5, and big_bomb has no range bonus, so its range stays 2.
    const Case cases[] = {
        {E::SUPPORT::grenade, {}, 4.f, 2.f, 7},
        {E::SUPPORT::grenade, all, 4.f, 2.5f, 8},  // 8.75 truncated
        {E::SUPPORT::freeze, all, 6.f, 2.5f, 7},
        {E::SUPPORT::poison, all, 5.f, 2.5f, 10},  // 10.5 truncated
        {E::SUPPORT::big_bomb, all, 4.f, 2.f, 8},
        {E::SUPPORT::poison, {U::grenade_damage25, U::freeze_time50}, 4.f, 2.f, 7},
    };
    for (const auto& c : cases) {
        Equip(c.ups);
        const auto& s = Support(c.s);
        EXPECT_FLOAT_EQ(s.GetTime(), c.time) << NameOf(c.s);
        EXPECT_FLOAT_EQ(s.GetRange(), c.range) << NameOf(c.s);
        EXPECT_EQ(s.GetDamage(), c.damage) << NameOf(c.s);
    }
}

TEST_F(Formulas, AnUpgradeUnknownToTheManagerIsNotApplied) {
    Equip({U::weapon_damage5});
    auto& list = TheUpgradeManager::Instance->LIST_UPGRADE_IN_GAME;
    // Drops the upgrade from the manager's list but leaves the record saying it is equipped. The
    // damage stays 100 instead of 104, so the formula goes by the manager's list and not by the
    // record alone.
    list.erase(
        std::remove_if(list.begin(), list.end(), [](auto* u) { return u->DATA().eUpgrade == U::weapon_damage5; }),
        list.end());
    EXPECT_TRUE(record().GetUpgarde(U::weapon_damage5)->bEquiped);
    Gun(E::WEAPON::ak47).LIST_DAMAGE[0] = 100;
    EXPECT_EQ(Gun(E::WEAPON::ak47).GetDamage(E::ITEM_LEVEL::level_1), 100);
}

TEST_F(Formulas, StarsForAWinFollowTheDifficulty) {
    // The last value matches none of the named difficulties and gives -1, not a star count.
    const std::pair<E::DIFFICUFT, int> cases[] = {{E::DIFFICUFT::easy, 1},
                                                  {E::DIFFICUFT::normal, 2},
                                                  {E::DIFFICUFT::nightmare, 3},
                                                  {static_cast<E::DIFFICUFT>(3), -1}};
    for (auto [d, stars] : cases) {
        record().CURRENT_DIFFICUFT = d;
        EXPECT_EQ(dm().CalculateStar(), stars);
    }
}

}  // namespace
