// Zombie and level configuration: the formulas with their worked numbers,
// the item rolls, and loading the authored files.
#include "battle_env.h"
#include "data/level_data.h"
#include "data/the_upgrade_manager.h"
#include "data/zombie_data.h"
#include "engine/resources/resources.h"

namespace battle_test {
namespace {

using barricade::LevelData;
using barricade::ZombieData;
using DIFF = TheEnumManager::DIFFICUFT;
using UP = TheEnumManager::KIND_OF_UPGRADE;

// Builds a bare record in memory, so the formula tests don't depend on the shipped zombie files.
// Speed 1 and damage 10 are round on purpose: with them an upgrade's factor can be read straight
// off the result, 0.8 for a speed cut by a fifth and 8 for damage cut by a fifth.
ZombieData Kind(int hpBase, bool boss = false, bool flying = false) {
    ZombieData d;
    d.iHpBase = hpBase;
    d.bIsBoss = boss;
    d.bIsFlying = flying;
    d.fSpeed = 1.f;
    d.fDamage = 10.f;
    return d;
}

// An ordinary zombie gets wave factor * wave + 8 * level + base factor * base, with the pairs easy
// 2 and 1, normal 3 and 1.5, nightmare 5 and 2. The sum is cut to a whole number: normal at level
// 2, wave 1, base 15 gives 3 + 16 + 22.5 = 41.5, so 41. A boss takes only base * base factor and
// ignores level and wave: normal with base 7 gives 10.5, so 10 even at level 9, wave 9.
TEST(ZombieDataFormulas, HitPointsByDifficultyLevelAndWave) {
    struct Case {
        DIFF diff;
        int level, wave, base;
        bool boss;
        int hp;
    };
    const Case cases[] = {
        {DIFF::easy, 1, 0, 10, false, 18},      {DIFF::normal, 2, 1, 15, false, 41},
        {DIFF::nightmare, 5, 3, 20, false, 95}, {DIFF::easy, 1, 1, 10, false, 20},
        {DIFF::normal, 1, 1, 10, false, 26},    {DIFF::nightmare, 1, 1, 10, false, 33},
        {DIFF::easy, 2, 0, 10, false, 26},      {DIFF::easy, 1, 0, 15, true, 15},
        {DIFF::normal, 1, 0, 15, true, 22},     {DIFF::nightmare, 1, 0, 15, true, 30},
        {DIFF::normal, 9, 9, 7, true, 10},
    };
    for (const Case& c : cases) {
        ZombieData d = Kind(c.base, c.boss);
        EXPECT_EQ(d.GetHp(c.level, c.wave, c.diff), c.hp) << c.level << "/" << c.wave << "/" << c.base;
    }
}

// GetHp leaves the chosen pair of factors in the record, so for an ordinary zombie one call can
// influence a later one. The calls below therefore have to run in this order on the same object.
TEST(ZombieDataFormulas, HitPointsStoreTheDifficultyPairUnlessUnlisted) {
    ZombieData d = Kind(10);
    d.GetHp(1, 0, DIFF::nightmare);
    EXPECT_FLOAT_EQ(d.fBienThien, ZombieData::BienThien_HARD);
    EXPECT_FLOAT_EQ(d.fDistanceBaseHp, ZombieData::fDistanceBaseHp_Nightmare);
    // A difficulty outside the list keeps the last pair.
    EXPECT_EQ(d.GetHp(1, 1, static_cast<DIFF>(7)), static_cast<int>(5.f + 8.f + 20.f));
    ZombieData boss = Kind(15, true);
    // With a difficulty outside the list even a boss falls through to the ordinary sum. This
    // record is fresh, so it still holds the easy pair: 2 * 0 + 8 * 1 + 1 * 15 = 23.
    EXPECT_EQ(boss.GetHp(1, 0, static_cast<DIFF>(7)), 8 + 15);
    EXPECT_FLOAT_EQ(boss.fBienThien, ZombieData::BienThien_EASY);
    boss.GetHp(3, 3, DIFF::normal);
    EXPECT_FLOAT_EQ(boss.fDistanceBaseHp, ZombieData::fDistanceBaseHp_Easy);  // bosses leave it alone
}

class UpgradeFormulaTest : public BattleTest {
protected:
    void Equip(std::initializer_list<UP> ups) {
        for (UP u : ups) barricade::TheUpgradeManager::Instance->GetUpgrade(u)->Upgrade();
    }
};

// Speed cuts multiply, they don't add: 10% and 20% off leave 0.9 * 0.8 = 0.72, not 0.7. The
// upgrade for all zombies reaches both kinds, while the infantry and airforce ones each reach only
// their own. Upgrades stay in force for the rest of the test, so each Equip builds on the one
// before.
TEST_F(UpgradeFormulaTest, SpeedAndDamageWithTheStarUpgrades) {
    Build(true);
    ZombieData walker = Kind(10), flyer = Kind(10, false, true);
    EXPECT_FLOAT_EQ(walker.GetSpeed(), 1.f);
    EXPECT_FLOAT_EQ(walker.GetDamage(), 10.f);
    Equip({UP::zombie_airforce_speed20});
    EXPECT_FLOAT_EQ(walker.GetSpeed(), 1.f);
    EXPECT_FLOAT_EQ(flyer.GetSpeed(), 0.8f);
    Equip({UP::zombie_all_speed10, UP::zombie_infantry_speed20, UP::zombie_damage20});
    EXPECT_FLOAT_EQ(walker.GetSpeed(), 1.f * 0.9f * 0.8f);
    EXPECT_NEAR(walker.GetSpeed(), 0.72f, 1e-6f);
    EXPECT_FLOAT_EQ(flyer.GetSpeed(), 0.9f * 0.8f);
    EXPECT_FLOAT_EQ(walker.GetDamage(), 8.f);
}

// Checks the same formula through a real release, where level and difficulty come from the player
// record instead of arguments. The record counts levels from 0, so index 4 is level 5 and adds 8 *
// 5 = 40.
TEST_F(UpgradeFormulaTest, ReleasedZombiesUseTheRecordsLevelAndDifficulty) {
    Build(true);
    auto& record = barricade::TheDataManager::Instance->THE_DATA_PLAYER();
    record.iCurrentLevel = 4;
    record.CURRENT_DIFFICUFT = DIFF::normal;
    // The bases come from the zombie files; the level (5), the wave (0) and normal's 1.5 from the record.
    const float walkerBase = static_cast<float>(scene_.Kind(ZK::zombie_1)->iHpBase);
    const float bossBase = static_cast<float>(scene_.Kind(ZK::boss_mug)->iHpBase);
    barricade::Zombie* z = scene_.Release(ZK::zombie_1, {3.f, 0.f});
    // The inner cast repeats the cut to a whole number that GetHp makes before the health is
    // stored as a float; without it an odd base would differ by the half that normal's 1.5 leaves.
    EXPECT_FLOAT_EQ(z->HEALTH->iHP, static_cast<float>(static_cast<int>(3.f * 0.f + 40.f + 1.5f * walkerBase)));
    barricade::Zombie* boss = scene_.Release(ZK::boss_mug, {3.f, 0.f});
    EXPECT_FLOAT_EQ(boss->HEALTH->iHP, static_cast<float>(static_cast<int>(bossBase * 1.5f)));
}

TEST(LevelDataRolls, ItemRollsDrawOnlyWhenTheyMust) {
    LevelData::Zombie e;
    e.eHat = TheEnumManager::HAT_OF_ZOMBIE::NO_HAT;
    e.fPercent_HasHat = 1.f;
    // Comparing the generator's state is how the test sees that no number was drawn. A needless
    // draw would shift every later random result in a seeded battle.
    const uint64_t before = eng::Random::State();
    EXPECT_FALSE(e.IsHat());  // no item: never, and no draw
    e.eHat = TheEnumManager::HAT_OF_ZOMBIE::Hat_Viking;
    EXPECT_TRUE(e.IsHat());  // a chance of exactly 1: always, and no draw
    EXPECT_EQ(eng::Random::State(), before);
    e._randomValue = -1.f;
    e.fPercent_HasHat = 0.5f;
    int got = 0;
    for (int i = 0; i < 4000; ++i) {
        const bool has = e.IsHat();
        // The roll leaves its draw in _randomValue, so each answer can be checked against the
        // number behind it. A draw equal to the chance counts as a success.
        EXPECT_EQ(has, e._randomValue <= 0.5f);
        got += has;
    }
    // Over 4000 rolls at one half the standard error is about 0.008, so 0.04 allows roughly five
    // of them.
    EXPECT_NEAR(got / 4000.f, 0.5f, 0.04f);
    e.eShield = TheEnumManager::SHIELD_OF_ZOMBIE::shield_wood;
    e.fPercent_HasShield = 0.f;
    // A chance of 0 still draws, and because the comparison includes equality, a draw of exactly 0
    // would grant the shield. That is why the expectation isn't simply false.
    for (int i = 0; i < 200; ++i) EXPECT_EQ(e.IsShield(), e._randomValue == 0.f);
    e.eWeapon = TheEnumManager::WEAPON_OF_ZOMBIE::NO_WEAPON;
    e.fPercent_HasWeapon = 1.f;
    EXPECT_FALSE(e.IsWeapon());
}

// Kinds may repeat in the list, and entries of one kind aren't merged: zombie_2 appears twice, and
// the lookup returns the first entry with its hat but without the second one's shield. Fields left
// out keep their defaults, and a kind that isn't listed gives null.
TEST(LevelDataFile, ParsesAndFindsKinds) {
    const std::string text = R"({
        "iTotalWave": 6, "iConfigSpecialStatus": 3, "prefabBoss": "boss_frog", "sprBackground": "bg/battle_1",
        "LIST_ZOMBIE_IN_LEVEL": [
            {"ZOMBIE": "zombie_2", "eHat": "Hat_Ong", "fPercent_HasHat": 0.25},
            {"ZOMBIE": "dog"},
            {"ZOMBIE": "zombie_2", "eShield": "shield_steel", "fPercent_HasShield": 1}
        ]})";
    LevelData d;
    std::string error;
    ASSERT_TRUE(barricade::ParseLevelData(text, "Level_3", d, error)) << error;
    EXPECT_EQ(d.iTotalWave, 6);
    EXPECT_FLOAT_EQ(d.iConfigSpecialStatus, 3.f);
    ASSERT_TRUE(d.eBoss.has_value());
    EXPECT_EQ(*d.eBoss, ZK::boss_frog);
    EXPECT_EQ(d.strBackground, "bg/battle_1");
    ASSERT_EQ(d.LIST_ZOMBIE_IN_LEVEL.size(), 3u);
    LevelData::Zombie* first = d.GetZombie(ZK::zombie_2);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, &d.LIST_ZOMBIE_IN_LEVEL[0]);  // the first entry of the kind
    EXPECT_EQ(first->eHat, TheEnumManager::HAT_OF_ZOMBIE::Hat_Ong);
    EXPECT_EQ(first->eShield, TheEnumManager::SHIELD_OF_ZOMBIE::NO_SHIELD);
    EXPECT_EQ(d.GetZombie(ZK::muoi), nullptr);
}

