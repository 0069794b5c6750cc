// Pools, lifetimes, damage numbers, blood bursts, impact effects and camera shakes.
#include "battle/effect_big_blood.h"
#include "battle/effect_camera.h"
#include "battle/text_value.h"
#include "battle/the_effect_manager.h"
#include "battle/time_life.h"
#include "battle_env.h"
#include "engine/render/renderer.h"

namespace battle_test {
namespace {

using barricade::PoolingObject;
using barricade::TheObjectPoolingManager;

// A counter of how many copies a template has made.
eng::Template Counted(int* made) {
    // The lambda keeps the pointer, not the number, so the caller's counter has to outlive the
    // template and any pool built from it.
    return eng::Template("counted", [made](eng::GameObject&) { ++*made; });
}

TEST_F(BattleTest, PoolGrowsByOneWhenEveryCopyIsShownAndNeverShrinks) {
    Build();
    int made = 0;
    PoolingObject pool(POOL::bullet, Counted(&made), 3);
    // Init makes the starting copies at once, each hidden and parked at (100, 100), far from where
    // the tests place things.
    pool.Init(*world_);
    EXPECT_EQ(made, 3);
    EXPECT_EQ(pool.iTotalObject, 3);
    for (eng::GameObject* o : pool.LIST_POOL) {
        EXPECT_FALSE(o->activeSelf());
        EXPECT_EQ(o->transform().position(), (eng::Vector3{100.f, 100.f, 0.f}));
    }
    std::vector<eng::GameObject*> shown;
    for (int i = 0; i < 3; ++i) {
        shown.push_back(pool.GetObject());
        // GetObject hands a copy out still hidden. Showing it is what marks it as taken; without
        // this line the loop would get the same copy three times.
        shown.back()->SetActive(true);
    }
    // With all three shown there is nothing free, so the pool makes one more, adds it to the list
    // and returns it hidden like the others.
    eng::GameObject* fourth = pool.GetObject();
    EXPECT_EQ(made, 4);
    EXPECT_EQ(pool.iTotalObject, 4);
    EXPECT_EQ(pool.LIST_POOL.size(), 4u);
    EXPECT_FALSE(fourth->activeSelf());
    EXPECT_EQ(std::count(shown.begin(), shown.end(), fourth), 0);

    // Hiding returns copies; the pool keeps its four.
    for (eng::GameObject* o : shown) o->SetActive(false);
    // The search starts at the front of the list, so the oldest free copy comes back, not the one
    // made last.
    EXPECT_EQ(pool.GetObject(), shown[0]);
    EXPECT_EQ(pool.iTotalObject, 4);
    EXPECT_EQ(made, 4);
}

// The pool knows which copies are free from what they tell it; whatever shows
// or hides them (the taker, the copy itself, a parent it was hung under, its
// end), the copy handed out must be the first in the list that a look at every
// copy finds inactive, or a new one when there is none.
TEST_F(BattleTest, PoolHandsOutTheFirstInactiveCopyWhateverHidesOrShowsThem) {
    Build();
    int made = 0;
    PoolingObject pool(POOL::bullet, Counted(&made), 70);  // over one word of flags
    pool.Init(*world_);
    eng::GameObject* holder = world_->CreateObject("holder");
    // The plain answer to compare with: a scan of the whole list. It asks activeInHierarchy, so a
    // copy whose own flag is on but whose parent is hidden counts as free.
    auto firstInactive = [&]() -> eng::GameObject* {
        for (eng::GameObject* o : pool.LIST_POOL)
            if (o && !o->activeInHierarchy()) return o;
        return nullptr;
    };
    // A fixed seed repeats the same moves on every run, so a step number in a failure can be
    // reached again.
    eng::Random::InitState(5);
    std::vector<eng::GameObject*> hung;
    for (int step = 0; step < 600; ++step) {
        const size_t before = pool.LIST_POOL.size();
        // Worked out before GetObject, which may add to the list and so change the answer.
        eng::GameObject* expected = firstInactive();
        eng::GameObject* got = pool.GetObject();
        if (expected) {
            ASSERT_EQ(got, expected) << "step " << step;
        } else {
            ASSERT_EQ(pool.LIST_POOL.size(), before + 1) << "step " << step;
            // With nothing free the list has to grow by exactly one, and the new copy has to stand
            // at its end.
            ASSERT_EQ(got, pool.LIST_POOL.back()) << "step " << step;
        }
        // A copy that hangs under the hidden holder stays inactive even after this, so the next
        // step may rightly hand it out again.
        got->SetActive(true);
        const auto& all = pool.LIST_POOL;
        // Drawn from the list after any growth, so a copy made in this very step can be picked
        // too.
        eng::GameObject* any = all[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(all.size())))];
        switch (eng::Random::Range(0, 6)) {
            case 0:
            case 1:  // hidden by its taker or by itself
                any->SetActive(false);
                break;
            case 2:  // hung under an object, which is hidden and shown again
                // A copy that already has a parent is skipped, so hung never lists one twice and
                // each pop below matches one real detachment.
                if (any->parent() == nullptr && hung.size() < 8) {
                    any->SetParent(holder, false);
                    hung.push_back(any);
                }
                // Flips the state of every hung copy at once without a SetActive call on any of
                // them, which is the change a pool keeping its own flags could easily miss.
                holder->SetActive(!holder->activeSelf());
                break;
            case 3:  // taken back down from it
                if (!hung.empty()) {
                    // Taken from under a hidden holder, a copy whose own flag is on becomes active
                    // again, so it has to stop counting as free.
                    hung.back()->SetParent(nullptr, false);
                    hung.pop_back();
                }
                break;
            // The remaining draws change nothing. Each step still shows the copy it took, so shown
            // copies build up and the pool is pushed to grow.
            default:
                break;
        }
    }
    // More than the starting 70 were made, so the run did reach the branch where no copy was free.
    EXPECT_GT(made, 70);
}

