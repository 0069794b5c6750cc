// Zombies: release, hit tests by distance, knock-back, death and parking,
// the boss's delayed death, the attack timer.
#include "battle/battle_controller.h"
#include "battle/the_level.h"
#include "battle_env.h"
#include "data/zombie_data.h"
#include "engine/render/animator.h"

namespace battle_test {
namespace {

using barricade::Zombie;
using WEAPON = TheEnumManager::WEAPON;
using STATUS = TheEnumManager::ZOMBIE_STATUS;

// Posts the event for a landed bullet without firing a gun. The zombies answer inside the post, so
// callers can check health and status on the next line without running a frame.
void Shoot(eng::Vector2 at, float range, int damage, WEAPON w = WEAPON::ak47) {
    barricade::TheEventManager::PostEvent_OnBulletCompleted(w, at, range, damage);
}

// Hits are measured from this centre point, not from the object's own position, so tests aim here
// to control the distance exactly.
eng::Vector2 Centre(const Zombie* z) { return z->_tranOfCenter->position().xy(); }

// An ordinary zombie is hit when the distance is at most the range, the edge included: 1.0 at
// range 1.0 hits, 1.01 misses. A boss is reached from further away: at range 1.0 it's still hit
// from 1.49 but no longer from 1.52.
TEST_F(BattleTest, HitTestByDistanceOrdinaryAndBoss) {
    Build();
    struct Case {
        ZK kind;
        float distance, range;
        bool hit;
    };
    const Case cases[] = {
        {ZK::zombie_1, 1.4f, 1.0f, false},  {ZK::boss_mug, 1.4f, 1.0f, true},  {ZK::zombie_1, 1.0f, 1.0f, true},
        {ZK::zombie_1, 1.01f, 1.0f, false}, {ZK::boss_mug, 1.49f, 1.0f, true}, {ZK::boss_mug, 1.52f, 1.0f, false},
        {ZK::dog, 0.3f, 0.5f, true},        {ZK::ruoi, 0.6f, 0.5f, false},
    };
    for (const Case& c : cases) {
        Zombie* z = Standing(c.kind, {3.f, -1.f});
        ASSERT_NE(z, nullptr);
        const float before = z->HEALTH->iHP;
        // The shot lands straight above the centre, so the vertical offset is the whole distance.
        // Five points of damage are enough to show a hit through the health alone.
        Shoot(Centre(z) + eng::Vector2{0.f, c.distance}, c.range, 5);
        EXPECT_EQ(z->HEALTH->iHP < before, c.hit) << barricade::NameOf(c.kind) << " at " << c.distance;
        // Only the zombies near a landing measure it.
        if (c.hit) {
            EXPECT_NEAR(z->_disFromBullet, c.distance, 1e-5f);
        }
        z->HEALTH->ReduceHp(1e6f);  // out of the way
        // 200 frames are about 3.3 seconds, longer than a boss's 3 second delay, so no earlier
        // zombie is left to take the next case's shot.
        Frames(200);                // a boss leaves after its delay
    }
}

TEST_F(BattleTest, ReleaseSetsSpeedPositionAndStatus) {
    Build();
    barricade::ZombieData* kind = scene_.Kind(ZK::zombie_1);
    // The ordinary speed is random, between half and one and a half times the kind's speed, so a
    // single release would prove little. The special form further down has a fixed factor instead:
    // 4 for a walker, 2.5 for a flyer.
    for (int i = 0; i < 40; ++i) {
        Zombie* z = scene_.Release(ZK::zombie_1, {10.f, -2.f});
        ASSERT_TRUE(z->ALIVE);
        EXPECT_EQ(z->eStatus, STATUS::moving);
        EXPECT_GE(z->fSpeedMove, kind->fSpeed * 0.5f);
        EXPECT_LE(z->fSpeedMove, kind->fSpeed * 1.5f);
        // The target lies far to the left at the height of the release, so a zombie walks level:
        // from (10, -2) it heads for (-20, -2).
        EXPECT_EQ(z->vTargetPos, (eng::Vector3{-20.f, -2.f, 0.f}));
        EXPECT_EQ(z->fReloadAttackTime, kind->fReloadAttackTime);
        z->HEALTH->ReduceHp(1e6f);
    }
    Zombie* special = scene_.Release(ZK::zombie_1, {10.f, 0.5f}, true);
    EXPECT_EQ(special->transform().localScale(), (eng::Vector3{1.5f, 1.5f, 1.5f}));
    EXPECT_FLOAT_EQ(special->fSpeedMove, kind->GetSpeed() * 4.f);
    EXPECT_FLOAT_EQ(special->m_animator->speed, 2.5f);
    Zombie* flyer = scene_.Release(ZK::ruoi, {10.f, 0.5f}, true);
    EXPECT_FLOAT_EQ(flyer->fSpeedMove, scene_.Kind(ZK::ruoi)->GetSpeed() * 2.5f);
    // A boss never takes the special form.
    Zombie* boss = scene_.Release(ZK::boss_soldier, {10.f, 0.5f}, true);
    EXPECT_EQ(boss->transform().localScale(), (eng::Vector3{1.f, 1.f, 1.f}));
    EXPECT_FLOAT_EQ(boss->m_animator->speed, 1.f);
}

// The release picks a random speed, so the test sets its own: 0.6 for 2 seconds is 1.2 units, from
// 9 to 7.8. The tolerance of 0.02 is two frames of walking.
TEST_F(BattleTest, WalkersWalkLeftAtTheirSpeedWithDepthEqualToHeight) {
    Build();
    Zombie* z = scene_.Release(ZK::zombie_4, {9.f, -3.f});
    z->fSpeedMove = 0.6f;
    Seconds(2.f);
    const eng::Vector3 p = z->transform().position();
    EXPECT_NEAR(p.x, 9.f - 1.2f, 0.02f);
    EXPECT_FLOAT_EQ(p.y, -3.f);
    // Depth follows height, so zombies at different heights have different depths.
    EXPECT_FLOAT_EQ(p.z, p.y);
    EXPECT_EQ(z->vCURRENT_POS(), p);
    // Paused, nothing walks.
    world_->SetTimeScale(0.f);
    Seconds(1.f);
    EXPECT_EQ(z->transform().position(), p);
}

// The push aims at the walking target mirrored through the origin: a zombie released at height 2
// walks to (-20, 2) and is pushed towards (20, -2). The shot does only 1 damage, so that the
// zombie lives to be pushed.
TEST_F(BattleTest, KnockBackPushesTowardsTheMirroredPointForATenthOfASecond) {
    Build();
    Zombie* z = scene_.Release(ZK::zombie_1, {5.f, 2.f});
    z->fSpeedMove = 1.f;
    Frames(1);
    const eng::Vector2 before = z->transform().position().xy();
    Shoot(Centre(z), 0.5f, 1);
    EXPECT_TRUE(z->bMoveBack);
    // Three frames are 0.05 seconds, well inside the push. At speed 1 tripled they cover 3 * 3 /
    // 60 = 0.15 units, from about (5, 2) roughly 0.145 to the right and 0.039 down.
    Frames(3);
    const eng::Vector2 pushed = z->transform().position().xy();
    // Towards (20, -2): to the right and down, at three times its speed.
    const eng::Vector2 dir = (eng::Vector2{20.f, -2.f} - before).normalized();
    const eng::Vector2 moved = pushed - before;
    EXPECT_NEAR(moved.x, dir.x * 3.f * 3.f / 60.f, 1e-3f);
    EXPECT_NEAR(moved.y, dir.y * 3.f * 3.f / 60.f, 1e-3f);
    // Together with the three frames above this makes 0.15 seconds, past the end of the push.
    Seconds(0.1f);
    EXPECT_FALSE(z->bMoveBack);
    const float x = z->transform().position().x;
    Frames(6);
    EXPECT_LT(z->transform().position().x, x);  // walking left again
}

TEST_F(BattleTest, OrdinaryDeathPostsOnceParksAndFreesThePoolSlot) {
    Build();
    int deaths = 0;
    struct Counter {
        int* n;
        void OnDie(Zombie*) { ++*n; }
    } counter{&deaths};
    barricade::TheEventManager::OnZombieDie.Subscribe<&Counter::OnDie>(&counter);
    Zombie* z = Standing(ZK::zombie_2, {2.f, 0.f});
    // Taken before the shot, because death moves the zombie to the parking place at once and the
    // blood has to be compared with where it stood.
    const eng::Vector3 at = z->transform().position();
    Sounds().clear();
    Shoot(Centre(z), 0.5f, 100000);
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(z->ALIVE);
    EXPECT_EQ(z->eStatus, STATUS::die);
    EXPECT_FALSE(z->gameObject().activeSelf());
    EXPECT_EQ(z->transform().position(), (eng::Vector3{100.f, 100.f, 0.f}));
    // A parked zombie must hold no subscriptions, or it would go on answering bullets and other
    // events while it waits in the pool.
    EXPECT_EQ(barricade::TheEventManager::SubscriptionsOf(z), 0u);
    EXPECT_EQ(CountSounds(barricade::BattleSound::FAMILY::explosion), 1);
    EXPECT_EQ(Showing(POOL::blood_of_zombie), 1);
    EXPECT_EQ(Showing(POOL::zombie_blood_exploison), 1);
    // Blood on the ground where it stood; none for a flyer.
    for (eng::GameObject* o :
         barricade::TheObjectPoolingManager::Instance->GetObjectPooling(POOL::blood_of_zombie)->LIST_POOL)
        if (o->activeSelf()) {
            EXPECT_EQ(o->transform().position(), at);
        }
    Zombie* fly = Standing(ZK::muoi, {2.f, 0.f});
    Shoot(Centre(fly), 0.5f, 100000);
    EXPECT_EQ(Showing(POOL::blood_of_zombie), 1);
    EXPECT_EQ(Showing(POOL::zombie_blood_exploison), 2);
    // The fly's death is the second; asking a parked zombie to die again adds none.
    z->SetStatus(STATUS::die);
    EXPECT_EQ(deaths, 2);
    // Getting the same object back shows that its slot is free again and that the pool reuses it.
    EXPECT_EQ(scene_.zombies->Take(ZK::zombie_2), z);
    // The counter lives on this test's stack, so the event must let go of it before the function
    // returns.
    barricade::TheEventManager::OnZombieDie.Unsubscribe<&Counter::OnDie>(&counter);
}

// All three stand on one spot and hear the same post. The first has 1 health left, so it dies and
// drops its subscription while the event is still being delivered; the other two must still lose
// their 3 points. An event list that skipped entries on removal would fail here.
TEST_F(BattleTest, ZombiesSubscribedAtThePostStillTestTheBulletWhenOneDies) {
    Build();
    Zombie* a = Standing(ZK::zombie_1, {1.f, 0.f});
    Zombie* b = Standing(ZK::zombie_1, {1.f, 0.f});
    Zombie* c = Standing(ZK::zombie_1, {1.f, 0.f});
    const float full = b->HEALTH->iHP;
    a->HEALTH->iHP = 1.f;
    Shoot(Centre(b), 0.5f, 3);
    EXPECT_FALSE(a->ALIVE);
    EXPECT_FLOAT_EQ(b->HEALTH->iHP, full - 3.f);
    EXPECT_FLOAT_EQ(c->HEALTH->iHP, full - 3.f);
}

// A boss's death has two stages. It stops being alive and its animation freezes at once, but the
// death event, the explosion and the removal wait for 3 seconds, so code that counts deaths hears
// of a boss late.
TEST_F(BattleTest, BossStaysThreeSecondsThenExplodesAndReportsItsDeath) {
    Build();
    int deaths = 0;
    struct Counter {
        int* n;
        void OnDie(Zombie*) { ++*n; }
    } counter{&deaths};
    barricade::TheEventManager::OnZombieDie.Subscribe<&Counter::OnDie>(&counter);
    Zombie* boss = Standing(ZK::boss_frog, {4.f, -1.f});
    EXPECT_FLOAT_EQ(scene_.controller->fBossFactor, 1.f);
    boss->HEALTH->ReduceHp(boss->HEALTH->iHP * 0.25f);
    // The controller's factor is the share of the boss's health that is left, so losing a quarter
    // gives 0.75.
    EXPECT_NEAR(scene_.controller->fBossFactor, 0.75f, 1e-4f);
    Sounds().clear();
    boss->HEALTH->ReduceHp(1e6f);
    EXPECT_FALSE(boss->ALIVE);
    EXPECT_FLOAT_EQ(boss->m_animator->speed, 0.f);
    EXPECT_EQ(Roots("BigBlood"), 1);
    EXPECT_EQ(deaths, 0);
    // A grenade-like hit during the delay shows its number but kills nobody twice.
    boss->HEALTH->ReduceHp(10.f);
    Seconds(2.9f);
    EXPECT_TRUE(boss->gameObject().activeSelf());
    EXPECT_EQ(deaths, 0);
    // Brings the wait to 3.05 seconds, just past the delay. The count of exactly one also covers
    // the extra hit taken while waiting.
    Seconds(0.15f);
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(boss->gameObject().activeSelf());
    EXPECT_EQ(Roots("ExplosionBoss"), 1);
    EXPECT_EQ(Roots("BloodBoss"), 1);
    EXPECT_EQ(CountSound(barricade::BattleSound::SOUND::sfx_zombie_gruzz_boss), 1);
    barricade::TheEventManager::OnZombieDie.Unsubscribe<&Counter::OnDie>(&counter);
}

// Damage that reaches the line, posted by the zombies' attacks.
struct AttackLog {
    std::vector<float> hits;
    void OnAttack(float d) { hits.push_back(d); }
};

TEST_F(BattleTest, AttackTimerFirstBitesOnePeriodAfterTheZoneAndHoldsWhilePaused) {
    Build(false, false);
    AttackLog log;
    barricade::TheEventManager::OnZombieAttack.Subscribe<&AttackLog::OnAttack>(&log);
    Zombie* z = scene_.Release(ZK::zombie_1, {barricade::content::kAttackZoneX + 1.f, 0.f});
    const float period = scene_.Kind(ZK::zombie_1)->fReloadAttackTime;
    z->fSpeedMove = 2.f;
    int framesToZone = 0;
    // One unit at speed 2 takes about 30 frames; the limit of 120 keeps the test from hanging if
    // the zone is never reached.
    while (z->eStatus != STATUS::attack && framesToZone < 120) {
        Frames(1);
        ++framesToZone;
    }
    ASSERT_EQ(z->eStatus, STATUS::attack);
    const float stoppedAt = z->transform().position().x;
    // Stops just short of one period, and the next 0.1 seconds carry it just past. The first bite
    // is thus due a full period after arrival, not on arrival.
    Seconds(period - 0.05f);
    EXPECT_TRUE(log.hits.empty());
    Seconds(0.1f);
    ASSERT_EQ(log.hits.size(), 1u);
    EXPECT_FLOAT_EQ(log.hits[0], scene_.Kind(ZK::zombie_1)->GetDamage());
    EXPECT_FLOAT_EQ(z->transform().position().x, stoppedAt);  // attacking zombies do not walk
    EXPECT_EQ(CountSounds(barricade::BattleSound::FAMILY::attack), 1);
    // Time stopped: no bites. Not playing: the timer runs, the bites are skipped.
    world_->SetTimeScale(0.f);
    Seconds(period * 3.f);
    EXPECT_EQ(log.hits.size(), 1u);
    world_->SetTimeScale(1.f);
    scene_.controller->eGameStatus = barricade::BattleController::GAME_STATUS::pause;
    Seconds(period * 2.f);
    EXPECT_EQ(log.hits.size(), 1u);
    scene_.controller->eGameStatus = barricade::BattleController::GAME_STATUS::playing;
    // The timer kept its rhythm while the bites were skipped, so one more period brings one bite,
    // not the missed ones as well.
    Seconds(period);
    EXPECT_EQ(log.hits.size(), 2u);
    // Entering the zone again restarts the period; a dead zombie ignores it.
    z->SetStatus(STATUS::attack);
    Seconds(period * 0.9f);
    EXPECT_EQ(log.hits.size(), 2u);
    z->HEALTH->ReduceHp(1e6f);
    // The zombie dies with a tenth of its period left; the pending bite is dropped and no later
    // one follows.
    Seconds(period * 3.f);
    EXPECT_EQ(log.hits.size(), 2u);
    barricade::TheEventManager::OnZombieAttack.Unsubscribe<&AttackLog::OnAttack>(&log);
}

}  // namespace
}  // namespace battle_test
