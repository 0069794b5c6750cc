// Flying zombies and bosses: roaming boxes, shot timers and freezes, the
// boss's shooting sequence, and every projectile reaching the line only
// through its attack event.
#include <cmath>

#include "battle/bezier.h"
#include "battle/defense_systems.h"
#include "battle/soldier.h"
#include "battle/zombie_bullet.h"
#include "battle/zombie_bullet_bezier.h"
#include "battle3_env.h"
#include "data/support_data.h"
#include "data/the_weapon_manager.h"
#include "data/zombie_data.h"
#include "engine/render/animator.h"

namespace battle3_test {
namespace {

using barricade::FlyingZombie;
using barricade::ZombieBoss;
using Status = ZombieBoss::Status;

// Runs a battle frame by frame at sixty frames a second and watches flyers and bosses from
// outside. Flyer shots are recognised by a rise in the count of their sound, a boss's round by its
// status and its list of launched projectiles, and damage by the events an EventLog hears. The
// boss tests first wait for a stop, since the round is timed from there: 2.0 s standing, then the
// attack, the first launch 0.3 s later and further ones 0.1 s apart.
class FlyerBossTest : public BattleTest {
protected:
    /// Game time (from now) of each frame at which `shots` grew.
    std::vector<float> ShotTimes(float seconds, const std::function<void(float)>& each = {}) {
        std::vector<float> times;
        // Taken before the first frame, so shots fired before the call are not counted.
        int before = CountSound(SOUND::sfx_zombie_ruoi_shot);
        // Adding a half rounds to the nearest frame: 13 s gives 780.5, cut to 780.
        const long frames = static_cast<long>(seconds * 60.f + 0.5f);
        for (long f = 1; f <= frames; ++f) {
            Frames(1);
            const float t = static_cast<float>(f) / 60.f;
            const int now = CountSound(SOUND::sfx_zombie_ruoi_shot);
            // One entry per new sound, so two shots in the same frame give the same time twice.
            for (; before < now; ++before) times.push_back(t);
            // Runs after the frame and its shot check; an empty function is skipped.
            if (each) each(t);
        }
        return times;
    }
    // Read from the bound data, so a test that changes the catalog's effect time before building
    // gets its own value back.
    float FreezeTime() const { return barricade::TheWeaponManager::Instance->GetSupport(SUPPORT::freeze)->GetTime(); }