TEST_F(BattleTest, TwoRequestsWithoutShowingGetTheSameCopy) {
    Build();
    eng::GameObject* a = TheObjectPoolingManager::Take(POOL::exploison_bullet);
    eng::GameObject* b = TheObjectPoolingManager::Take(POOL::exploison_bullet);
    ASSERT_NE(a, nullptr);
    // Taking reserves nothing: until somebody shows the copy it remains the first free one, so a
    // taker has to show it before the next request.
    EXPECT_EQ(a, b);
    a->SetActive(true);
    EXPECT_NE(TheObjectPoolingManager::Take(POOL::exploison_bullet), a);
}

TEST_F(BattleTest, EveryPoolKeyHasAPoolOfItsStartingSize) {
    Build();
    auto* m = TheObjectPoolingManager::Instance.get();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->iTotalObjectPooling, barricade::EnumCount<POOL>());
    // Walks the keys as the numbers 0 to count - 1, so it relies on the enum having no gaps.
    for (int k = 0; k < barricade::EnumCount<POOL>(); ++k) {
        const auto key = static_cast<POOL>(k);
        PoolingObject* p = m->GetObjectPooling(key);
        ASSERT_NE(p, nullptr) << barricade::NameOf(key);
        EXPECT_EQ(p->ePoollingObject, key);
        EXPECT_EQ(p->iTotalObject, barricade::content::PoolInitialSize(key)) << barricade::NameOf(key);
    }
    // Only the pools counted at creation are searched.
    m->iTotalObjectPooling = 3;
    EXPECT_EQ(m->GetObjectPooling(POOL::text_blood), nullptr);
    EXPECT_NE(m->GetObjectPooling(POOL::bullet_of_shotgun), nullptr);
}

eng::Template WithLife(const char* name, barricade::TYPE type, float seconds) {
    // Captures by value, so type and seconds remain valid when the template is used after this
    // function has returned.
    return eng::Template(name, [=](eng::GameObject& r) {
        auto* life = r.AddComponent<barricade::TimeLife>();
        life->eType = type;
        life->fTimeLife = seconds;
    });
}

