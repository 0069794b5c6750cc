// The stand-in battle left to run: zombies walk in, get shot, die, come back
// from their pools, and the ones that get through bite the line.
#include <set>

#include "battle/defense_systems.h"
#include "battle/soldier.h"
#include "battle_env.h"
#include "data/zombie_data.h"

namespace battle_test {
namespace {

struct DeathLog {
    int deaths = 0;
    std::set<barricade::Zombie*> seen;
    void OnDie(barricade::Zombie* z) {
        ++deaths;
        seen.insert(z);
    }
};

TEST_F(BattleTest, ZombiesWalkToTheLineTakeHitsDieAndAreReused) {
    Build(true);
    DeathLog log;
    barricade::TheEventManager::OnZombieDie.Subscribe<&DeathLog::OnDie>(&log);
    auto* director = world_->CreateObject("Director")->AddComponent<barricade::content::TestBattleDirector>();
    director->scene = &scene_;
    director->iMaxAlive = 16;
    director->fReleaseEvery = 0.5f;
    // A gun a little too weak for the crowd, so some get through: one shot takes a little less than
    // the points of an average walker of the first level, whatever the zombie files say.
    director->LIST_KIND = {ZK::zombie_1, ZK::zombie_2, ZK::zombie_3,    ZK::zombie_4,     ZK::zombie_5,
                           ZK::zombie_6, ZK::dog,      ZK::spdier_blue, ZK::spider_yellow};
    float points = 0.f;
    for (ZK kind : director->LIST_KIND) points += static_cast<float>(scene_.Kind(kind)->GetHp(1, 0));
    director->fShotsPerSecond = 1.2f;
    director->iDamage = static_cast<int>(0.94f * points / static_cast<float>(director->LIST_KIND.size()));
    const float line = barricade::Soldier::Instance->DEFENSE_MANAGER->fCurrentDefense;

    size_t pooled = 0;
    for (int k = 0; k < barricade::EnumCount<ZK>(); ++k) pooled += scene_.zombies->Count(static_cast<ZK>(k));
    int attackers = 0;
    for (int second = 0; second < 150; ++second) {
        Seconds(1.f);
        for (const auto& pool : scene_.zombies->All())
            for (barricade::Zombie* z : pool) {
                if (!z->ALIVE) {
                    // A free zombie waits parked and hidden.
                    EXPECT_FALSE(z->gameObject().activeSelf());
                    continue;
                }
                const eng::Vector3 p = z->transform().position();
                EXPECT_GT(p.x, barricade::content::kAttackZoneX - 1.f);
                EXPECT_LE(p.x, 20.f);
                attackers += z->eStatus == TheEnumManager::ZOMBIE_STATUS::attack;
            }
    }
    EXPECT_GT(director->iShots, 150);
    EXPECT_GT(log.deaths, 30);
    EXPECT_GT(director->iReleased, 60);
    // The dead came back: more deaths than zombies died, and no pool had to grow.
    size_t pooledAfter = 0;
    for (int k = 0; k < barricade::EnumCount<ZK>(); ++k) pooledAfter += scene_.zombies->Count(static_cast<ZK>(k));
    EXPECT_LT(log.seen.size(), static_cast<size_t>(log.deaths));
    EXPECT_EQ(pooledAfter, pooled);
    // Some got through and bit.
    EXPECT_GT(attackers, 0);
    EXPECT_LT(barricade::Soldier::Instance->DEFENSE_MANAGER->fCurrentDefense, line);
    barricade::TheEventManager::OnZombieDie.Unsubscribe<&DeathLog::OnDie>(&log);
}

}  // namespace
}  // namespace battle_test
