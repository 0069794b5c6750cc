// The comfort options in battle: each one changes what the battle shows and
// nothing else.
#include "data/accessibility.h"

#include "battle/effect_camera.h"
#include "battle/the_object_pooling_manager.h"
#include "battle/zombie_health.h"
#include "battle2_env.h"
#include "engine/core/game_object.h"
#include "engine/render/renderer.h"

namespace battle2_test {
namespace {

using OPTION = barricade::AccessibilityOptions::OPTION;
using POOL = TheEnumManager::POOLING_OBJECT;

void Choose(OPTION o, bool on) { barricade::AccessibilityOptions::Set(o, on); }

// Whether any sprite of the object (or its children) is drawn.
bool Drawn(const eng::GameObject* o) {
    // An object that is switched off, or sits under a parent that is, counts as undrawn. Below
    // that each sprite is asked by itself, because an active object can have its sprites disabled.
    if (!o || !o->activeInHierarchy()) return false;
    std::vector<eng::SpriteRenderer*> sprites;
    o->GetComponentsInChildren(sprites);
    for (const eng::SpriteRenderer* s : sprites)
        if (s->isActiveAndEnabled()) return true;
    return false;
}

// The shake must draw its random numbers even when the camera doesn't move. Otherwise the option
// would change everything random that follows, and the same seed would give two different battles.
TEST_F(GameplayTest, ScreenShakeOffKeepsTheCameraAtRestWithTheSameRandomDraws) {
    std::vector<uint64_t> randomAfter;
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "shake on" : "shake off");
        Choose(OPTION::screen_shake, on);
        Start(0);
        eng::Transform& cam = barricade::EffectCamera::Instance->transform();
        const eng::Vector3 rest = cam.position();
        // Seeded after the start, so both runs begin the shake from the same state whatever
        // starting up has drawn.
        eng::Random::InitState(99);
        barricade::EffectCamera::Shake(barricade::EffectCamera::LEVEL::level_6);
        float furthest = 0.f;
        for (int f = 0; f < 30; ++f) {
            Frames(1);
            // Keeps the largest distance seen, since the camera is back at rest by the end and its
            // last position would show nothing.
            furthest = std::max(furthest, (cam.position() - rest).magnitude());
        }
        if (on)
            EXPECT_GT(furthest, 0.f);
        else
            EXPECT_EQ(furthest, 0.f);
        EXPECT_EQ(cam.position(), rest);
        randomAfter.push_back(eng::Random::State());
    }
    EXPECT_EQ(randomAfter[0], randomAfter[1]) << "the option changed the battle's random sequence";
}

TEST_F(GameplayTest, FlashesOffHideTheMuzzleTheExplosionsAndTheBigBombsWhiteScreen) {
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "flashes on" : "flashes off");
        Choose(OPTION::flashes, on);
        Start(0);
        Tap({6.f, -3.5f});
        // The muzzle flash shows for a few frames after the shot.
        Down({6.f, -3.5f});
        bool beamLive = false, beamDrawn = false;
        for (int f = 0; f < 40 && !beamLive; ++f) {
            Frames(1);
            beamLive = Hand().objBeam->activeInHierarchy();
            // Read in the same frame in which the flash object becomes active, as it stays only a
            // few frames. The object must appear with either setting; only its drawing may differ.
            beamDrawn = Drawn(Hand().objBeam);
        }
        Up();
        EXPECT_TRUE(beamLive) << "the shot still shows its flash object";
        EXPECT_EQ(beamDrawn, on);

        eng::GameObject* blast = barricade::TheObjectPoolingManager::Take(POOL::main_exploison);
        ASSERT_NE(blast, nullptr);
        blast->SetActive(true);
        EXPECT_EQ(Drawn(blast), on);

        TheEventManager::PostEvent_OnSupportCompleted(TheEnumManager::SUPPORT::big_bomb, {2.f, 0.f});
        eng::GameObject* white = world_->Find("WhitOfBigBom");
        ASSERT_NE(white, nullptr);
        EXPECT_EQ(Drawn(white), on);
    }
}

// The hit and both counts happen without a frame in between, so a change in the number of texts
// can only come from this one hit. The count before it takes out the texts that were already
// there.
TEST_F(GameplayTest, DamageNumbersOffFloatUndrawnAndTheHitStillCounts) {
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "numbers on" : "numbers off");
        Choose(OPTION::damage_numbers, on);
        Start(0);
        BeginWaves();
        ASSERT_TRUE(RunUntil([&] { return !Alive().empty(); }, 5.f));
        Zombie* z = Alive().front();
        auto numbersDrawn = [&] {
            int n = 0;
            for (const eng::Renderer* r : eng::Renderer::all(*world_))
                n += dynamic_cast<const eng::TextMesh*>(r) != nullptr;
            return n;
        };
        const int drawnBefore = numbersDrawn();
        const int before = z->HEALTH->iCurrentTotalHeath;
        z->HEALTH->ReduceHp(3.f);
        EXPECT_LT(z->HEALTH->iCurrentTotalHeath, before);
        EXPECT_EQ(numbersDrawn(), drawnBefore + (on ? 1 : 0));
    }
}

// The sizes are kept as plain numbers because the next Start destroys the battle they were read
// from. The option is applied when a battle starts, and again when a popup closes, so a change
// made in the settings doesn't need a new battle.
TEST_F(GameplayTest, LargeHudTextDrawsEveryHudTextLargerAndBackAfterAPause) {
    Start(0);
    const float wave = Game().txtWave->fontSize, hp = Game().txtHp->fontSize;
    Choose(OPTION::large_hud_text, true);
    Start(0);
    const float k = barricade::AccessibilityOptions::kLargeHudTextScale;
    EXPECT_FLOAT_EQ(Game().txtWave->fontSize, wave * k);
    EXPECT_FLOAT_EQ(Game().txtHp->fontSize, hp * k);
    // Switched off from a popup during the battle: the HUD follows when the battle resumes.
    TheUiManager::Instance->ShowPopup(POP_UP::setting);
    Choose(OPTION::large_hud_text, false);
    TheUiManager::Instance->HidePopup(POP_UP::setting);
    EXPECT_FLOAT_EQ(Game().txtWave->fontSize, wave);
    EXPECT_FLOAT_EQ(Game().txtHp->fontSize, hp);
}

}  // namespace
}  // namespace battle2_test
