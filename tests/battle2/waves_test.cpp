// The level side of the battle: the start target, waves and their sizes,
// the boss's arrival, victory, and the fallbacks of configurations and layouts.
#include "battle2_env.h"
#include "engine/diag/log.h"

namespace battle2_test {
namespace {

using SUPPORT = TheEnumManager::SUPPORT;

TEST_F(GameplayTest, ShootingTheStartTargetStartsTheWaves) {
    Start(0);
    EXPECT_EQ(Level().iCurrentWave, -1);
    EXPECT_EQ(Game().txtWave->text, "WAVE: 0/2");
    // A shot landing well away from the target changes nothing.
    const eng::Vector2 target = Target()->transform().position().xy();
    Tap(target + eng::Vector2{0.f, -3.6f});
    Seconds(1.5f);
    ASSERT_NE(Target(), nullptr);
    EXPECT_EQ(Level().iCurrentWave, -1);
    EXPECT_EQ(rec_.iShots, 1);

    // A shot at the target lands within its reach (the scatter is 1.3).
    Tap(target);
    ASSERT_TRUE(RunUntil([&] { return Target() == nullptr; }, 1.f));
    EXPECT_EQ(CountSound(SOUND::sfx_explosion_grenade), 1);
    Seconds(0.45f);
    EXPECT_EQ(Level().iCurrentWave, -1) << "the first wave follows the hit by half a second";
    Seconds(0.1f);
    EXPECT_EQ(Level().iCurrentWave, 0);
    EXPECT_EQ(rec_.iNewWave, 1);
    EXPECT_EQ(Game().txtWave->text, "WAVE: 1/2");
}

TEST_F(GameplayTest, StartTargetReach) {
    struct Case {
        const char* what;
        bool bullet;
        SUPPORT support;
        float distance;
        bool starts;
    };
    const Case cases[] = {
        {"shot at 2.0", true, SUPPORT::grenade, 2.0f, true},
        {"shot at 2.01", true, SUPPORT::grenade, 2.01f, false},
        {"grenade at 4.0", false, SUPPORT::grenade, 4.0f, true},
        {"grenade at 4.01", false, SUPPORT::grenade, 4.01f, false},
        {"big bomb far away", false, SUPPORT::big_bomb, 12.f, true},
        {"freeze on it", false, SUPPORT::freeze, 0.f, false},
        {"poison on it", false, SUPPORT::poison, 0.f, false},
    };
    Start(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        barricade::StartLevel* target = Target();
        ASSERT_NE(target, nullptr);
        const eng::Vector2 at = target->transform().position().xy() + eng::Vector2{0.f, c.distance};
        if (c.bullet)
            TheEventManager::PostEvent_OnBulletCompleted(WEAPON::colt_python, at, 0.5f, 10);
        else
            TheEventManager::PostEvent_OnSupportCompleted(c.support, at);
        EXPECT_EQ(Target() == nullptr, c.starts);
        if (!Target()) {
            // Put the level back before the next case: a fresh battle.
            Start(0);
        }
    }
}

TEST_F(GameplayTest, WaveSizesFollowTheWaveNumber) {
    struct Case {
        int levelIndex;
        std::vector<int> totals;
    };
    // Level 1 has two waves, level 6 three, level 39 seven: groups of 10
    // until the fifth wave, of 5 from the sixth.
    const Case cases[] = {{0, {10, 20}}, {5, {10, 20, 30}}, {38, {10, 20, 30, 40, 50, 30, 35}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelIndex + 1);
        Start(c.levelIndex);
        Frames(2);
        std::vector<int> totals;
        for (const auto& w : Level().LIST_WAVE) {
            totals.push_back(w.Total());
            EXPECT_EQ(static_cast<int>(w.LIST_UNIT_WAVE.size()), static_cast<int>(totals.size()));
            for (const auto& g : w.LIST_UNIT_WAVE) EXPECT_FALSE(g._ZombieData->bIsBoss);
        }
        EXPECT_EQ(totals, c.totals);
        int sum = 0;
        for (int t : c.totals) sum += t;
        EXPECT_EQ(Level().iTotalZombie, sum);
    }
}

TEST_F(GameplayTest, WavesReleaseOneZombieASecondAndFollowTheLastDeath) {
    Start(0);
    BeginWaves();
    // One second's pause, then one zombie a second.
    Seconds(0.95f);
    EXPECT_EQ(Level().iCountZombie, 0);
    Seconds(0.1f);
    EXPECT_EQ(Level().iCountZombie, 1);
    Seconds(4.f);
    EXPECT_EQ(Level().iCountZombie, 5);
    EXPECT_NEAR(Game().m_ZombieWaveBar.m_Sldier->value, 5.f / 30.f, 1e-5f);
    for (Zombie* z : Alive()) {
        EXPECT_LE(z->transform().position().x, 10.f);
        EXPECT_GE(z->vTargetPos.y, barricade::TheLevel::kSpawnMinY);
        EXPECT_LE(z->vTargetPos.y, barricade::TheLevel::kSpawnMaxY);
    }
    // The second wave waits for the first wave's last death, then half a second.
    ASSERT_TRUE(RunUntil([&] { return Level().iCountZombie == 10; }, 10.f));
    Seconds(3.f);
    EXPECT_EQ(Level().iCurrentWave, 0);
    KillAlive();
    const double dead = world_->time();
    ASSERT_TRUE(RunUntil([&] { return Level().iCurrentWave == 1; }, 2.f));
    EXPECT_NEAR(world_->time() - dead, 0.5, 1.5 / 60.0);
    EXPECT_EQ(Game().txtWave->text, "WAVE: 2/2");
    EXPECT_TRUE(Game().objLastWave->activeSelf()) << "the last wave is announced";
    EXPECT_EQ(CountSound(SOUND::sfx_drum), 1);
}

TEST_F(GameplayTest, VictoryComesHalfASecondAfterTheLastDeath) {
    Start(0);
    BeginWaves();
    ASSERT_TRUE(RunUntil(
        [&] {
            // Each zombie falls as soon as it came; the last one is kept a while.
            if (Level().iCountZombie < Level().iTotalZombie) KillAlive();
            return Level().iCountZombie == Level().iTotalZombie;
        },
        120.f));
    Seconds(2.f);
    EXPECT_EQ(Game().eGameStatus, GAME_STATUS::playing);
    EXPECT_EQ(rec_.iWin, 0);
    KillAlive();
    const double last = rec_.deaths.back();
    ASSERT_TRUE(RunUntil([&] { return Game().eGameStatus == GAME_STATUS::victory; }, 2.f));
    EXPECT_NEAR(world_->time() - last, 0.5, 1.5 / 60.0);
    EXPECT_EQ(rec_.iWin, 1);
    EXPECT_EQ(Level().iCurrentWave, 2);
    // The popup follows 1.5 s later and stops the battle under it.
    Seconds(1.4f);
    EXPECT_EQ(rec_.Shown(POP_UP::victory), 0);
    Seconds(0.2f);
    EXPECT_EQ(rec_.Shown(POP_UP::victory), 1);
    EXPECT_EQ(Game().eGameStatus, GAME_STATUS::pause);
    EXPECT_EQ(world_->timeScale(), 0.f);
}

TEST_F(GameplayTest, NoVictoryOnceTheBattleIsLost) {
    Start(0);
    BeginWaves();
    ASSERT_TRUE(RunUntil(
        [&] {
            if (Level().iCountZombie < Level().iTotalZombie) KillAlive();
            return Level().iCountZombie == Level().iTotalZombie;
        },
        120.f));
    TheEventManager::ZombieEvent_OnZombieAttack(100000.f);
    ASSERT_EQ(Game().eGameStatus, GAME_STATUS::gameover);
    KillAlive();
    Seconds(3.f);
    EXPECT_EQ(rec_.iWin, 0);
    EXPECT_EQ(Level().iCurrentWave, 1);
    EXPECT_EQ(rec_.Shown(POP_UP::victory), 0);
}

TEST_F(GameplayTest, TheBossComesWithTheThirdZombieOfTheLastWave) {
    Start(9);  // level 10: a boss in the last wave
    ASSERT_TRUE(Level().LEVEL_DATA->prefabBoss.valid());
    Frames(2);
    const int last = Level().LEVEL_DATA->iTotalWave - 1;
    const int lastSize = Level().LIST_WAVE.back().Total();
    BeginWaves();
    Zombie* boss = nullptr;
    int lastWaveStart = -1;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (lastWaveStart < 0 && Level().iCurrentWave == last) lastWaveStart = Level().iCountZombie;
            for (Zombie* z : rec_.born)
                if (z->IsBoss()) boss = z;
            if (!boss) KillAlive();
            return boss != nullptr;
        },
        400.f));
    EXPECT_EQ(Level().iCurrentWave, last);
    EXPECT_EQ(Level().iCountZombie, lastWaveStart + 3) << "it comes with the wave's third zombie";
    const auto at = std::find(rec_.born.begin(), rec_.born.end(), boss);
    ASSERT_NE(at + 1, rec_.born.end());
    Zombie* third = *(at + 1);
    EXPECT_FLOAT_EQ(boss->transform().position().y, third->transform().position().y) << "in the third zombie's lane";
    EXPECT_FLOAT_EQ(boss->transform().position().x, 10.f);
    EXPECT_TRUE(Game().m_BossHpBar.objBarObject->activeSelf());
    EXPECT_TRUE(Level().IsBossComming);
    EXPECT_EQ(barricade::TheZombieManager::Instance->iTotalZombieInWave, lastSize - 2 + 1)
        << "two fell, the boss counts";
    // Held where it came, so the line outlasts the rest of the wave.
    boss->fSpeedMove = 0.f;

    // The wave does not end before the boss's death is announced, 3 s after it falls.
    ASSERT_TRUE(RunUntil(
        [&] {
            for (Zombie* z : Alive())
                if (!z->IsBoss())
                    TheEventManager::PostEvent_OnBulletCompleted(WEAPON::ak47, z->_tranOfCenter->position().xy(), 0.01f,
                                                                 1000000);
            return Level().iCountZombie == Level().iTotalZombie && Alive().size() == 1;
        },
        120.f));
    Seconds(2.f);
    EXPECT_EQ(Game().eGameStatus, GAME_STATUS::playing);
    KillAlive();
    EXPECT_FALSE(boss->ALIVE);
    Seconds(2.9f);
    EXPECT_EQ(Game().eGameStatus, GAME_STATUS::playing);
    EXPECT_TRUE(Game().m_BossHpBar.objBarObject->activeSelf());
    Seconds(0.7f);
    EXPECT_FALSE(Game().m_BossHpBar.objBarObject->activeSelf());
    EXPECT_EQ(Game().eGameStatus, GAME_STATUS::victory);
}