TEST_F(BattleTest, TimeLifeHidesAfterItsTimeAndRestartsAtEachShowing) {
    Build();
    eng::GameObject* o = world_->Instantiate(WithLife("fx", barricade::TYPE::Active, 1.5f));
    auto* life = o->GetComponent<barricade::TimeLife>();
    Seconds(1.0f);
    EXPECT_TRUE(o->activeSelf());
    // Hidden 1.0 s into a life of 1.5 s. If the count went on instead of restarting, the copy
    // would be gone 0.5 s after being shown again, well before the check at 1.4 s.
    o->SetActive(false);
    o->SetActive(true);  // shown again: the count starts over
    Seconds(1.4f);
    EXPECT_TRUE(o->activeSelf());
    // 1.4 + 0.15 = 1.55 s since the second showing, just past its life.
    Seconds(0.15f);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_FLOAT_EQ(life->fCountTime, 1.5f);

    // Stopped game time does not count.
    o->SetActive(true);
    world_->SetTimeScale(0.f);
    // Twice the whole life goes by in frames, yet none of it in game time.
    Seconds(3.f);
    EXPECT_TRUE(o->activeSelf());
    world_->SetTimeScale(1.f);

    // This type removes the object instead of hiding it, so it is looked up by name among the
    // roots; a kept pointer could no longer be used. The checks fall at 0.45 s and 0.55 s, either
    // side of its 0.5 s.
    world_->Instantiate(WithLife("gone", barricade::TYPE::Destroy, 0.5f));
    Seconds(0.45f);
    EXPECT_EQ(Roots("gone"), 1);
    Seconds(0.1f);
    EXPECT_EQ(Roots("gone"), 0);
}

TEST_F(BattleTest, DamageNumberShowsMinusAndTheValue) {
    Build();
    eng::GameObject* o = TheObjectPoolingManager::Take(POOL::text_blood);
    auto* value = o->GetComponent<barricade::TextValue>();
    ASSERT_NE(value, nullptr);
    for (auto [n, text] : {std::pair{120, "-120"}, std::pair{0, "-0"}, std::pair{25, "-25"}}) {
        // The copy is never shown here, so the text has to be set even on a hidden object. Zero
        // keeps its minus sign.
        value->SetValue(n);
        EXPECT_EQ(value->m_TextMesh->text, text);
    }
}

TEST_F(BattleTest, BigBloodBurstsItsSplashesFifthOfASecondApartThenGoes) {
    Build();
    world_->Instantiate(
        eng::Template("burst",
                      [](eng::GameObject& r) { r.AddComponent<barricade::EffectBigBlood>()->NumberOfBlood = 4; }),
        nullptr, {2.f, -1.f, 0.f});
    std::vector<int> soundFrames;
    int goneAt = -1;
    // 90 frames are 1.5 s at 60 a second. Four splashes and the closing wait need about 4 x 12 =
    // 48, so there is room to see the end.
    for (int f = 0; f < 90; ++f) {
        // Each splash plays a sound, so a frame in which the log grew is a frame with a splash.
        const size_t before = Sounds().size();
        Frames(1);
        if (Sounds().size() > before) soundFrames.push_back(f);
        // The first test keeps the earliest frame without the object; later frames must not
        // overwrite it.
        if (goneAt < 0 && Roots("burst") == 0) goneAt = f;
    }
    ASSERT_EQ(soundFrames.size(), 4u);
    EXPECT_EQ(CountSounds(barricade::BattleSound::FAMILY::explosion), 4);
    // A fifth of a second is 12 frames; one frame either way allows for rounding in the summed
    // frame times.
    for (size_t i = 1; i < soundFrames.size(); ++i) EXPECT_NEAR(soundFrames[i] - soundFrames[i - 1], 12, 1);
    // It removes itself after the wait that follows the last splash.
    EXPECT_NEAR(goneAt - soundFrames.back(), 12, 1);
    // Unused copies are parked at x = 100, so x below 50 picks out those that were placed,
    // including any that have hidden again.
    int near = 0;
    for (eng::GameObject* o :
         TheObjectPoolingManager::Instance->GetObjectPooling(POOL::zombie_blood_exploison)->LIST_POOL)
        if (o->transform().position().x < 50.f) {
            ++near;
            EXPECT_LE(eng::Vector2::Distance(o->transform().position().xy(), {2.f, -1.f}), 2.0001f);
        }
    // Not four, because a copy that has already hidden may be taken again for a later splash.
    EXPECT_GE(near, 2);
}

