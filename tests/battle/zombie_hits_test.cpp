// A shot's landing goes to the zombies near its point: it must reach exactly
// the zombies that asking every enabled zombie would reach, in the order
// they were enabled, whatever moved since the last landing.
#include "battle/zombie_hits.h"

#include <vector>

#include "battle_env.h"

namespace battle_test {
namespace {

using barricade::Zombie;
using barricade::ZombieHits;

eng::Vector2 Centre(const Zombie* z) { return z->_tranOfCenter->position().xy(); }

// What a landing does when every enabled zombie measures its own distance.
bool WouldBeHit(const Zombie* z, eng::Vector2 at, float range) {
    if (!z->isActiveAndEnabled() || !z->ALIVE) return false;
    return eng::Vector2::Distance(Centre(z), at) <= (z->IsBoss() ? 1.5f * range : range);
}

// Moves a zombie so that its centre is at `c` (as a level or a bench that
// puts a zombie back at the edge does, outside its walk).
void PutCentreAt(Zombie* z, eng::Vector2 c) {
    const eng::Vector2 d = c - Centre(z);
    const eng::Vector3 p = z->transform().position();
    z->transform().SetPosition({p.x + d.x, p.y + d.y, p.y + d.y});
}

TEST_F(BattleTest, ShotsReachTheZombiesEveryZombieAskedWouldInTheOrderTheyCame) {
    Build();
    std::vector<Zombie*> zombies;  // in the order they were enabled
    auto add = [&](Zombie* z) {
        ASSERT_NE(z, nullptr);
        z->HEALTH->iHP = 1e6f;  // nothing dies of these shots
        zombies.push_back(z);
    };
    const ZK walkers[] = {ZK::zombie_1, ZK::zombie_3, ZK::dog, ZK::spdier_blue, ZK::zombie_6, ZK::spider_yellow};
    for (int i = 0; i < 30; ++i)  // a crowd, walking, some special (larger, faster)
        add(scene_.Release(walkers[i % 6], {1.f + static_cast<float>(i % 6) * 0.7f, -3.f + static_cast<float>(i / 6)},
                           i % 7 == 3));
    add(scene_.Release(ZK::ruoi, {3.f, 1.5f}));
    add(scene_.Release(ZK::muoi, {4.f, 1.f}));
    add(Standing(ZK::boss_mug, {6.f, -1.f}));  // [32]
    Zombie* deadBoss = Standing(ZK::boss_soldier, {2.f, -1.f});
    add(deadBoss);
    PutCentreAt(deadBoss, {2.f, -1.f});
    deadBoss->HEALTH->ReduceHp(1e9f);  // dead, still shown for 3 s
    ASSERT_TRUE(deadBoss->isActiveAndEnabled());
    Zombie* deadWalker = scene_.Release(ZK::zombie_2, {2.5f, -2.f});
    add(deadWalker);
    deadWalker->HEALTH->ReduceHp(1e9f);  // parked and hidden
    ASSERT_FALSE(deadWalker->isActiveAndEnabled());
    EXPECT_EQ(ZombieHits::Of(*world_).size(), zombies.size() - 1);

    struct Shot {
        eng::Vector2 at;
        float range;
        int frames;            // of walking before it lands
        int putHere;           // the zombie moved near the point first, or -1
        eng::Vector2 putAt{};  // where, from the point
    };
    const Shot shots[] = {
        {{2.f, -1.f}, 0.9f, 0, -1},               // on the corner of four cells, the dead boss there
        {{3.f, 0.f}, 1.5f, 4, -1},                //
        {{3.f, 0.f}, 1.5f, 0, 7, {-1.5f, 0.f}},   // one moved in since the last landing, to the rim
        {{7.f, -1.f}, 0.8f, 2, 32, {1.f, 0.f}},   // the boss, within one and a half times the radius
        {{4.f, 1.2f}, 0.9f, 10, -1},              // flyers
        {{9.5f, 2.f}, 0.9f, 3, 12, {0.f, 0.5f}},  // far from the crowd, one zombie put there
        {{1.f, -3.f}, 2.6f, 20, -1},              // the widest radius
        {{0.f, 0.f}, 0.f, 0, 3},                  // radius 0 on the point itself
        {{5.f, -2.f}, 1.2f, 30, -1},
        {{2.5f, -2.f}, 1.f, 0, -1},  // where the dead walker was
    };
    auto* texts = barricade::TheObjectPoolingManager::Instance->GetObjectPooling(POOL::text_blood);
    int hits = 0, crowded = 0;
    for (const Shot& s : shots) {
        Frames(s.frames);
        if (s.putHere >= 0) PutCentreAt(zombies[static_cast<size_t>(s.putHere)], s.at + s.putAt);
        std::vector<Zombie*> expected;
        std::vector<eng::Vector2> centres;
        std::vector<float> hp;
        for (Zombie* z : zombies) {
            hp.push_back(z->HEALTH->iHP);
            if (WouldBeHit(z, s.at, s.range)) {
                expected.push_back(z);
                centres.push_back(Centre(z));
            }
        }
        std::vector<bool> shown;
        for (eng::GameObject* o : texts->LIST_POOL) shown.push_back(o->activeSelf());

        barricade::TheEventManager::PostEvent_OnBulletCompleted(TheEnumManager::WEAPON::ak47, s.at, s.range, 3);

        std::vector<Zombie*> hit;
        for (size_t i = 0; i < zombies.size(); ++i)
            if (zombies[i]->HEALTH->iHP < hp[i]) hit.push_back(zombies[i]);
        EXPECT_EQ(hit, expected) << "shot at " << s.at.x << "," << s.at.y;
        // Each hit shows its damage from the pool as it is taken, so the new
        // numbers, in pool order, stand at the zombies in the order of the hits.
        std::vector<eng::Vector2> numbers;
        for (size_t i = 0; i < texts->LIST_POOL.size(); ++i)
            if (texts->LIST_POOL[i]->activeSelf() && (i >= shown.size() || !shown[i]))
                numbers.push_back(texts->LIST_POOL[i]->transform().position().xy());
        EXPECT_EQ(numbers, centres) << "shot at " << s.at.x << "," << s.at.y;
        hits += static_cast<int>(hit.size());
        crowded += hit.size() > 1;
    }
    // The table reaches the crowd: enough hits, and several landings with more than one.
    EXPECT_GE(hits, 20);
    EXPECT_GE(crowded, 4);
}

TEST_F(BattleTest, AZombieLeavesTheShotsIndexWhenHiddenAndComesBackWhenShown) {
    Build();
    ZombieHits& index = ZombieHits::Of(*world_);
    const size_t before = index.size();
    Zombie* z = Standing(ZK::zombie_4, {3.f, 0.f});
    EXPECT_EQ(index.size(), before + 1);
    std::vector<Zombie*> near;
    index.Near(Centre(z), 0.1f, near);
    EXPECT_EQ(near, std::vector<Zombie*>{z});
    z->HEALTH->ReduceHp(1e9f);
    EXPECT_EQ(index.size(), before);
    near.clear();
    index.Near({3.f, 0.f}, 5.f, near);
    EXPECT_TRUE(near.empty());
    Zombie* again = Standing(ZK::zombie_4, {1.f, -1.f});
    ASSERT_EQ(again, z);  // the pool's copy, released again
    near.clear();
    index.Near(Centre(z), 0.1f, near);
    EXPECT_EQ(near, std::vector<Zombie*>{z});
}

}  // namespace
}  // namespace battle_test