    /// Runs until the boss stops at a roaming point; false if it never does.
    bool UntilStop(ZombieBoss* boss, float limit = 60.f) {
        // The status is tested before a frame is run, so a boss that already stands costs no time.
        // The test after the loop catches a stop in the very last frame.
        for (long f = 0; f < static_cast<long>(limit * 60.f); ++f) {
            if (boss->ebossStatus != Status::walk) return true;
            Frames(1);
        }
        return boss->ebossStatus != Status::walk;
    }
    ZombieBoss* Boss(ZK kind, eng::Vector2 at = {10.f, -2.f}) {
        auto* boss = dynamic_cast<ZombieBoss*>(scene_.Release(kind, at));
        // EXPECT reports a wrong kind but goes on, so the caller then receives null.
        EXPECT_NE(boss, nullptr);
        return boss;
    }
    int Flying(const ZombieBoss* boss) const {
        int n = 0;
        // Launched() also keeps copies whose flight is over, so the active ones are counted, each
        // adding one.
        for (eng::GameObject* o : boss->Launched()) n += o->activeInHierarchy();
        return n;
    }
};

// Checks the curve with numbers that can be worked by hand. The midpoint of the two ends is
// (-0.91, 1.54), and a height of 2 lifts the control point to (-0.91, 3.54). Halfway, the curve
// lies midway between those two, at y = 2.54.
TEST(BezierTest, EndsAndRaisedMidpoint) {
    barricade::Bezier b;
    const eng::Vector2 from{-4.91f, 2.54f}, to{3.09f, 0.54f};
    EXPECT_EQ(b.GetBezier(from, to, 2.f, 0.f), from);
    EXPECT_EQ(b.GetBezier(from, to, 2.f, 1.f), to);
    const eng::Vector2 mid = b.GetBezier(from, to, 2.f, 0.5f);
    EXPECT_NEAR(mid.x, -0.91f, 1e-5f);
    EXPECT_NEAR(mid.y, 1.54f + 1.f, 1e-5f);
    // The control point, the curve parameter and the result stay in the object after a call, so
    // they are checked before the next call replaces them.
    EXPECT_NEAR(b.vTemp.x, -0.91f, 1e-5f);
    EXPECT_NEAR(b.vTemp.y, 3.54f, 1e-5f);
    EXPECT_FLOAT_EQ(b._detal, 0.5f);
    EXPECT_EQ(b.vBezier, mid);
    // A flat control point makes a straight line walked at constant speed.
    const eng::Vector2 q = b.GetBezier({0.f, 8.f}, {0.f, 0.f}, 0.f, 0.25f);
    // With height 0 the control point is (0, 4), and a quarter of the way gives 4.5 + 1.5 = 6, the
    // same as 8 * 0.75 on a straight line.
    EXPECT_NEAR(q.y, 6.f, 1e-5f);
}

TEST_F(FlyerBossTest, FlyingKindsAndBossesCarryTheirComponents) {
    Build();
    for (ZK k : {ZK::ruoi, ZK::muoi}) {
        auto* z = dynamic_cast<FlyingZombie*>(scene_.Release(k, {10.f, 0.f}));
        ASSERT_NE(z, nullptr) << barricade::NameOf(k);
        ASSERT_NE(z->m_TranOfOriginalBulletPos, nullptr);
        // A pointer to the zombie's own transform would pass the null check too, so the bullet's
        // origin must also be a different transform.
        EXPECT_NE(z->m_TranOfOriginalBulletPos, &z->transform());
    }
    for (ZK k : {ZK::boss_mug, ZK::boss_soldier, ZK::boss_frog}) {
        ZombieBoss* b = Boss(k);
        ASSERT_NE(b, nullptr);
        EXPECT_NE(b->m_TranOfOriginalBulletPos, nullptr) << barricade::NameOf(k);
        EXPECT_TRUE(b->prefabBossBullet.valid());
    }
    // The counter-example: a plain walker must fail the cast, or the casts above would prove
    // nothing.
    EXPECT_EQ(dynamic_cast<FlyingZombie*>(scene_.Release(ZK::zombie_1, {10.f, 0.f})), nullptr);
}

TEST_F(FlyerBossTest, FlyerDriftsIntoItsBoxAndStaysThere) {
    Build();
    // Three flyers in turn, released at heights -1, 0 and 1.
    for (int n = 0; n < 3; ++n) {
        auto* z = dynamic_cast<FlyingZombie*>(scene_.Release(ZK::ruoi, {10.f, -1.f + n}));
        z->fSpeedMove = 3.f;  // many roaming points in the time
        bool inside = false;
        int targets = 0;
        eng::Vector3 lastTarget = z->vTargetPos;
        for (int f = 0; f < 60 * 40; ++f) {
            Frames(1);
            const eng::Vector3 p = z->transform().position();
            const bool in = p.x >= FlyingZombie::_targetXmin && p.x <= FlyingZombie::_targetXmax &&
                            p.y >= FlyingZombie::_targetYmin && p.y <= FlyingZombie::_targetYmax;
            // Tested before the flag is updated, so the approach from outside is allowed and the
            // rule holds from the frame after the first entry.
            if (inside) {
                ASSERT_TRUE(in) << "left the box at " << p.x << ", " << p.y;
            }
            inside = inside || in;
            // Depth follows height, so z has to be kept equal to y while the flyer moves.
            EXPECT_FLOAT_EQ(p.z, p.y);
            if (!(z->vTargetPos == lastTarget)) {
                ++targets;
                // The old target was reached before a new one was drawn.
                EXPECT_NEAR(p.x, lastTarget.x, 1e-4f);
                EXPECT_NEAR(p.y, lastTarget.y, 1e-4f);
                lastTarget = z->vTargetPos;
            }
        }
        EXPECT_TRUE(inside);
        EXPECT_GE(targets, 5);
        // Kills this flyer before the next pass releases another.
        z->HEALTH->ReduceHp(1e6f);
    }
}

TEST_F(FlyerBossTest, FlyerFiresOnItsTimerAndEachShotHitsTheLine) {
    Build();
    EventLog log;
    auto* z = dynamic_cast<FlyingZombie*>(scene_.Release(ZK::ruoi, {10.f, 0.f}));
    // Long enough for six shots at the slowest: a first shot at 4 s and a beat of 5 s put the
    // sixth at 29 s.
    const std::vector<float> times = ShotTimes(30.f);
    ASSERT_GE(times.size(), 6u);
    EXPECT_GE(times[0], 2.f - 1e-3f);
    EXPECT_LE(times[0], 4.f + 1.f / 60.f);
    const float period = times[1] - times[0];
    EXPECT_GE(period, 3.f - 1.f / 60.f);
    EXPECT_LE(period, 5.f + 1.f / 60.f);
    // The beat is drawn once per flyer, so later gaps must repeat the first one. The tolerance is
    // a frame and a half because times are read on whole frames.
    for (size_t i = 2; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], period, 1.5f / 60.f);
    // Every landed shot: the impact first, then the kind's damage on the line.
    const float damage = scene_.Kind(ZK::ruoi)->GetDamage();
    // The last shot may still be in the air when the time is up, so one attack may be missing.
    ASSERT_GE(log.attacks.size(), times.size() - 1);
    // Two entries for each attack means that no impact came without its damage.
    ASSERT_EQ(log.order.size(), 2 * log.attacks.size());
    for (size_t i = 0; i < log.attacks.size(); ++i) {
        EXPECT_EQ(log.order[2 * i], "impact");
        EXPECT_EQ(log.order[2 * i + 1], "attack");
        EXPECT_FLOAT_EQ(log.attacks[i], damage);
        EXPECT_GE(log.impacts[i].x, -8.f);
        EXPECT_LE(log.impacts[i].x, -5.f);
    }
    // Dead, it fires no more.
    z->HEALTH->ReduceHp(1e6f);
    // Twelve seconds is more than two of the longest beats, so a timer still running would show
    // itself.
    EXPECT_TRUE(ShotTimes(12.f).empty());
}

TEST_F(FlyerBossTest, FrozenFlyerSkipsItsShotsAndKeepsItsBeat) {
    // A freeze longer than any beat (3 to 5 s, drawn at release), so it covers a shot whatever the draw.
    catalog_ = Catalog();
    for (auto& s : catalog_->supports)
        if (s->ORIGINAL_DATA._support == SUPPORT::freeze) s->fEffectTime = 5.5f;
    Build(true);
    auto* z = dynamic_cast<FlyingZombie*>(scene_.Release(ZK::muoi, {6.f, 0.f}));
    z->fSpeedMove = 0.4f;
    const std::vector<float> before = ShotTimes(13.f);
    ASSERT_GE(before.size(), 3u);
    const float period = before[1] - before[0];
    // Shifts times of the second recording onto the clock of the first, which began 13 s earlier.
    const float t0 = 13.f;
    // Frozen right away, for the support's time.
    Land(SUPPORT::freeze, z->vCURRENT_POS().xy());
    // No frame has run since the landing was posted: the freeze takes hold within the event call
    // itself.
    ASSERT_TRUE(z->IsFreezing);
    const float freeze = FreezeTime();
    ASSERT_GE(freeze, period) << "the freeze must cover a shot";
    eng::Vector3 held = z->transform().position();
    // The window goes two beats past the thaw, so shots must turn up again in it.
    const std::vector<float> after = ShotTimes(freeze + 2.f * period + 0.5f, [&](float t) {
        // Stops comparing 0.05 s early, so the exact frame of the thaw does not matter.
        if (t < freeze - 0.05f) {
            EXPECT_EQ(z->transform().position(), held);
        }
    });
    for (float t : after) EXPECT_GT(t, freeze - 1.f / 60.f) << "shot while frozen";
    ASSERT_FALSE(after.empty());
    // The timer was never restarted: shots fall on the old beat.
    for (float t : after) {
        // How many beats lie between the first shot and this one, a whole number if the beat was
        // kept. With a first shot at 3 s and a beat of 4 s, a shot at t = 6 gives (13 + 6 - 3) / 4
        // = 4.
        const float k = (t0 + t - before[0]) / period;
        // Three frames of slack, expressed as a fraction of the beat.
        EXPECT_NEAR(k, std::round(k), 3.f / 60.f / period);
    }
    EXPECT_FALSE(z->IsFreezing);
    EXPECT_GT(z->fSpeedMove, 0.f);
}

TEST_F(FlyerBossTest, BossSequenceLaunchesItsCountAndWalksOnInTime) {
    Build();
    // The sequence is the time in seconds from the stop until the boss walks again, with the 2.0 s
    // of standing included.
    struct Case {
        ZK kind;
        int launches;
        float sequence;
        SOUND sound;
    };
    const Case cases[] = {{ZK::boss_mug, 2, 4.9f, SOUND::sfx_zom_bullet_explosion},
                          {ZK::boss_soldier, 1, 4.8f, SOUND::sfx_boss_shot_fire},
                          {ZK::boss_frog, 3, 5.0f, SOUND::sfx_boss_shot_stone}};
    for (const Case& c : cases) {
        ZombieBoss* boss = Boss(c.kind, {6.f, -2.f});
        // A high speed only shortens the walk to the next stop; the round's timing is unaffected.
        boss->fSpeedMove = 4.f;
        ASSERT_TRUE(UntilStop(boss)) << barricade::NameOf(c.kind);
        EXPECT_EQ(boss->ebossStatus, Status::idie);
        EXPECT_EQ(boss->m_animator->currentState(), boss->aniIdie);
        const eng::Vector3 stop = boss->transform().position();
        const int sounds = CountSound(c.sound);
        // One frame short of the 120 that make 2.0 s, so the change to attack is pinned to a
        // single frame.
        Frames(119);
        EXPECT_EQ(boss->ebossStatus, Status::idie);
        Frames(1);  // 2.0 s after the stop
        EXPECT_EQ(boss->ebossStatus, Status::attack);
        EXPECT_EQ(boss->m_animator->currentState(), boss->aniAttack);
        EXPECT_EQ(CountSound(c.sound), sounds + 1);
        // Up to the last launch: for the frog, 0.3 + 2 * 0.1 = 0.5 s after the attack begins.
        Seconds(0.3f + 0.1f * static_cast<float>(c.launches - 1));
        EXPECT_EQ(static_cast<int>(boss->Launched().size()), c.launches);
        EXPECT_EQ(boss->transform().position(), stop) << "a boss stands while it shoots";
        // The rest of the sequence less two frames. For the frog that is 5.0 - 2.0 - 0.5 = 2.5 s,
        // less 2/60; the boss must not walk yet, but must two frames later.
        Seconds(c.sequence - 2.0f - 0.3f - 0.1f * static_cast<float>(c.launches - 1) - 2.f / 60.f);
        EXPECT_NE(boss->ebossStatus, Status::walk);
        Frames(2);
        EXPECT_EQ(boss->ebossStatus, Status::walk) << barricade::NameOf(c.kind);
        Frames(2);
        EXPECT_NE(boss->transform().position(), stop);
        EXPECT_EQ(boss->m_animator->currentState(), boss->aniWalk);
        boss->HEALTH->ReduceHp(1e7f);
        Seconds(4.f);
    }
}

TEST_F(FlyerBossTest, BossFrozenBetweenLaunchesFiresFewerAndWalksOn) {
    Build(true);
    ZombieBoss* boss = Boss(ZK::boss_frog, {6.f, -2.f});
    boss->fSpeedMove = 4.f;
    ASSERT_TRUE(UntilStop(boss));
    // The frog launches at 2.3, 2.4 and 2.5 s after its stop, so 2.35 s falls between the first
    // and the second.
    Seconds(2.0f + 0.3f + 0.05f);  // the first of three is out
    ASSERT_EQ(boss->Launched().size(), 1u);
    Land(SUPPORT::freeze, boss->vCURRENT_POS().xy());
    ASSERT_TRUE(boss->IsFreezing);
    // Now 2.55 s after the stop, when an undisturbed round would have all three out.
    Seconds(0.2f);
    EXPECT_EQ(boss->Launched().size(), 1u);
    // The freeze ends the round at once and the status returns to walk, although the boss does not
    // move until it thaws.
    EXPECT_EQ(boss->ebossStatus, Status::walk);
    const eng::Vector3 held = boss->transform().position();
    // With the 0.2 s already spent this ends 0.2 s before the thaw; the next half second passes it
    // by 0.3 s.
    Seconds(FreezeTime() - 0.4f);
    EXPECT_EQ(boss->transform().position(), held) << "frozen bosses stand";
    Seconds(0.5f);
    EXPECT_NE(boss->transform().position(), held) << "walks on after the freeze";
    // Its next stop shoots a full round again.
    ASSERT_TRUE(UntilStop(boss));
    Seconds(2.6f);
    int out = 0;
    for (eng::GameObject* o : boss->Launched()) out += o->activeInHierarchy();
    EXPECT_EQ(out, 3);
}

TEST_F(FlyerBossTest, BossProjectilesHitTheLineAndExplode) {
    Build(true);
    barricade::DefenseSystems* line = scene_.soldier->DEFENSE_MANAGER.get();
    struct Case {
        ZK kind;
        float damage;
    };
    for (const Case c : {Case{ZK::boss_soldier, 18.f}, Case{ZK::boss_mug, 8.f}, Case{ZK::boss_frog, 9.f}}) {
        // A new log for each boss, so attacks are counted from zero; the old one unsubscribes at
        // the end of its pass.
        EventLog log;
        ZombieBoss* boss = Boss(c.kind, {6.f, -2.f});
        boss->fSpeedMove = 4.f;
        ASSERT_TRUE(UntilStop(boss));
        // Read again for each boss, because the line keeps the damage of the earlier ones.
        const float points = line->GetCurrentDefense();
        const int blasts = CountSound(SOUND::sfx_explosion_grenade);
        Seconds(2.5f + 0.05f);
        // Killed just after the third launch slot at 2.5 s, so the round is complete and no second
        // one can add attacks.
        boss->HEALTH->ReduceHp(1e7f);  // its projectiles fly on after its death
        Seconds(6.f);
        const int n = boss->LaunchCount();
        ASSERT_EQ(static_cast<int>(log.attacks.size()), n) << barricade::NameOf(c.kind);
        for (float a : log.attacks) EXPECT_FLOAT_EQ(a, c.damage);
        EXPECT_TRUE(log.impacts.empty()) << "boss projectiles explode by themselves";
        // Defense points stop at zero: three frog hits cost 27, so a line with 20 left would end
        // at 0, not -7.
        EXPECT_NEAR(line->GetCurrentDefense(), std::max(0.f, points - c.damage * static_cast<float>(n)), 1e-3f);
        EXPECT_GE(CountSound(SOUND::sfx_explosion_grenade), blasts + n);
        EXPECT_EQ(Flying(boss), 0);
    }
}

TEST_F(FlyerBossTest, ProjectilesFlyOnWhenTheBattleIsNotPlaying) {
    Build();
    EventLog log;
    ZombieBoss* boss = Boss(ZK::boss_soldier, {6.f, -2.f});
    boss->fSpeedMove = 4.f;
    ASSERT_TRUE(UntilStop(boss));
    // The single launch comes at 2.3 s, so the projectile has been in the air for about 0.1 s.
    Seconds(2.4f);
    ASSERT_EQ(Flying(boss), 1);
    scene_.controller->SetGameStartus(barricade::BattleController::GAME_STATUS::victory);
    Seconds(3.f);
    EXPECT_EQ(log.attacks.size(), 1u);
    // Only a stopped clock holds them.
    scene_.controller->SetGameStartus(barricade::BattleController::GAME_STATUS::playing);
    ASSERT_TRUE(UntilStop(boss));
    Seconds(2.4f);
    ASSERT_EQ(Flying(boss), 1);
    const eng::Vector3 at = boss->Launched().front()->transform().position();
    // Status alone did not stop the first projectile; with the time scale at zero the second must
    // neither move nor hit.
    world_->SetTimeScale(0.f);
    Seconds(2.f);
    EXPECT_EQ(boss->Launched().front()->transform().position(), at);
    EXPECT_EQ(log.attacks.size(), 1u);
    world_->SetTimeScale(1.f);
    Seconds(3.f);
    EXPECT_EQ(log.attacks.size(), 2u);
}

TEST_F(FlyerBossTest, BossKeepsItsCopiesForTheNextRounds) {
    Build();
    ZombieBoss* boss = Boss(ZK::boss_frog, {6.f, -2.f});
    boss->fSpeedMove = 6.f;
    for (int round = 0; round < 4; ++round) {
        ASSERT_TRUE(UntilStop(boss));
        // Outlasts the frog's 5.0 s sequence, so the next UntilStop waits for a new stop instead
        // of returning at this one.
        Seconds(5.1f);
    }
    // Four rounds of three are twelve launches, yet three copies exist: each round uses the same
    // ones again.
    EXPECT_EQ(boss->Launched().size(), 3u);
    EXPECT_EQ(Roots("BossBullet_boss_frog"), 3);
}

TEST_F(FlyerBossTest, ArcShotsLandInFrontOfTheLine) {
    Build();
    EventLog log;
    std::vector<eng::Vector2> ends;
    ZombieBoss* boss = Boss(ZK::boss_mug, {6.f, -2.f});
    boss->fSpeedMove = 6.f;
    for (int round = 0; round < 5; ++round) {
        ASSERT_TRUE(UntilStop(boss));
        // The mug boss's second launch comes at 2.4 s, so both shots have their targets by now.
        Seconds(2.45f);
        for (eng::GameObject* o : boss->Launched()) {
            auto* b = o->GetComponent<barricade::ZombieBullet_Bezier>();
            ASSERT_NE(b, nullptr);
            EXPECT_GE(b->vTagetPos.x, -8.5f);
            EXPECT_LE(b->vTagetPos.x, -6.6f);
            EXPECT_GE(b->vTagetPos.y, -1.f);
            EXPECT_LE(b->vTagetPos.y, 4.f);
        }
        // Together with the 2.45 s above this passes the 4.9 s sequence, so the boss walks before
        // the next wait.
        Seconds(2.6f);
    }
    // Five rounds of two shots, each of which reached the line.
    EXPECT_EQ(log.attacks.size(), 10u);
}

}  // namespace
}  // namespace battle3_test
