// The shipped battle content: every level configuration loads and together
// they climb from a gentle first level to a hard last one; the layout format
// reports what is wrong; every gun hand carries its kind and its muzzle.
#include <set>

#include "battle/guns.h"
#include "battle2_env.h"
#include "data/game_catalog.h"
#include "engine/core/game_object.h"
#include "engine/diag/log.h"
#include "engine/resources/file_util.h"
#include "engine/resources/platform_info.h"
#include "engine/resources/resources.h"

namespace battle2_test {
namespace {

using barricade::LevelData;
using ZK = TheEnumManager::ZOMBIE;

// Registers the level resources on each call, so a test can ask for a level without relying on
// another test having run first. The number goes in unpadded, as in Level_7, and a level that does
// not load comes back null.
std::shared_ptr<LevelData> Config(int n) {
    barricade::content::RegisterLevelResources();
    return eng::Resources::LoadShared<LevelData>("Levels/Configs/Level_" + std::to_string(n));
}

// What a level asks of the player: the points of every zombie it releases
// at easy, with each wave's kinds equally likely.
double EasyPoints(LevelData& d, int level) {
    const auto& catalog = barricade::content::SharedZombieCatalog();
    double total = 0.0;
    for (int w = 0; w < d.iTotalWave; ++w) {
        // Waves count from 0. The size climbs by ten up to w = 4 and then follows a smaller step:
        // 10, 20, 30, 40, 50, then 30, 35, 40. Two waves therefore release 30 zombies and eight
        // release 255.
        const int size = (w <= 4 ? 10 : 5) * (w + 1);
        double mean = 0.0;
        int kinds = 0;
        // A kind listed twice in the level is added twice and so weighs double in the mean. Bosses
        // are left out, so a boss level is measured by its ordinary zombies alone.
        for (const auto& e : d.LIST_ZOMBIE_IN_LEVEL)
            for (const auto& k : catalog)
                if (k->eZombie == e.ZOMBIE && !k->bIsBoss) {
                    // Health depends on the level and the wave as well as the kind, so the mean
                    // has to be worked out afresh for each wave.
                    mean += k->GetHp(level, w, TheEnumManager::DIFFICUFT::easy);
                    ++kinds;
                }
        // If no listed kind matched the catalog, this would be 0.0 / 0, which is NaN. No ordering
        // comparison holds for NaN, so the climb check would fail rather than pass unnoticed.
        total += size * (mean / kinds);
    }
    return total;
}

TEST(BattleContent, EveryLevelConfigurationAndTheFirstLayoutLoad) {
    std::string error;
    const int levels = barricade::SharedGameCatalog()->totalLevelInGame;
    EXPECT_EQ(levels, 45);
    // The checker fills in error when a file fails, and streaming it here puts the reason into the
    // test output.
    EXPECT_TRUE(barricade::content::CheckLevelConfigs(levels, error)) << error;
}

TEST(BattleContent, TheLevelsClimbFromGentleToHard) {
    std::set<int> bosses;
    double lastPoints = 0.0;
    int lastWaves = 0;
    // Starts far below zero because the first level's value is itself negative; starting from 0
    // would fail on level 1.
    float lastSpecial = -1e9f;
    for (int n = 1; n <= 45; ++n) {
        SCOPED_TRACE(n);
        auto d = Config(n);
        // Stops the test here, since the lines below dereference the level.
        ASSERT_NE(d, nullptr);
        // Neighbouring levels may be equal; only a step down fails. The same goes for the special
        // status and the points.
        EXPECT_GE(d->iTotalWave, lastWaves);
        EXPECT_GE(d->iConfigSpecialStatus, lastSpecial);
        const double points = EasyPoints(*d, n);
        EXPECT_GE(points, lastPoints) << "each level asks at least as much as the one before";
        lastPoints = points;
        lastWaves = d->iTotalWave;
        lastSpecial = d->iConfigSpecialStatus;
        if (d->prefabBoss.valid()) bosses.insert(n);
        // Each map keeps its battlefield.
        const int map = (n - 1) / 15 + 1;
        // Integer division gives fifteen levels to a map: 1 to 15 give 1, 16 to 30 give 2, 31 to
        // 45 give 3.
        EXPECT_EQ(d->strBackground, "battlefield/ground_" + std::to_string(map));
        EXPECT_EQ(d->strBackgroundFrame, "battlefield/frame_" + std::to_string(map));
    }
    auto first = Config(1);
    // Must hold before element 0 is read below.
    ASSERT_EQ(first->LIST_ZOMBIE_IN_LEVEL.size(), 1u);
    EXPECT_EQ(first->LIST_ZOMBIE_IN_LEVEL[0].ZOMBIE, ZK::zombie_1);
    EXPECT_EQ(first->LIST_ZOMBIE_IN_LEVEL[0].eHat, TheEnumManager::HAT_OF_ZOMBIE::NO_HAT);
    EXPECT_LT(first->iConfigSpecialStatus, 0.f) << "no special zombie at all on the first level";
    EXPECT_EQ(first->iTotalWave, 2);
    EXPECT_EQ(Config(45)->iTotalWave, 8);
    // A boss ends each map, none comes before the tenth level.
    EXPECT_TRUE(bosses.count(15) && bosses.count(30) && bosses.count(45));
    // The set is ordered, so its first element is the earliest boss level.
    EXPECT_GE(*bosses.begin(), 10);
    // Zombie numbers alone rise only from 30 to 255, about 8.5 times. To pass a hundredfold, the
    // average health per zombie has to grow nearly twelvefold as well.
    EXPECT_GT(EasyPoints(*Config(45), 45), 100.0 * EasyPoints(*Config(1), 1));
}

TEST(BattleContent, LayoutErrorsNameTheFileAndTheField) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Apart from the first, each text is a full layout with a single fault, so the expected
    // message can only come from that fault. One zero side is enough to reject a size.
    const Case cases[] = {
        {"[]", "Level_9.json: expected an object, got a list"},
        {R"({"BACKGROUND_FRAME": [0, 4, 59], "TRIGGER_ZONE": [-4, 0], "TRIGGER_ZONE_SIZE": [1, 1], "START_TARGET": [0, 0]})",
         "Level_9.json: field 'BACKGROUND': missing"},
        {R"({"BACKGROUND": [0, 0], "BACKGROUND_FRAME": [0, 4, 59], "TRIGGER_ZONE": [-4, 0], "TRIGGER_ZONE_SIZE": [1, 1], "START_TARGET": [0, 0]})",
         "Level_9.json: field 'BACKGROUND': expected a list of 3 items, got 2"},
        {R"({"BACKGROUND": [0, 0, 60], "BACKGROUND_FRAME": [0, 4, 59], "TRIGGER_ZONE": [-4, 0], "TRIGGER_ZONE_SIZE": [0, 12], "START_TARGET": [0, 0]})",
         "Level_9.json: field 'TRIGGER_ZONE_SIZE': must be positive"},
        {R"({"BACKGROUND": [0, 0, 60], "BACKGROUND_FRAME": [0, 4, 59], "TRIGGER_ZONE": [-4, 0], "TRIGGER_ZONE_SIZE": [1, 1], "START_TARGET": [0, 0], "HOME_WALL": 1})",
         "Level_9.json: field 'HOME_WALL': expected true or false, got 1"},
    };
    for (const Case& c : cases) {
        barricade::content::LevelLayout out;
        // A marker value that none of the texts contains. A parser that wrote START_TARGET before
        // finding the fault would leave (0, 0) here.
        out.vStartTarget = {7.f, 7.f};
        std::string error;
        EXPECT_FALSE(barricade::content::ParseLevelLayout(c.text, "Level_9.json", out, error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(out.vStartTarget, (eng::Vector2{7.f, 7.f})) << "nothing half-read";
    }
    barricade::content::LevelLayout ok;
    std::string error;
    ASSERT_TRUE(barricade::content::ParseLevelLayout(
        R"({"BACKGROUND": [0, 0, 60], "BACKGROUND_FRAME": [0, 4, 59], "TRIGGER_ZONE": [-4, 0.5], "TRIGGER_ZONE_SIZE": [0.3, 12], "START_TARGET": [1, -2]})",
        "Level_9.json", ok, error))
        << error;
    EXPECT_EQ(ok.vStartTarget, (eng::Vector2{1.f, -2.f}));
    // The text has no HOME_WALL, so this checks the default for a field that may be left out,
    // unlike BACKGROUND above.
    EXPECT_TRUE(ok.bHomeWall);
}

// A level without a file of its own falls back quietly; a broken one says why,
// even when what is broken is a missing field.
TEST(BattleContent, ABrokenLevelFileIsLoggedAndAMissingOneIsNot) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "bc-level-files";
    std::filesystem::create_directories(dir / "Levels/Configs");
    // Number 907 is far beyond the 45 shipped levels. This runs before the assets folder is
    // switched, so stopping here leaves the global setting untouched.
    ASSERT_TRUE(eng::WriteFileAtomic((dir / "Levels/Configs/Level_907.json").string(),
                                     R"({"LIST_ZOMBIE_IN_LEVEL": [{"ZOMBIE": "dog"}]})"));
    const std::string assets = eng::PlatformInfo::AssetsDir();
    eng::PlatformInfo::SetAssetsDir(dir.string());
    barricade::content::RegisterLevelResources();
    // The log is shared by the whole program, so the test counts from here instead of expecting an
    // absolute number.
    const long before = eng::Debug::LineCount();
    EXPECT_EQ(eng::Resources::LoadShared<LevelData>("Levels/Configs/Level_907"), nullptr);
    EXPECT_EQ(eng::Debug::LineCount() - before, 1);
    EXPECT_EQ(eng::Debug::LastLine(), "level: Levels/Configs/Level_907.json: field 'iTotalWave': missing");
    EXPECT_EQ(eng::Resources::LoadShared<LevelData>("Levels/Configs/Level_908"), nullptr);
    // Still one line in total: the missing level 908 added nothing to what 907 logged.
    EXPECT_EQ(eng::Debug::LineCount() - before, 1);
    // The assets folder is global and later tests load shipped files from it. The checks since the
    // switch are all non-fatal, so this line is reached even when one of them fails.
    eng::PlatformInfo::SetAssetsDir(assets);
    std::filesystem::remove_all(dir);
}

TEST(BattleContent, EveryGunHandCarriesItsKindAndMuzzle) {
    eng::World world;
    for (int k = 0; k < barricade::EnumCount<WEAPON>(); ++k) {
        const auto kind = static_cast<WEAPON>(k);
        SCOPED_TRACE(std::string(NameOf(kind)));
        eng::GameObject* hand = world.Instantiate(barricade::content::GunHandTemplate(kind));
        // Asking for the base class finds whichever gun class the template attached; the casts
        // below then tell which one it is.
        auto* gun = hand->GetComponent<barricade::HandOfWeapon>();
        ASSERT_NE(gun, nullptr);
        const bool normal = kind == WEAPON::colt_python || kind == WEAPON::fn_p90 || kind == WEAPON::ak47 ||
                            kind == WEAPON::m16 || kind == WEAPON::m134;
        // Each cast is compared with the expected answer in both directions, so a kind fails if it
        // lacks its class and also if it has one meant for another kind.
        EXPECT_EQ(dynamic_cast<barricade::Gun_Normal*>(gun) != nullptr, normal);
        EXPECT_EQ(dynamic_cast<barricade::Gun_Shotgun*>(gun) != nullptr,
                  kind == WEAPON::shotgun || kind == WEAPON::shotgun2barrel);
        EXPECT_EQ(dynamic_cast<barricade::Gun_Fire*>(gun) != nullptr, kind == WEAPON::firegun);
        EXPECT_EQ(dynamic_cast<barricade::Gun_Electric*>(gun) != nullptr, kind == WEAPON::stun_gun);
        EXPECT_EQ(dynamic_cast<barricade::Gun_Bazoka*>(gun) != nullptr, kind == WEAPON::bazoka);
        ASSERT_NE(gun->objBeam, nullptr);
        EXPECT_FALSE(gun->objBeam->activeSelf());
        // The position is local, measured from the beam's parent, so it does not depend on where
        // the hand stands in the world.
        const eng::Vector2 muzzle = gun->objBeam->transform().localPosition().xy();
        EXPECT_EQ(muzzle, barricade::content::MuzzleOffset(kind));
        EXPECT_GT(muzzle.x, 0.5f) << "the muzzle is ahead of the shoulder";
        EXPECT_FALSE(gun->aniGunShake.empty());
    }
}

}  // namespace
}  // namespace battle2_test
