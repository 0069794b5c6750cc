// Fire, freeze and poison against game time and pause; a zombie killed in
// the middle of them is parked and comes back clean.
#include "battle/the_object_pooling_manager.h"
#include "battle_env.h"
#include "data/support_data.h"
#include "data/zombie_data.h"
#include "engine/render/animator.h"

namespace battle_test {
namespace {

using barricade::Zombie;
using SUPPORT = TheEnumManager::SUPPORT;
using WEAPON = TheEnumManager::WEAPON;

// Checks burning, freezing and poison on released zombies: how much they take, how long they last,
// and that a pause stops them. A test sets the effect times through BuildWith, releases a zombie
// with plenty of points, and starts effects by posting the same landing events as the game does.
// It then moves time on with Seconds and compares points and flags just before and just after each
// expected change. Setting the time scale to 0 lets frames pass without game time. The last test
// kills a zombie under all three effects and releases the same copy again.
class StatusTest : public BattleTest {
protected:
    barricade::SupportData& Support(SUPPORT s) {
        for (auto& d : catalog_->supports)
            if (d->ORIGINAL_DATA._support == s) return *d;
        // A missing entry is recorded as a failure, and the first support is returned so that the
        // reference is still valid. The list must therefore not be empty.
        ADD_FAILURE();
        return *catalog_->supports.front();
    }
    void BuildWith(float freezeTime, float poisonTime, int poisonDamage) {
        catalog_ = Catalog();
        // The catalogue is changed before Build, so the scene starts with these values.
        Support(SUPPORT::freeze).fEffectTime = freezeTime;
        Support(SUPPORT::poison).fEffectTime = poisonTime;
        Support(SUPPORT::poison).iDamage = poisonDamage;
        Build(true);
    }
    static void Flame(Zombie* z, int damage) {
        barricade::TheEventManager::PostEvent_OnBulletCompleted(WEAPON::firegun, z->_tranOfCenter->position().xy(),
                                                                0.5f, damage);
    }
    static void Land(SUPPORT s, Zombie* z) {
        barricade::TheEventManager::PostEvent_OnSupportCompleted(s, z->vCURRENT_POS().xy());
    }
    // Body points kept high, so nothing dies unless a test wants it.
    Zombie* Tough(ZK kind, eng::Vector2 at, bool special = false) {
        Zombie* z = scene_.Release(kind, at, special);
        // The three figures are raised together so that they agree; poison also takes its share
        // from them, 1% of 1000 = 10 a tick.
        z->HEALTH->iHP = z->HEALTH->iOriginalHp = z->HEALTH->iCurrentTotalHeath = 1000.f;
        return z;
    }
};

TEST_F(StatusTest, AFlameBurnsFifteenTicksAQuarterSecondApartAndCannotBeRenewed) {
    BuildWith(4.f, 5.f, 6);
    Zombie* z = Tough(ZK::zombie_1, {3.f, 0.f});
    // The damage is spread over the fifteen ticks: 30 / 15 = 2 each.
    Flame(z, 30);
    EXPECT_TRUE(z->_hitFire);
    EXPECT_FALSE(z->bMoveBack);              // flames do not push
    EXPECT_FLOAT_EQ(z->HEALTH->iHP, 998.f);  // the first tick at once
    ASSERT_EQ(Showing(POOL::fire_of_enemies), 1);
    // If this were accepted, the ticks would take 300 / 15 = 20 instead of 2, and the sums below
    // would show it.
    Flame(z, 300);  // burning already: ignored entirely
    Seconds(0.9f);  // ticks at 0, 0.25, 0.5, 0.75
    EXPECT_FLOAT_EQ(z->HEALTH->iHP, 1000.f - 4.f * 2.f);
    world_->SetTimeScale(0.f);  // paused, the fire holds
    Seconds(2.f);
    EXPECT_FLOAT_EQ(z->HEALTH->iHP, 992.f);
    world_->SetTimeScale(1.f);
    // The fifteenth tick falls at 14 x 0.25 = 3.5 s, making 30 points in all. The fire goes out
    // one wait later, at 3.75 s, so it still burns at 3.6 s and is out at 3.8 s.
    Seconds(2.7f);  // 3.6 s of game time: all fifteen ticks, still burning
    EXPECT_FLOAT_EQ(z->HEALTH->iHP, 970.f);
    EXPECT_TRUE(z->_hitFire);
    Seconds(0.2f);  // 3.8 s
    EXPECT_FALSE(z->_hitFire);
    EXPECT_EQ(Showing(POOL::fire_of_enemies), 0);
    EXPECT_FLOAT_EQ(z->HEALTH->iHP, 970.f);
}

TEST_F(StatusTest, AFlameUnderFifteenBurnsForNothing) {
    BuildWith(4.f, 5.f, 6);
    Zombie* z = Tough(ZK::zombie_1, {3.f, 0.f});
    // The share per tick is a whole number, and 14 / 15 rounds down to 0. The zombie still counts
    // as burning.
    Flame(z, 14);
    Seconds(3.f);
    EXPECT_TRUE(z->_hitFire);
    EXPECT_FLOAT_EQ(z->HEALTH->iHP, 1000.f);
}

TEST_F(StatusTest, FreezeStopsForItsTimeInGameTimeAndDoesNotStack) {
    BuildWith(4.f, 5.f, 6);
    Zombie* z = Tough(ZK::zombie_3, {6.f, -1.f}, true);
    const float speed = z->fSpeedMove;
    ASSERT_GT(speed, 0.f);
    Frames(1);
    Land(SUPPORT::freeze, z);
    EXPECT_TRUE(z->IsFreezing);
    EXPECT_FLOAT_EQ(z->fSpeedMove, 0.f);
    EXPECT_FLOAT_EQ(z->m_animator->speed, 0.f);
    ASSERT_EQ(Showing(POOL::effect_freeze), 1);
    const eng::Vector3 at = z->transform().position();
    Seconds(2.f);
    // Two seconds into a freeze of four. If this one extended it, the zombie would stay frozen
    // until 6 s, and the check at 4.1 s would fail.
    Land(SUPPORT::freeze, z);  // frozen: does not extend
    world_->SetTimeScale(0.f);
    Seconds(5.f);
    world_->SetTimeScale(1.f);
    EXPECT_EQ(z->transform().position(), at);
    Seconds(1.9f);
    EXPECT_TRUE(z->IsFreezing);
    Seconds(0.2f);  // 4.1 s of game time
    EXPECT_FALSE(z->IsFreezing);
    EXPECT_FLOAT_EQ(z->fSpeedMove, speed);
    EXPECT_FLOAT_EQ(z->m_animator->speed, 1.f);  // a special's 2.5 is not restored
    EXPECT_EQ(Showing(POOL::effect_freeze), 0);
    Frames(2);
    // Zombies walk towards smaller x, so a lower value shows that it is moving again and not
    // merely marked as thawed.
    EXPECT_LT(z->transform().position().x, at.x);
}

TEST_F(StatusTest, AFrozenZombieAtTheLineDoesNotBite) {
    BuildWith(4.f, 5.f, 6);
    struct Log {
        int n = 0;
        void On(float) { ++n; }
    } log;
    barricade::TheEventManager::OnZombieAttack.Subscribe<&Log::On>(&log);
    Zombie* z = Tough(ZK::zombie_1, {0.f, 0.f});
    z->SetStatus(TheEnumManager::ZOMBIE_STATUS::attack);
    Land(SUPPORT::freeze, z);
    // Just short of the 4 s freeze. The next 2 s pass its end and leave about 1.9 s for a first
    // bite.
    Seconds(3.9f);
    EXPECT_EQ(log.n, 0);
    Seconds(2.f);
    EXPECT_GE(log.n, 1);
    // The event holds a pointer to a local object, so it has to be removed before the test
    // returns.
    barricade::TheEventManager::OnZombieAttack.Unsubscribe<&Log::On>(&log);
}

TEST_F(StatusTest, GrenadeAndFreezeTogether) {
    BuildWith(4.f, 5.f, 6);
    Zombie* z = Tough(ZK::zombie_2, {4.f, 1.f});
    const float speed = z->fSpeedMove;
    Land(SUPPORT::grenade, z);
    Land(SUPPORT::freeze, z);
    EXPECT_FLOAT_EQ(z->HEALTH->iHP, 1000.f - Support(SUPPORT::grenade).GetDamage());
    EXPECT_FLOAT_EQ(z->fSpeedMove, 0.f);
    Seconds(4.1f);
    // The speed from before both landings comes back, not the zero that the freeze had set.
    EXPECT_FLOAT_EQ(z->fSpeedMove, speed);
    // Out of range: nothing.
    barricade::TheEventManager::PostEvent_OnSupportCompleted(
        SUPPORT::grenade, z->vCURRENT_POS().xy() + eng::Vector2{Support(SUPPORT::grenade).GetRange() + 0.05f, 0.f});
    // The second grenade landed 0.05 beyond its range, so the points still lack the damage of the
    // first alone.
    EXPECT_FLOAT_EQ(z->HEALTH->iHP, 1000.f - Support(SUPPORT::grenade).GetDamage());
}

struct PoisonCase {
    float time;
    int ticks;
};

TEST_F(StatusTest, PoisonTicksEveryEightTenthsWhileTimeExceedsTheTickIndex) {
    // Tick i, counted from 0, happens while the time is greater than i. 4.5 allows 0 to 4, and so
    // does 5, because 5 > 5 is false; 0.5 allows just tick 0, and 0 none.
    for (const PoisonCase c : {PoisonCase{5.f, 5}, PoisonCase{4.5f, 5}, PoisonCase{0.5f, 1}, PoisonCase{0.f, 0}}) {
        // Each case gets a world of its own by running the fixture's steps by hand. The test
        // framework itself tears down the last one.
        TearDown();
        SetUp();
        BuildWith(4.f, c.time, 6);
        Zombie* z = Tough(ZK::zombie_5, {4.f, 0.f});
        // 10 + 6 = 16 for each tick. The share stays at 1% of the original 1000; taken from what
        // is left, the second tick would be 1% of 984, or 9.84.
        const float unit = 1000.f * 0.01f + 6.f;
        Land(SUPPORT::poison, z);
        EXPECT_FLOAT_EQ(z->HEALTH->iHP, 1000.f);  // the first tick waits 0.8 s
        Seconds(0.75f);
        EXPECT_FLOAT_EQ(z->HEALTH->iHP, 1000.f);
        Seconds(0.1f);
        EXPECT_FLOAT_EQ(z->HEALTH->iHP, c.ticks >= 1 ? 1000.f - unit : 1000.f);
        world_->SetTimeScale(0.f);
        Seconds(10.f);
        world_->SetTimeScale(1.f);
        // Brings the total to 5.65 s. A fifth tick comes at 4.0 s and a wrong sixth would come at
        // 4.8 s, so one too many would be noticed.
        Seconds(0.8f * 6.f);
        EXPECT_FLOAT_EQ(z->HEALTH->iHP, 1000.f - unit * static_cast<float>(c.ticks)) << c.time;
    }
}

TEST_F(StatusTest, PoisonsRunSideBySide) {
    BuildWith(4.f, 1.6f, 4);
    Zombie* z = Tough(ZK::zombie_5, {4.f, 0.f});
    Land(SUPPORT::poison, z);
    Seconds(0.4f);
    Land(SUPPORT::poison, z);
    Seconds(3.f);
    // A time of 1.6 gives ticks 0 and 1, so two poisons make four ticks of 10 + 4 = 14 and leave
    // 944. The later one ends 2.0 s after the first landing, well inside the 3.4 s that have
    // passed.
    EXPECT_FLOAT_EQ(z->HEALTH->iHP, 1000.f - 4.f * (10.f + 4.f));
}

TEST_F(StatusTest, KilledMidBurnFreezeAndPoisonItIsParkedAndComesBackClean) {
    BuildWith(4.f, 5.f, 6);
    Zombie* z = Tough(ZK::zombie_1, {5.f, 0.5f}, true);
    Flame(z, 150);
    Land(SUPPORT::freeze, z);
    Land(SUPPORT::poison, z);
    // One second in, none of the three has ended, so the kill below interrupts them all.
    Seconds(1.f);
    ASSERT_TRUE(z->_hitFire);
    ASSERT_TRUE(z->IsFreezing);
    // The effect objects are found before the kill, because afterwards they are hidden and could
    // not be told from the unused copies.
    eng::GameObject* fire = nullptr;
    eng::GameObject* ice = nullptr;
    for (eng::GameObject* o :
         barricade::TheObjectPoolingManager::Instance->GetObjectPooling(POOL::fire_of_enemies)->LIST_POOL)
        if (o->activeInHierarchy()) fire = o;
    for (eng::GameObject* o :
         barricade::TheObjectPoolingManager::Instance->GetObjectPooling(POOL::effect_freeze)->LIST_POOL)
        if (o->activeInHierarchy()) ice = o;
    ASSERT_NE(fire, nullptr);
    ASSERT_NE(ice, nullptr);
    EXPECT_EQ(fire->parent(), &z->_tranOfCenter->gameObject());

    z->HEALTH->ReduceHp(1e6f);
    EXPECT_FALSE(z->gameObject().activeSelf());
    EXPECT_FALSE(z->_hitFire);
    EXPECT_FALSE(z->IsFreezing);
    EXPECT_FALSE(fire->activeSelf());
    // The flame has to leave the zombie as well as hide: it belongs to a pool, and as a child it
    // would follow this body around in its next life.
    EXPECT_EQ(fire->parent(), nullptr);
    EXPECT_FALSE(ice->activeSelf());
    EXPECT_EQ(ice->parent(), nullptr);
    // A task left behind would go on ticking on the same object after it is released as a new
    // zombie.
    EXPECT_EQ(world_->scheduler().TaskCount(z), 0);
    EXPECT_EQ(barricade::TheEventManager::SubscriptionsOf(z), 0u);

    Seconds(6.f);  // nothing left over ticks on the parked zombie
    Zombie* again = scene_.Release(ZK::zombie_1, {10.f, -2.f});
    // The checks below are about what is left on a reused copy, so it has to be the same one. It
    // was special before and is released as an ordinary zombie now.
    ASSERT_EQ(again, z);
    EXPECT_TRUE(z->ALIVE);
    EXPECT_FALSE(z->SPECIAL_STATUS);
    EXPECT_GT(z->fSpeedMove, 0.f);
    EXPECT_FALSE(z->bMoveBack);
    EXPECT_EQ(z->transform().localScale(), (eng::Vector3{1.f, 1.f, 1.f}));
    EXPECT_FLOAT_EQ(z->m_animator->speed, 1.f);
    EXPECT_FLOAT_EQ(z->HEALTH->iHP, z->HEALTH->iOriginalHp);
    const float hp = z->HEALTH->iHP;
    // Long enough for poison or fire left from the earlier life to take points.
    Seconds(4.f);
    EXPECT_FLOAT_EQ(z->HEALTH->iHP, hp);
    Flame(z, 30);  // it can burn again
    EXPECT_TRUE(z->_hitFire);
    EXPECT_EQ(scene_.zombies->Count(ZK::zombie_1), 10u);
}

}  // namespace
}  // namespace battle_test
