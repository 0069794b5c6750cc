// What the player reads of a busy battle: walkers keep to the ground in
// front of the horizon's props, and the bars over their heads show only
// once a zombie is hurt, one per visible head, never a tower of bars.
#include <cmath>
#include <string>

#include "battle/zombie_hp_bars.h"
#include "battle2_env.h"
#include "content/art/battle_art_levels.h"
#include "engine/render/atlas.h"
#include "engine/render/image.h"
#include "engine/resources/resources.h"

namespace battle2_test {
namespace {

using barricade::HpBarSpot;

TEST(HpBarCrowd, NearerBarsWinAndCrowdedOnesHide) {
    constexpr float kGap = 0.5f;
    const eng::Vector2 bar{0.78f, 0.14f};
    struct Case {
        const char* what;
        std::vector<HpBarSpot> spots;
        std::vector<bool> shown;
    };
    const std::vector<Case> cases = {
        {"far apart up and down", {{{0.f, 0.f}, bar, 0.f}, {{0.f, 1.f}, bar, 1.f}}, {true, true}},
        {"side by side", {{{0.f, 0.f}, bar, 0.f}, {{0.8f, 0.05f}, bar, 0.05f}}, {true, true}},
        {"a column at the wall: the one behind hides",
         {{{0.f, 0.f}, bar, 0.f}, {{0.f, 0.3f}, bar, 0.3f}},
         {true, false}},
        {"the nearer wins whatever the order", {{{0.f, 0.3f}, bar, 0.3f}, {{0.1f, 0.f}, bar, 0.f}}, {false, true}},
        // The second hides behind the first, so the third is judged by the first only.
        {"a column of three",
         {{{0.f, 0.f}, bar, 0.f}, {{0.f, 0.4f}, bar, 0.4f}, {{0.f, 0.7f}, bar, 0.7f}},
         {true, false, true}},
        {"just clear of the gap", {{{0.f, 0.f}, bar, 0.f}, {{0.f, 0.65f}, bar, 0.65f}}, {true, true}},
        // A big (special) zombie's wide bar reaches a neighbour's.
        {"a wide bar", {{{0.f, 0.f}, {1.17f, 0.21f}, 0.f}, {{1.f, 0.2f}, bar, 0.2f}}, {true, false}},
        {"none", {}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(barricade::ChooseHpBars(c.spots, kGap), c.shown) << c.what;
}

bool BarShows(const Zombie& z) { return z._tranOfHpBar && z._tranOfHpBar->gameObject().activeInHierarchy(); }

void Hurt(Zombie& z, int damage) {
    TheEventManager::PostEvent_OnBulletCompleted(WEAPON::ak47, z._tranOfCenter->position().xy(), 0.01f, damage);
}

TEST_F(GameplayTest, BarsShowOnceHurtAndOnePerHeadInAPack) {
    Start(0);
    BeginWaves();
    ASSERT_TRUE(RunUntil([&] { return Level().iCountZombie >= 8; }, 12.f));
    std::vector<Zombie*> pack = Alive();
    ASSERT_GE(pack.size(), 8u);
    for (Zombie* z : pack) EXPECT_FALSE(BarShows(*z)) << "an unhurt zombie shows no bar";

    Hurt(*pack[0], 1);
    Frames(1);
    EXPECT_TRUE(BarShows(*pack[0])) << "a hurt zombie shows its bar";
    EXPECT_FALSE(BarShows(*pack[1]));

    // The pack at the wall, in one column a little apart, every one hurt.
    for (size_t i = 0; i < pack.size(); ++i) {
        pack[i]->transform().SetPosition({-3.f, -3.f + 0.2f * static_cast<float>(i), 0.f});
        Hurt(*pack[i], 1);
    }
    Frames(1);
    std::vector<Zombie*> shown;
    for (Zombie* z : pack)
        if (BarShows(*z)) shown.push_back(z);
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(BarShows(*pack[0])) << "the nearest zombie's bar shows";
    EXPECT_LT(shown.size(), pack.size()) << "a tower of bars";
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const float a = shown[i]->_tranOfHpBar->position().y, b = shown[j]->_tranOfHpBar->position().y;
            EXPECT_GE(std::fabs(a - b), barricade::ZombieHpBars::kMinGapY) << "two bars crowd each other";
        }

    // Once the one in front is gone, the bar behind it comes back.
    ASSERT_FALSE(BarShows(*pack[1]));
    Hurt(*pack[0], 1000000);
    Frames(1);
    EXPECT_TRUE(BarShows(*pack[1]));
}

// The lowest solid row of a horizon frame, as a world height (the frame laid
// where the shipped layout puts it).
float PropsBase(const eng::Image& frame, const barricade::content::LevelLayout& layout) {
    for (int y = frame.Height() - 1; y >= 0; --y)
        for (int x = 0; x < frame.Width(); ++x)
            if (eng::Image::A(frame.Get(x, y)) > 128) {
                const float top = layout.vBackgroundFrame.y + layout.vBackgroundFrameSize.y * 0.5f;
                return top -
                       static_cast<float>(y + 1) / static_cast<float>(frame.Height()) * layout.vBackgroundFrameSize.y;
            }
    return layout.vBackgroundFrame.y;
}

TEST(BattlefieldArt, WalkersKeepToTheGroundInFrontOfTheHorizonProps) {
    std::string text, error;
    ASSERT_TRUE(eng::Resources::ReadAssetText("Levels/Level_1.json", text));
    barricade::content::LevelLayout layout;
    ASSERT_TRUE(barricade::content::ParseLevelLayout(text, "Level_1.json", layout, error)) << error;
    barricade::content::art::BuildBattleLevelArt();
    // The top lane's feet stay a walker's head and shoulders (about 80 pixels
    // of a 720-line screen) in front of the fence, trees and wrecks: the
    // zombie is seen standing on the field, not treading on the props.
    constexpr float kClear = 1.2f;
    for (int m = 1; m <= 3; ++m) {
        const std::string name = "battlefield/frame_" + std::to_string(m);
        const eng::Image* frame = eng::SpriteAtlas::Source(name);
        ASSERT_NE(frame, nullptr) << name;
        EXPECT_LE(barricade::TheLevel::kSpawnMaxY, PropsBase(*frame, layout) - kClear) << name;
    }
    // The bottom lane keeps the feet and the shadow on the picture.
    const float bottom = layout.vBackground.y - layout.vBackgroundSize.y * 0.5f;
    EXPECT_GE(barricade::TheLevel::kSpawnMinY - 0.2f, bottom);
}

}  // namespace
}  // namespace battle2_test