TEST_F(GameplayTest, PoolsGrowWhenAllOfAKindAreOut) {
    Start(0);  // one kind
    Frames(2);
    auto& pools = barricade::TheZombieManager::Instance->LIST_POOL_OF_ZOMBIE;
    ASSERT_EQ(pools.size(), 1u);
    EXPECT_EQ(pools[0].CountZombie, 10);
    for (Zombie* z : pools[0].LIST) EXPECT_EQ(z->transform().position(), (eng::Vector3{100.f, 100.f, 0.f}));
    BeginWaves();
    // Nobody shoots: after the first wave's ten, the pool is empty and the
    // eleventh zombie is new. The first wave ends with no death, so the
    // second wave comes only after the deaths below.
    ASSERT_TRUE(RunUntil([&] { return Level().iCountZombie == 10; }, 15.f));
    EXPECT_EQ(pools[0].CountZombie, 10);
    KillAlive();
    ASSERT_TRUE(RunUntil([&] { return Level().iCountZombie == 21; }, 15.f));
    EXPECT_EQ(pools[0].CountZombie, 11) << "ten alive again and one more asked for";
    KillAlive();
    ASSERT_TRUE(RunUntil([&] { return Level().iCountZombie == 25; }, 10.f));
    EXPECT_EQ(pools[0].CountZombie, 11);
}

