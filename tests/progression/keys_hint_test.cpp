// The desktop's key list over the first battle: who sees it, how long it
// stays, what makes it go, and that the battle under it plays the same.
#include "screens/keys_hint.h"

#include <cmath>

#include "battle/the_zombie_manager.h"
#include "battle/zombie.h"
#include "engine/core/application.h"
#include "engine/math/random.h"
#include "engine/resources/settings.h"
#include "engine/ui/ui.h"
#include "events/the_event_manager.h"
#include "progression_env.h"
#include "testing/battle_bot.h"

namespace progression_test {
namespace {

using barricade::KeysHint;

class KeysHintTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        hadWindow_ = eng::Application::hasWindow();
    }
    void TearDown() override {
        eng::Application::hasWindow() = hadWindow_;
        ProgressionTest::TearDown();
    }

    /// Level 1 at easy, from the title, once the scene change has cleared.
    void Battle(bool window, uint64_t seed = 99) {
        eng::Application::hasWindow() = window;
        BootWith([](ThePlayerData& r) {
            r.iCurrentLevel = 0;
            r.CURRENT_DIFFICUFT = DIFFICUFT::easy;
        });
        eng::Random::InitState(seed);
        GoTo(SCENE::Gameplay);
        Settle();
    }
    KeysHint& Hint() {
        auto* h = world_->Find("KeysHint")->GetComponent<KeysHint>();
        EXPECT_NE(h, nullptr);
        return *h;
    }
    /// The opacity of the panel's backing now.
    float Opacity() {
        auto* back = Hint().objPanel->GetComponentInChildren<eng::ui::Image>(true);
        return back ? back->color.a : -1.f;
    }

    bool hadWindow_ = false;
};

struct WhoCase {
    bool window;
    bool seenBefore;
    bool shows;
};

class KeysHintWho : public KeysHintTest, public ::testing::WithParamInterface<WhoCase> {};

TEST_P(KeysHintWho, OnlyAWindowsFirstBattleShowsTheKeys) {
    const WhoCase c = GetParam();
    if (c.seenBefore) eng::Settings::SetInt(KeysHint::kShownKey, 1);
    Battle(c.window);
    EXPECT_EQ(Hint().isShowing(), c.shows);
    // Once shown, the player has seen it for good: the settings file says so.
    eng::Settings::Reload();
    EXPECT_EQ(eng::Settings::GetInt(KeysHint::kShownKey, 0), c.shows || c.seenBefore ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Progression, KeysHintWho,
                         ::testing::Values(WhoCase{true, false, true}, WhoCase{false, false, false},
                                           WhoCase{true, true, false}));

TEST_F(KeysHintTest, TheNextBattleDoesNotShowItAgain) {
    Battle(true);
    ASSERT_TRUE(Hint().isShowing());
    Battle(true);
    EXPECT_FALSE(Hint().isShowing());
}

TEST_F(KeysHintTest, ItStaysSixRealSecondsEvenWithTheBattleFrozenThenFades) {
    Battle(true);
    ASSERT_TRUE(Hint().isShowing());
    const float full = Opacity();
    ASSERT_GT(full, 0.f);
    world_->SetTimeScale(0.f);                                // the game clock stands still; the list's does not
    Seconds(KeysHint::kShowTime - Hint().shownFor() - 0.2f);  // the battle's opening frames already count
    EXPECT_TRUE(Hint().isShowing());
    EXPECT_EQ(Opacity(), full);
    Seconds(0.4f);
    ASSERT_TRUE(Hint().isShowing());
    EXPECT_LT(Opacity(), full);
    EXPECT_GT(Opacity(), 0.f);
    Seconds(KeysHint::kFadeTime);
    EXPECT_FALSE(Hint().isShowing());
}

TEST_F(KeysHintTest, TheFirstTouchFadesItAndReachesTheBattle) {
    Battle(true);
    ASSERT_TRUE(Hint().isShowing());
    // The middle of the panel: nothing of the list takes the touch.
    auto* back = Hint().objPanel->GetComponentInChildren<eng::ui::Image>(true);
    const eng::Vector2 middle = CentreOf(*back);
    EXPECT_EQ(eng::ui::UiSystem::Pick(*world_, middle), nullptr);
    const float full = Opacity();
    Seconds(0.5f);
    ASSERT_LT(Hint().shownFor(), KeysHint::kShowTime - 1.f);
    TapAt(middle);
    EXPECT_LT(Opacity(), full);
    Seconds(KeysHint::kFadeTime);
    EXPECT_FALSE(Hint().isShowing());
}

/// Where the battle stands: zombies born so far, the next random draw and every living zombie's place.
struct BattleState {
    int born = 0;
    float nextDraw = 0.f;
    int alive = 0;
    float xs = 0.f;
};

struct BirthCount {
    int n = 0;
    void Handle(barricade::Zombie*) { ++n; }
    BirthCount() { barricade::TheEventManager::OnZombieBorn.Subscribe<&BirthCount::Handle>(this); }
    ~BirthCount() { barricade::TheEventManager::OnZombieBorn.Unsubscribe<&BirthCount::Handle>(this); }
};

TEST_F(KeysHintTest, TheBattleUnderTheListPlaysTheSameAsWithoutIt) {
    auto play = [&](bool window) {
        eng::Settings::DeleteKey(KeysHint::kShownKey);
        BirthCount births;
        Battle(window, 4321);
        EXPECT_EQ(Hint().isShowing(), window);
        // The bot shoots the start target, then the zombies; its first touch fades the list.
        barricade::content::AimAtNearestBot bot;
        for (int i = 0; i < 60 * 60 && births.n < 3; ++i) {
            bot.Feed(*world_);
            Frames(1);
        }
        for (int i = 0; i < 120; ++i) {
            bot.Feed(*world_);
            Frames(1);
        }
        EXPECT_FALSE(Hint().isShowing());
        BattleState s;
        s.born = births.n;
        for (const auto& pool : barricade::TheZombieManager::Instance->LIST_POOL_OF_ZOMBIE)
            for (const barricade::Zombie* z : pool.LIST)
                if (z->ALIVE) {
                    ++s.alive;
                    s.xs += z->transform().position().x;
                }
        s.nextDraw = eng::Random::value();
        return s;
    };
    const BattleState plain = play(false);
    const BattleState hinted = play(true);
    ASSERT_GE(plain.born, 3);
    EXPECT_GT(plain.alive, 0);
    EXPECT_EQ(hinted.born, plain.born);
    EXPECT_EQ(hinted.alive, plain.alive);
    EXPECT_EQ(hinted.xs, plain.xs);
    EXPECT_EQ(hinted.nextDraw, plain.nextDraw);
}

}  // namespace
}  // namespace progression_test