// What one landing of this weapon should leave: copies showing in two pools, and plays of the
// grenade sound.
struct BulletCase {
    TheEnumManager::WEAPON weapon;
    int smallImpacts, bigBlasts, grenadeSounds;
};

TEST_F(BattleTest, BulletImpactsByWeapon) {
    Build();
    const BulletCase cases[] = {
        {TheEnumManager::WEAPON::shotgun, 5, 0, 0}, {TheEnumManager::WEAPON::shotgun2barrel, 5, 0, 0},
        {TheEnumManager::WEAPON::firegun, 0, 0, 0}, {TheEnumManager::WEAPON::bazoka, 0, 1, 1},
        {TheEnumManager::WEAPON::ak47, 1, 0, 0},    {TheEnumManager::WEAPON::stun_gun, 1, 0, 0},
    };
    for (const BulletCase& c : cases) {
        // Showing counts whatever is visible, so effects of the weapon before would be added to
        // this one's. The sounds are cleared after the wait, which also drops any played during
        // it.
        Seconds(1.f);  // every earlier effect is over
        Sounds().clear();
        barricade::TheEventManager::PostEvent_OnBulletCompleted(c.weapon, {3.f, 1.f}, 0.5f, 10);
        EXPECT_EQ(Showing(POOL::exploison_bullet), c.smallImpacts) << barricade::NameOf(c.weapon);
        EXPECT_EQ(Showing(POOL::main_exploison), c.bigBlasts) << barricade::NameOf(c.weapon);
        EXPECT_EQ(CountSound(barricade::BattleSound::SOUND::sfx_explosion_grenade), c.grenadeSounds);
        for (eng::GameObject* o :
             TheObjectPoolingManager::Instance->GetObjectPooling(POOL::exploison_bullet)->LIST_POOL)
            if (o->activeSelf()) {
                // Impacts may scatter up to one unit from the landing point, which is wider than
                // the 0.5 radius passed in the event.
                EXPECT_LE(eng::Vector2::Distance(o->transform().position().xy(), {3.f, 1.f}), 1.0001f);
            }
    }
}

TEST_F(BattleTest, CameraShakeLengthsAndRestPosition) {
    Build();
    auto* cam = barricade::EffectCamera::Instance.get();
    ASSERT_NE(cam, nullptr);
    const eng::Vector3 rest = cam->transform().position();
    // The landing is held as a function because the cases raise two different events.
    struct Case {
        std::function<void()> land;
        float seconds;
    };
    using S = TheEnumManager::SUPPORT;
    const Case cases[] = {
        {[] {
             barricade::TheEventManager::PostEvent_OnSupportCompleted(S::big_bomb, {0.f, 0.f});
         },
         0.36f},
        {[] {
             barricade::TheEventManager::PostEvent_OnSupportCompleted(S::grenade, {0.f, 0.f});
         },
         0.18f},
        {[] {
             barricade::TheEventManager::PostEvent_OnSupportCompleted(S::freeze, {0.f, 0.f});
         },
         0.06f},
        {[] {
             barricade::TheEventManager::PostEvent_OnBulletCompleted(TheEnumManager::WEAPON::bazoka, {0.f, 0.f}, 1.f,
                                                                     1);
         },
         0.06f},
    };
    for (const Case& c : cases) {
        c.land();
        int frames = 0;
        // Counts frames until the shake ends by itself. The limit of 600, ten seconds, keeps a
        // shake that never ends from hanging the test; the length check then fails.
        while (cam->bAllowshaking && frames < 600) {
            Frames(1);
            ++frames;
        }
        // Lengths need not be whole frames: 0.36 s is 21.6, so 21 to 23 pass. Even the shortest,
        // 0.06 s or 3.6 frames, is long enough that a shake which never started would fail.
        EXPECT_NEAR(frames / 60.f, c.seconds, 1.5f / 60.f);
        // Back at exactly the same place, so shakes that follow one another do not make the camera
        // drift.
        EXPECT_EQ(cam->transform().position(), rest);
    }
    // Setting a duration alone starts nothing.
    cam->ShakingCamera(1.f);
    EXPECT_FALSE(cam->bAllowshaking);
}