TEST_F(GameplayTest, DiagnosticsWriteTheLevelsTotals) {
    Start(0);
    Frames(2);
    Level().GetTotalZombieInThisLevel();
    EXPECT_EQ(eng::Debug::LastLine(), "TOTAL ZOMBIE IN THIS LEVEL: 30");
    // Walkers of base 10 at easy, waves counted from 1 here: 10 x 20 + 20 x 22.
    Level().GetTotalZombieHPInThisLevel();
    EXPECT_EQ(eng::Debug::LastLine(), "TOTAL ZOMBIE' HP IN THIS LEVEL: 640");
}

TEST_F(GameplayTest, MissingConfigurationAndLayoutFallBack) {
    // Level 46 has neither a configuration nor a layout of its own.
    Start(45);
    Frames(2);
    ASSERT_NE(Level().LEVEL_DATA, nullptr);
    EXPECT_EQ(Level().LEVEL_DATA->iTotalWave, 3);
    EXPECT_EQ(Game().txtWave->text, "WAVE: 0/3");
    EXPECT_NE(Target(), nullptr) << "the first layout stands in";
}

TEST_F(GameplayTest, TriggerZoneStopsWalkersAndTheyAttack) {
    Start(0);
    BeginWaves();
    ASSERT_TRUE(RunUntil([&] { return !Alive().empty(); }, 3.f));
    Zombie* z = Alive().front();
    ASSERT_TRUE(RunUntil([&] { return z->eStatus == TheEnumManager::ZOMBIE_STATUS::attack; }, 60.f));
    const float x = z->transform().position().x;
    EXPECT_LT(x, -3.f);
    EXPECT_GT(x, -5.f);
    const float before = barricade::Soldier::Instance->DEFENSE_MANAGER->fCurrentDefense;
    Seconds(z->DATA->fReloadAttackTime + 0.1f);
    EXPECT_LT(barricade::Soldier::Instance->DEFENSE_MANAGER->fCurrentDefense, before);
    EXPECT_FLOAT_EQ(z->transform().position().x, x);
}

}  // namespace
}  // namespace battle2_test