struct BadFile {
    const char* text;
    const char* error;
};

// Errors have the form file, then the path of the field, then the reason, and a list entry carries
// its index, as in LIST_ZOMBIE_IN_LEVEL[0].ZOMBIE. The texts are compared whole, so rewording a
// message means changing this table too.
TEST(LevelDataFile, BadDataNamesTheFileAndTheField) {
    const BadFile cases[] = {
        {R"({"LIST_ZOMBIE_IN_LEVEL": [{"ZOMBIE": "dog"}]})", "Level_9: field 'iTotalWave': missing"},
        {R"({"iTotalWave": 0, "LIST_ZOMBIE_IN_LEVEL": [{"ZOMBIE": "dog"}]})",
         "Level_9: field 'iTotalWave': must be between 1 and 1000, got 0"},
        {R"({"iTotalWave": 2, "LIST_ZOMBIE_IN_LEVEL": []})",
         "Level_9: field 'LIST_ZOMBIE_IN_LEVEL': expected a list of at least 1 item, got 0"},
        {R"({"iTotalWave": 2, "LIST_ZOMBIE_IN_LEVEL": [{"ZOMBIE": "cat"}]})",
         "Level_9: field 'LIST_ZOMBIE_IN_LEVEL[0].ZOMBIE': unknown name \"cat\""},
        {R"({"iTotalWave": 2, "LIST_ZOMBIE_IN_LEVEL": [{"ZOMBIE": "dog", "fPercent_HasHat": 30}]})",
         "Level_9: field 'LIST_ZOMBIE_IN_LEVEL[0].fPercent_HasHat': must be between 0 and 1, got 30"},
        {"[2]", "Level_9: expected an object, got a list"},
    };
    for (const BadFile& c : cases) {
        LevelData d;
        // A marker no case would load: if it survives the failed parse, the target wasn't written
        // to.
        d.iTotalWave = 42;
        std::string error;
        EXPECT_FALSE(barricade::ParseLevelData(c.text, "Level_9", d, error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(d.iTotalWave, 42);  // nothing half-loaded
    }
    LevelData d;
    std::string error;
    EXPECT_FALSE(barricade::ParseLevelData(R"({"iTotalWave": 2,)", "Level_9", d, error));
    // rfind with position 0 tests for a prefix. The column and the parser's own wording after it
    // are left open.
    EXPECT_EQ(error.rfind("Level_9: not valid JSON (parse error at line 1, column ", 0), 0u) << error;
}

// The expected errors also fix the order of the checks: the "wolf" record lacks nearly every
// field, yet the unknown name is what gets reported. Speed may be 0, but the reload time must be
// above 0.
TEST(ZombieDataFile, BadDataNamesTheFileAndTheField) {
    const BadFile cases[] = {
        {R"({"eZombie": "dog", "bIsFlying": false, "bIsBoss": false, "bCanShot": false, "fSpeed": 1, "fDamage": 1, "fReloadAttackTime": 1})",
         "z.json: field 'iHpBase': missing"},
        {R"({"eZombie": "wolf"})", "z.json: field 'eZombie': unknown name \"wolf\""},
        {R"({"eZombie": "dog", "bIsFlying": "no"})", "z.json: field 'bIsFlying': expected true or false, got \"no\""},
        {R"({"eZombie": "dog", "bIsFlying": false, "bIsBoss": false, "bCanShot": false, "iHpBase": 5, "fSpeed": -1, "fDamage": 1, "fReloadAttackTime": 1})",
         "z.json: field 'fSpeed': must be at least 0, got -1"},
        {R"({"eZombie": "dog", "bIsFlying": false, "bIsBoss": false, "bCanShot": false, "iHpBase": 5, "fSpeed": 1, "fDamage": 1, "fReloadAttackTime": 0})",
         "z.json: field 'fReloadAttackTime': must be above 0, got 0"},
        {"[1, 2]", "z.json: expected an object, got a list"},
    };
    for (const BadFile& c : cases) {
        ZombieData d;
        std::string error;
        EXPECT_FALSE(barricade::ParseZombieData(c.text, "z.json", d, error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(ZombieDataFile, EveryShippedKindLoadsUnderItsOwnName) {
    for (int k = 0; k < barricade::EnumCount<ZK>(); ++k) {
        std::string error;
        auto d = barricade::LoadZombieData(static_cast<ZK>(k), error);
        ASSERT_NE(d, nullptr) << error;
        EXPECT_EQ(d->eZombie, static_cast<ZK>(k));
        EXPECT_GT(d->iHpBase, 0);
        EXPECT_GT(d->fReloadAttackTime, 0.f);
        // Relies on the order of the enum: the bosses must stand together at its end, starting
        // with boss_mug. An ordinary kind added after that would be expected to be a boss here.
        const bool boss = k >= static_cast<int>(ZK::boss_mug);
        const bool flying = k == static_cast<int>(ZK::ruoi) || k == static_cast<int>(ZK::muoi);
        EXPECT_EQ(d->bIsBoss, boss) << barricade::NameOf(static_cast<ZK>(k));
        EXPECT_EQ(d->bIsFlying, flying) << barricade::NameOf(static_cast<ZK>(k));
    }
    // The loader is registered first so that Resources can turn a path such as Zombies/dog into a
    // ZombieData. A path with no matching file gives null.
    barricade::RegisterZombieDataLoader();
    auto* dog = eng::Resources::Load<ZombieData>("Zombies/dog");
    ASSERT_NE(dog, nullptr);
    EXPECT_EQ(dog->eZombie, ZK::dog);
    EXPECT_EQ(eng::Resources::Load<ZombieData>("Zombies/wolf"), nullptr);
}

}  // namespace
}  // namespace battle_test