TEST_F(BattleTest, SupportLandingEffectsAndSounds) {
    Build();
    using S = TheEnumManager::SUPPORT;
    using SOUND = barricade::BattleSound::SOUND;
    barricade::TheEventManager::PostEvent_OnSupportCompleted(S::freeze, {1.f, 2.f});
    EXPECT_EQ(Showing(POOL::main_exploison), 1);
    EXPECT_EQ(Showing(POOL::freeze_range), 1);
    // The order counts as well: the breaking sound has to come before the freeze's own explosion.
    ASSERT_EQ(Sounds().size(), 2u);
    EXPECT_EQ(Sounds()[0].second, SOUND::sfx_break);
    EXPECT_EQ(Sounds()[1].second, SOUND::sfx_explosion_freeze);
    Sounds().clear();
    barricade::TheEventManager::PostEvent_OnSupportCompleted(S::big_bomb, {1.f, 2.f});
    EXPECT_EQ(CountSound(SOUND::sfx_explosion_bigbomb), 1);
    // Found by its name among the roots because it does not come from a pool: it is there at once
    // and has to be gone within 0.6 s.
    EXPECT_EQ(Roots("WhitOfBigBom"), 1);
    Seconds(0.6f);
    EXPECT_EQ(Roots("WhitOfBigBom"), 0);

    Sounds().clear();
    barricade::TheEventManager::PostEvent_OnZombieBulletCompleted(ZK::ruoi, {0.f, 0.f});
    barricade::TheEventManager::PostEvent_OnZombieBulletCompleted(ZK::muoi, {0.f, 0.f});
    barricade::TheEventManager::PostEvent_OnZombieBulletCompleted(ZK::boss_frog, {0.f, 0.f});
    // These counts are totals over the three landings above, so the kinds are not meant to answer
    // alike.
    EXPECT_EQ(CountSound(SOUND::sfx_zom_bullet_explosion), 1);
    EXPECT_EQ(CountSound(SOUND::sfx_explosion_grenade), 1);
    EXPECT_EQ(Showing(POOL::exploison_bullet), 2);
}

TEST_F(BattleTest, EffectManagerListensOnlyWhileEnabled) {
    Build();
    scene_.effects->SetEnabled(false);
    barricade::TheEventManager::PostEvent_OnBulletCompleted(TheEnumManager::WEAPON::ak47, {0.f, 0.f}, 1.f, 1);
    EXPECT_EQ(Showing(POOL::exploison_bullet), 0);
    scene_.effects->SetEnabled(true);
    // Enabling twice must not subscribe twice; otherwise the landing below would show two impacts
    // instead of one.
    scene_.effects->SetEnabled(true);
    barricade::TheEventManager::PostEvent_OnBulletCompleted(TheEnumManager::WEAPON::ak47, {0.f, 0.f}, 1.f, 1);
    EXPECT_EQ(Showing(POOL::exploison_bullet), 1);
}

}  // namespace
}  // namespace battle_test
