// A controller plays the battle through the engine's controller model: the
// stick steers the reticle, the trigger holds a touch at it, the shoulders
// and Start press the battle's keys.
#include "battle2_env.h"
#include "engine/core/game_object.h"
#include "engine/ui/pad_navigation.h"

namespace battle2_test {
namespace {

using eng::PadAxis;
using eng::PadButton;
using Nav = eng::ui::PadNavigation;

// Plays through the pad's buttons and axes alone, so input passes through the engine's navigation
// instead of calling the battle directly.
class PadPlay : public GameplayTest {
protected:
    eng::Pad& Pad() { return world_->input().pad(); }
    Nav& Navigation() { return Nav::Of(*world_); }
    // A frame after each change lets the engine see the button go down and come up as two separate
    // events.
    void Press(PadButton b) {
        Pad().ButtonDown(b);
        Frames(1);
        Pad().ButtonUp(b);
        Frames(1);
    }
    /// One frame of a player steering the reticle onto `target` (screen
    /// pixels) and pulling the trigger once it is close.
    void SteerAndFire(eng::Vector2 target) {
        const eng::Vector2 d = target - Navigation().cursor;
        // The stick is at full tilt beyond 60 pixels and eases off closer in: 30 pixels away gives
        // 0.5. That slows the reticle as it nears the target.
        Pad().SetAxis(PadAxis::LeftX, std::clamp(d.x / 60.f, -1.f, 1.f));
        Pad().SetAxis(PadAxis::LeftY, std::clamp(d.y / 60.f, -1.f, 1.f));
        // The trigger is set anew each frame, so it lets go as soon as the target is 50 pixels or
        // more away, for instance when the next one is chosen.
        Pad().SetAxis(PadAxis::RightTrigger, d.magnitude() < 50.f ? 1.f : 0.f);
        Frames(1);
    }
};

TEST_F(PadPlay, AScriptedControllerWinsTheFirstLevel) {
    Start(0);
    Pad().SetConnected(true);
    bool sawReticle = false;
    long frames = 0;
    // At most 36000 frames, so a battle that is never won ends in a failed check instead of an
    // endless loop.
    for (; frames < 60L * 600 && Game().eGameStatus != GAME_STATUS::victory; ++frames) {
        ASSERT_NE(Game().eGameStatus, GAME_STATUS::gameover);
        // A negative x means there is nothing to aim at in this frame.
        eng::Vector2 target{-1.f, -1.f};
        if (barricade::StartLevel* start = Target()) {
            // While the start target stands it is the only aim, as the waves wait for it.
            target = Screen(start->transform().position().xy());
        } else {
            float nearest = 1e9f;
            for (Zombie* z : Alive()) {
                if (!z->CheckZombieOnGameplay()) continue;
                // Zombies come from the right, so the smallest x is the one closest to the line
                // and the most urgent.
                const eng::Vector2 at = z->_tranOfCenter->position().xy();
                if (at.x < nearest) nearest = at.x, target = Screen(at);
            }
        }
        if (target.x < 0.f) {
            // Lets go of the trigger but still runs a frame; without that the battle would not
            // advance and no new target could appear.
            Pad().SetAxis(PadAxis::RightTrigger, 0.f);
            Frames(1);
            continue;
        }
        SteerAndFire(target);
        // Remembers a single sighting, because the reticle need not be visible in the last frame.
        sawReticle = sawReticle || (Game().objReticle && Game().objReticle->activeInHierarchy());
    }
    EXPECT_EQ(Game().eGameStatus, GAME_STATUS::victory) << "after " << frames << " frames";
    EXPECT_GT(rec_.iShots, 10);
    EXPECT_FALSE(rec_.deaths.empty());
    EXPECT_TRUE(sawReticle) << "the reticle shows while the controller aims";
    EXPECT_EQ(world_->input().lastDevice(), eng::Input::Device::Pad);
}

TEST_F(PadPlay, ShouldersChangeGunsStartPausesAndTheMouseHidesTheReticle) {
    PrepareRecord([](barricade::ThePlayerData& r) { Equip(r, WEAPON::ak47, 200); });
    Start(0);
    Pad().SetConnected(true);
    Frames(1);
    barricade::GunData* first = Weapons().CURRENT_GUN_DATA;
    Press(PadButton::RightShoulder);
    barricade::GunData* second = Weapons().CURRENT_GUN_DATA;
    EXPECT_NE(second, first);
    Press(PadButton::LeftShoulder);
    EXPECT_EQ(Weapons().CURRENT_GUN_DATA, first);
    // With two guns, stepping left from the first has to land on the second.
    Press(PadButton::LeftShoulder);
    EXPECT_EQ(Weapons().CURRENT_GUN_DATA, second) << "the row wraps round";

    // Moving the stick makes the pad the device used last, which brings the reticle up. It stays
    // after the stick returns to the centre.
    Pad().SetAxis(PadAxis::LeftX, 1.f);
    Frames(2);
    Pad().SetAxis(PadAxis::LeftX, 0.f);
    Frames(1);
    EXPECT_TRUE(Game().objReticle->activeInHierarchy());
    world_->input().TouchDown({900.f, 400.f});
    Frames(1);
    world_->input().TouchUp({900.f, 400.f});
    Frames(1);
    EXPECT_FALSE(Game().objReticle->activeInHierarchy()) << "the mouse was used last";

    Press(PadButton::Start);
    EXPECT_TRUE(TheUiManager::Instance->isShowing(POP_UP::pause));
    EXPECT_EQ(Navigation().mode, Nav::Mode::Focus);
    // Under the popup the controller moves a focus; A presses the focused button (resume first).
    Press(PadButton::DpadUp);
    eng::ui::Button* focused = Navigation().focused(*world_);
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(focused->gameObject().activeInHierarchy());
    // Closing the popup with B also has to hand the pad back from moving a focus to steering the
    // reticle.
    Press(PadButton::B);
    EXPECT_FALSE(TheUiManager::Instance->isShowing(POP_UP::pause)) << "B is back";
    EXPECT_EQ(Game().eGameStatus, GAME_STATUS::playing);
    EXPECT_EQ(Navigation().mode, Nav::Mode::Cursor);
}

struct Landings {
    std::vector<std::pair<TheEnumManager::SUPPORT, eng::Vector2>> at;
    void Landed(TheEnumManager::SUPPORT s, eng::Vector2 p) { at.emplace_back(s, p); }
    // The subscription holds this object's address, so it must not be copied or moved, and the
    // destructor has to remove it before the address goes stale.
    Landings() { TheEventManager::OnSupportCompleted.Subscribe<&Landings::Landed>(this); }
    ~Landings() { TheEventManager::OnSupportCompleted.Unsubscribe<&Landings::Landed>(this); }
};

TEST_F(PadPlay, TheDpadThrowsEachSupportAtTheReticle) {
    using SUPPORT = TheEnumManager::SUPPORT;
    PrepareRecord([](barricade::ThePlayerData& r) {
        // Two of each, so a throw is possible and the stock is seen to fall by one, not just to
        // zero.
        for (SUPPORT s : {SUPPORT::grenade, SUPPORT::freeze, SUPPORT::poison, SUPPORT::big_bomb})
            r.GetSupport(s)->iCurrentValue = 2;
    });
    Start(0);
    Pad().SetConnected(true);
    Pad().SetAxis(PadAxis::LeftX, 1.f);
    // Ten frames of full tilt carry the reticle away from where it started, so a support that
    // ignored it would miss the aim point.
    Frames(10);
    Pad().SetAxis(PadAxis::LeftX, 0.f);
    Frames(1);
    // Worked out once, since the stick is centred and the reticle stays put for all four throws.
    const eng::Vector2 aim = eng::Camera::main()->ScreenToWorldPoint(Navigation().cursor).xy();
    struct Case {
        PadButton button;
        SUPPORT support;
    };
    for (const Case c : {Case{PadButton::DpadUp, SUPPORT::grenade}, Case{PadButton::DpadRight, SUPPORT::freeze},
                         Case{PadButton::DpadDown, SUPPORT::poison}, Case{PadButton::DpadLeft, SUPPORT::big_bomb}}) {
        SCOPED_TRACE(static_cast<int>(c.support));
        // A new recorder for each throw, so its first entry belongs to this support and not to the
        // one before.
        Landings landed;
        const int stock = barricade::TheDataManager::Instance->THE_DATA_PLAYER().GetSupport(c.support)->iCurrentValue;
        Press(c.button);
        // The landing comes some time after the press. The wait must succeed before the first
        // entry is read.
        ASSERT_TRUE(RunUntil([&] { return !landed.at.empty(); }, 5.f));
        EXPECT_EQ(landed.at.front().first, c.support);
        EXPECT_LT((landed.at.front().second - aim).magnitude(), 0.3f) << "it lands at the reticle";
        EXPECT_EQ(barricade::TheDataManager::Instance->THE_DATA_PLAYER().GetSupport(c.support)->iCurrentValue,
                  stock - 1);
        Seconds(1.f);
    }
}

}  // namespace
}  // namespace battle2_test
