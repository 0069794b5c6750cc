/*
 * Checks the popup manager itself: which popups may show, how they stack and dim, which events
 * they post, and how scene changes and window shapes affect them. Popups are children of one
 * canvas, so their sibling index is the stacking order that the tests compare. The loading popup
 * doubles as the cover for scene changes and follows rules of its own: it posts no events and does
 * not count as a showing popup. Tests create their PopupListener after Boot, sometimes after the
 * first popups, so that it records just the events under test.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "screens/loading.h"
#include "screens/popup_dim.h"
#include "screens/the_ui_manager.h"
#include "screens_env.h"

namespace {

using barricade::Loading;
using barricade::TheUiManager;
using POP_UP = TheUiManager::POP_UP;
using SCENE = TheUiManager::SCENE;
using screens_test::GameTest;
using screens_test::PopupListener;

class PopupManager : public GameTest {};

TEST_F(PopupManager, ListHoldsEveryPopupAtItsValueAndAllStartHidden) {
    Boot();
    // Adding a popup means raising this number here as well as in the game.
    ASSERT_EQ(ui().iTotalPopup, 13);
    ASSERT_EQ(ui().LIST_POP_UP.size(), 13u);
    eng::GameObject* canvas = &ui().m_CanvasOfPopup->gameObject();
    for (size_t i = 0; i < ui().LIST_POP_UP.size(); ++i) {
        const auto& rec = ui().LIST_POP_UP[i];
        // A popup's place in the list equals its enum value, so the list can be indexed by the
        // enum. Reordering one without the other breaks this.
        EXPECT_EQ(static_cast<size_t>(rec.ePopup), i);
        ASSERT_NE(rec.objPopup, nullptr);
        EXPECT_EQ(rec.objPopup->parent(), canvas);
        EXPECT_FALSE(rec.objPopup->activeSelf()) << i;
    }
    EXPECT_FALSE(ui().isShowing());
}

TEST_F(PopupManager, BattlePopupsOnlyInTheBattleScene) {
    Boot();
    PopupListener events;
    struct Case {
        POP_UP popup;
        bool shows;
    };
    // The first three belong to the battle and are refused on the title screen; the rest may show
    // anywhere the test goes.
    const Case cases[] = {{POP_UP::pause, false}, {POP_UP::victory, false}, {POP_UP::gameover, false},
                          {POP_UP::note, true},   {POP_UP::setting, true},  {POP_UP::rate, true}};
    for (const Case& c : cases) {
        ui().ShowPopup(c.popup);
        EXPECT_EQ(ui().isShowing(c.popup), c.shows) << static_cast<int>(c.popup);
    }
    // A refused popup must not be announced either, so only the last three appear, in the order
    // they were asked for.
    EXPECT_EQ(events.shown, (std::vector<POP_UP>{POP_UP::note, POP_UP::setting, POP_UP::rate}));

    // The battle is judged from the moment it is asked for, before it has loaded.
    ui().LoadScene(SCENE::Gameplay);
    // No frame has run since LoadScene, so the title is still the loaded scene and only the
    // requested one can allow this.
    ui().ShowPopup(POP_UP::pause);
    EXPECT_TRUE(ui().isShowing(POP_UP::pause));
}

TEST_F(PopupManager, LastShownIsInFrontAndTakesTheTouch) {
    Boot();
    ui().ShowPopup(POP_UP::rate);
    ui().ShowPopup(POP_UP::note);
    eng::GameObject* rate = Popup(POP_UP::rate);
    eng::GameObject* note = Popup(POP_UP::note);
    // With 13 children the indices run from 0 to 12, and 12 is the front.
    EXPECT_EQ(note->siblingIndex(), ui().iTotalPopup - 1);
    EXPECT_LT(rate->siblingIndex(), note->siblingIndex());
    // Both dim the whole picture; the touch lands on the one in front.
    const eng::ui::Widget* top = eng::ui::UiSystem::Pick({100.f, 100.f});
    ASSERT_NE(top, nullptr);
    // The touch lands on a widget directly under the popup's root, so its parent tells which popup
    // took it.
    EXPECT_EQ(top->gameObject().parent(), note);

    // Showing again brings it back to the front, event included.
    PopupListener events;
    // The rating popup is still showing; a second call must move it and post the event all the
    // same.
    ui().ShowPopup(POP_UP::rate);
    EXPECT_GT(rate->siblingIndex(), note->siblingIndex());
    EXPECT_EQ(events.shown, (std::vector<POP_UP>{POP_UP::rate}));
}

TEST_F(PopupManager, APopupOverAnotherDimsItHarderAndTheBottomOneDimsTheScreen) {
    Boot();
    // Alpha of the popup's dim. Without a dim it returns -1, which fails the comparisons below and
    // avoids a null access.
    const auto dimOf = [&](POP_UP p) {
        const auto* dim = Popup(p)->GetComponentInChildren<barricade::PopupDim>();
        EXPECT_NE(dim, nullptr);
        return dim ? dim->gameObject().GetComponent<eng::ui::Image>()->color.a : -1.f;
    };
    ui().ShowPopup(POP_UP::setting);
    const float alone = dimOf(POP_UP::setting);
    EXPECT_GT(alone, 0.5f) << "a popup darkens the screen under it";
    ui().ShowPopup(POP_UP::about_us);
    EXPECT_GT(dimOf(POP_UP::about_us), alone + 0.2f) << "the front popup hides the one below";
    EXPECT_FLOAT_EQ(dimOf(POP_UP::setting), alone);
    // The one below comes back into view when the front one closes, and
    // brought to the front again it takes the harder dim.
    ui().HidePopup(POP_UP::about_us);
    EXPECT_FLOAT_EQ(dimOf(POP_UP::setting), alone);
    ui().ShowPopup(POP_UP::about_us);
    ui().ShowPopup(POP_UP::setting);
    EXPECT_GT(dimOf(POP_UP::setting), alone + 0.2f);
    // The dim follows the place in the stack and not the popup: at the bottom, about_us gets the
    // same alpha that the settings had there.
    EXPECT_FLOAT_EQ(dimOf(POP_UP::about_us), alone);
}

TEST_F(PopupManager, WithTheCoverShowingAPopupGoesAboveIt) {
    Boot();
    ui().ShowPopup(POP_UP::loading);
    eng::GameObject* cover = Popup(POP_UP::loading);
    EXPECT_EQ(cover->siblingIndex(), ui().iTotalPopup - 1);
    // The cover has no claim to the front: a popup shown later takes the last index from it.
    ui().ShowPopup(POP_UP::setting);
    EXPECT_EQ(Popup(POP_UP::setting)->siblingIndex(), ui().iTotalPopup - 1);
    EXPECT_LT(cover->siblingIndex(), Popup(POP_UP::setting)->siblingIndex());
}

TEST_F(PopupManager, HideAndHideAllAndWhatCountsAsShowing) {
    Boot();
    PopupListener events;
    ui().ShowPopup(POP_UP::loading);
    EXPECT_TRUE(events.shown.empty());  // the cover is never announced
    // Without an argument isShowing ignores the cover; asked for by name, the cover is reported.
    EXPECT_FALSE(ui().isShowing());
    EXPECT_TRUE(ui().isShowing(POP_UP::loading));

    ui().ShowPopup(POP_UP::note);
    ui().ShowPopup(POP_UP::setting);
    EXPECT_TRUE(ui().isShowing());
    ui().HidePopup(POP_UP::note);
    EXPECT_EQ(events.hidden, (std::vector<POP_UP>{POP_UP::note}));

    ui().HideAll();
    EXPECT_FALSE(ui().isShowing(POP_UP::setting));
    // HideAll closes ordinary popups but leaves the cover, so it cannot uncover a scene change
    // halfway.
    EXPECT_TRUE(ui().isShowing(POP_UP::loading));
    EXPECT_EQ(events.hidden.size(), 1u);  // HideAll posts nothing

    ui().HidePopup(POP_UP::loading);
    EXPECT_FALSE(ui().isShowing(POP_UP::loading));
    // Still the one event from the note: hiding the cover is as silent as showing it.
    EXPECT_EQ(events.hidden.size(), 1u);
}

TEST_F(PopupManager, DelayedPopupCountsGameTimeOnly) {
    Boot();
    eng::Time::SetTimeScale(0.f);
    ui().ShowPopup(POP_UP::note, 1.5f);
    // Three seconds are twice the delay, but at time scale 0 none of them count.
    Seconds(3.f);
    EXPECT_FALSE(ui().isShowing(POP_UP::note));
    eng::Time::SetTimeScale(1.f);
    // 1.4 s is just short of the 1.5 s delay and the next 0.2 s make 1.6 s, so the popup has to
    // appear between the two checks.
    Seconds(1.4f);
    EXPECT_FALSE(ui().isShowing(POP_UP::note));
    Seconds(0.2f);
    EXPECT_TRUE(ui().isShowing(POP_UP::note));
}

TEST_F(PopupManager, SceneChangeCancelsAWaitingPopup) {
    Boot();
    PopupListener events;
    ui().ShowPopup(POP_UP::rate, 2.f);
    ui().LoadScene(SCENE::LevelSelection);
    // Long enough for both the scene change and the 2 s delay, so a surviving request would have
    // shown by now.
    Seconds(4.f);
    EXPECT_EQ(world_->sceneName(), "LevelSelection");
    EXPECT_FALSE(ui().isShowing(POP_UP::rate));
    // Only the map's own daily check-in, which a new player is offered at once.
    EXPECT_EQ(events.shown, (std::vector<POP_UP>{POP_UP::check_in}));
}

TEST_F(PopupManager, OnlyTheFirstOfTwoSceneRequestsLoads) {
    Boot();
    PopupListener events;
    std::vector<std::string> loaded;
    world_->onSceneLoaded = [&](const std::string& n) { loaded.push_back(n); };
    ui().LoadScene(SCENE::LevelSelection);
    // Comes before the first load has begun to finish, and is dropped: CURRENT_SCENE keeps the
    // first target.
    ui().LoadScene(SCENE::Upgrade);
    EXPECT_EQ(ui().CURRENT_SCENE, SCENE::LevelSelection);
    EXPECT_TRUE(ui().bLoadingScene);
    Seconds(0.3f);
    ui().LoadScene(SCENE::Weapon);  // still loading
    Seconds(2.f);
    EXPECT_EQ(loaded, (std::vector<std::string>{"LevelSelection"}));
    EXPECT_FALSE(ui().bLoadingScene);
    EXPECT_EQ(events.newScenes, 1);
    // The manager and its popups came along; the new scene has no copy of them.
    int managers = 0;
    // The comparison adds 1 for each root object of that name. A second manager brought in by the
    // new scene would make it 2.
    for (size_t i = 0; i < world_->rootCount(); ++i) managers += world_->root(i)->name() == "TheUiManager";
    EXPECT_EQ(managers, 1);
}

TEST_F(PopupManager, SceneChangeFadesInRealTimeEvenWhenGameTimeIsStopped) {
    Boot();
    eng::Time::SetTimeScale(0.f);
    ui().LoadScene(SCENE::LevelSelection);
    // LoadScene sets the stopped game time running again, so a pause does not carry over into the
    // next scene.
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.f);
    ASSERT_NE(Loading::Instance, nullptr);
    const eng::ui::Image* cover = Loading::Instance->imaLoading;
    ASSERT_NE(cover, nullptr);
    EXPECT_FLOAT_EQ(cover->color.a, 0.f);
    EXPECT_TRUE(cover->raycastTarget);  // no touches get through while it fades

    // The cover darkens by one alpha per second, so 0.25 s give 0.25, and the old scene is still
    // in place.
    Seconds(0.25f);
    EXPECT_NEAR(cover->color.a, 0.25f, 0.03f);
    EXPECT_EQ(world_->sceneName(), "Menu");
    Seconds(0.3f);  // 0.55 s: the new scene is in, the cover about half black
    EXPECT_EQ(world_->sceneName(), "LevelSelection");
    EXPECT_NEAR(cover->color.a, 0.55f, 0.03f);
    EXPECT_TRUE(ui().bLoadingScene);

    Seconds(0.1f);  // the fade turned round fully black and clears at one alpha per second
    EXPECT_FALSE(ui().bLoadingScene);
    EXPECT_EQ(Loading::Instance->eFace, Loading::FADE::face_out);
    // Some frames of clearing may have passed since the turn, so the value is measured and not
    // taken as 1.
    const float turned = cover->color.a;
    EXPECT_GT(turned, 0.9f);
    Seconds(0.5f);
    EXPECT_NEAR(cover->color.a, turned - 0.5f, 0.02f);
    // 1.1 s since the measurement is more than a full fade needs, so the alpha must stop at
    // exactly 0.
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(cover->color.a, 0.f);
    EXPECT_FALSE(Loading::Instance->bAllowAnimation);
    // It stays up, clear, and lets touches through.
    EXPECT_TRUE(ui().isShowing(POP_UP::loading));
    EXPECT_FALSE(cover->raycastTarget);
    // Nothing shows but the daily check-in the map offers a new player.
    ui().HidePopup(POP_UP::check_in);
    EXPECT_FALSE(ui().isShowing());
}

// A screen size and the part of it the 16:9 picture should fill, in fractions of the screen. On
// 2400x1080 the picture is 1080 * 16 / 9 = 1920 wide, 1920 / 2400 = 0.8, and the remaining 0.2 is
// split into 0.1 on each side. blackCamera tells whether bars are needed.
struct FitCase {
    eng::Vector2 screen;
    eng::Rect viewport;
    bool blackCamera;
};

class Fitting : public GameTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(Fitting, MainCameraKeeps16By9WithBarsBehind) {
    const FitCase& c = GetParam();
    Boot(c.screen);
    eng::Camera* cam = eng::Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_NEAR(cam->rect.x, c.viewport.x, 1e-5f);
    EXPECT_NEAR(cam->rect.y, c.viewport.y, 1e-5f);
    EXPECT_NEAR(cam->rect.width, c.viewport.width, 1e-5f);
    EXPECT_NEAR(cam->rect.height, c.viewport.height, 1e-5f);
    EXPECT_EQ(ui().m_CanvasOfPopup->worldCamera, cam);
    EXPECT_EQ(ui().m_CanvasOfPopup->sortingOrder, 200);
    eng::GameObject* black = world_->Find("BlackCamera");
    ASSERT_EQ(black != nullptr, c.blackCamera);
    // A 16:9 screen has no bars, and what follows is about the bars' camera.
    if (!black) return;
    auto* bars = black->GetComponent<eng::Camera>();
    ASSERT_NE(bars, nullptr);
    // The lower depth is rendered first, so the picture is drawn over the bars.
    EXPECT_LT(bars->depth, cam->depth);
    EXPECT_FALSE(bars->drawWorld);
    EXPECT_EQ(bars->rect, (eng::Rect{0.f, 0.f, 1.f, 1.f}));

    // Fitting again keeps the one there is; the next scene makes its own.
    ui().SetCameraForPopupCanvas(cam);
    int count = 0;
    for (size_t i = 0; i < world_->rootCount(); ++i) count += world_->root(i)->name() == "BlackCamera";
    EXPECT_EQ(count, 1);
    // Marks the title's camera. After the load an "Untagged" one must be found, which proves it is
    // new and was not carried over; black itself is not used again.
    black->SetTag("FromMenu");
    ui().LoadScene(SCENE::LevelSelection);
    Seconds(1.f);
    eng::GameObject* next = world_->Find("BlackCamera");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->tag(), "Untagged");
    EXPECT_EQ(ui().m_CanvasOfPopup->worldCamera, eng::Camera::main());
}

TEST_F(PopupManager, WindowChangingShapeIsFittedAgain) {
    Boot({1280.f, 720.f});
    EXPECT_EQ(world_->Find("BlackCamera"), nullptr);
    // The window changes while the game runs, and one frame must be enough to refit the same
    // camera.
    world_->input().SetScreenSize({2400.f, 1080.f});
    Frames(1);
    eng::Camera* cam = eng::Camera::main();
    EXPECT_NEAR(cam->rect.x, 0.1f, 1e-5f);
    EXPECT_NEAR(cam->rect.width, 0.8f, 1e-5f);
    EXPECT_NE(world_->Find("BlackCamera"), nullptr);
    world_->input().SetScreenSize({1920.f, 1080.f});
    Frames(1);
    EXPECT_EQ(cam->rect, (eng::Rect{0.f, 0.f, 1.f, 1.f}));
}

// Two 16:9 sizes without bars, a wider one with bars at the sides, and two narrower ones with bars
// above and below. For 1440x1080 the picture is 1440 * 9 / 16 = 810 high, 810 / 1080 = 0.75,
// leaving 0.125 at either end.
INSTANTIATE_TEST_SUITE_P(Screens, Fitting,
                         ::testing::Values(FitCase{{1920.f, 1080.f}, {0.f, 0.f, 1.f, 1.f}, false},
                                           FitCase{{1280.f, 720.f}, {0.f, 0.f, 1.f, 1.f}, false},
                                           FitCase{{2400.f, 1080.f}, {0.1f, 0.f, 0.8f, 1.f}, true},
                                           FitCase{{1440.f, 1080.f}, {0.f, 0.125f, 1.f, 0.75f}, true},
                                           FitCase{{1080.f, 1920.f}, {0.f, 0.341796875f, 1.f, 0.31640625f}, true}));

}  // namespace
