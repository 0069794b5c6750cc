#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/game_boot.h"
#include "content/screens/ui_build.h"
#include "engine/core/application.h"
#include "engine/render/camera.h"
#include "screens/main_code_level_selection.h"
#include "screens/main_code_menu.h"
#include "screens/note.h"
#include "screens/setting.h"
#include "screens_env.h"

namespace {

using barricade::MainCode_LevelSelection;
using barricade::MainCode_Menu;
using barricade::TheUiManager;
using POP_UP = TheUiManager::POP_UP;
using screens_test::GameTest;
using screens_test::PopupListener;

class Menu : public GameTest {
protected:
    MainCode_Menu& menu() {
        auto* m = world_->Find("MenuCanvas")->GetComponent<MainCode_Menu>();
        EXPECT_NE(m, nullptr);
        return *m;
    }
    void Escape() {
        world_->input().KeyDown(eng::Key::Escape);
        Frames(1);
        world_->input().KeyUp(eng::Key::Escape);
        Frames(1);
    }
    bool Asking() { return menu().objQuitPopup->activeInHierarchy(); }
};

/// Quitting is asked of the whole program; every test starts and ends with it unasked.
class QuitQuestion : public Menu {
protected:
    void SetUp() override {
        Menu::SetUp();
        eng::Application::quitRequested() = false;
    }
    void TearDown() override {
        eng::Application::quitRequested() = false;
        Menu::TearDown();
    }
};

struct QuitCase {
    float waitFirst;  // seconds on the title before Escape: under five, the bar is still filling
    int cancelBy;     // 0: the CANCEL button, 1: Escape again
};

class QuitAnswers : public QuitQuestion, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitAnswers, EscapeAsksAndCancelOrEscapeAgainKeepsTheGame) {
    const QuitCase c = GetParam();
    Boot();
    Seconds(c.waitFirst);
    ASSERT_FALSE(Asking());
    Escape();
    ASSERT_TRUE(Asking());
    EXPECT_EQ(barricade::build::ButtonLabel(menu().buQuit)->text, "QUIT");
    EXPECT_EQ(barricade::build::ButtonLabel(menu().buCancel)->text, "CANCEL");
    EXPECT_EQ(audio_.Count("ui_click_back"), 0);
    if (c.cancelBy == 0)
        Tap(menu().buCancel);
    else
        Escape();
    EXPECT_FALSE(Asking());
    EXPECT_EQ(audio_.Count("ui_click_back"), 1);
    EXPECT_FALSE(eng::Application::quitRequested());
    EXPECT_EQ(world_->sceneName(), "Menu");
    // It asks again on the next Escape, and QUIT quits.
    Escape();
    ASSERT_TRUE(Asking());
    Tap(menu().buQuit);
    EXPECT_TRUE(eng::Application::quitRequested());
}

INSTANTIATE_TEST_SUITE_P(Screens, QuitAnswers,
                         ::testing::Values(QuitCase{0.f, 0}, QuitCase{0.f, 1}, QuitCase{6.f, 0}, QuitCase{6.f, 1}));

TEST_F(QuitQuestion, TheQuestionCoversPlayAndIsNotAskedOnTheWayToTheMap) {
    Boot();
    Seconds(5.2f);
    Escape();
    ASSERT_TRUE(Asking());
    Tap(menu().buPlay);                           // under the question's dimmer
    EXPECT_EQ(audio_.Count("ui_click_next"), 1);  // the question's own opening
    EXPECT_EQ(ui().CURRENT_SCENE, TheUiManager::SCENE::Menu);
    Escape();
    ASSERT_FALSE(Asking());
    Tap(menu().buPlay);
    ASSERT_EQ(ui().CURRENT_SCENE, TheUiManager::SCENE::LevelSelection);
    Escape();  // the title is on its way out
    EXPECT_FALSE(Asking());
    Seconds(1.f);
    EXPECT_EQ(world_->sceneName(), "LevelSelection");
    EXPECT_FALSE(eng::Application::quitRequested());
}

TEST_F(Menu, BarFillsForFiveSecondsThenLogoAndPlayAppear) {
    Boot();
    MainCode_Menu& m = menu();
    EXPECT_FALSE(m.objLogoGame->activeSelf());
    EXPECT_TRUE(m.objLoadingPopup->activeSelf());
    Seconds(2.5f - kFrame);  // Boot ran the first frame
    EXPECT_NEAR(m.imaLoadingRender->fillAmount, 0.5f, 0.01f);
    EXPECT_FALSE(m.objLogoGame->activeSelf());
    Seconds(2.4f);
    EXPECT_FALSE(m.objLogoGame->activeSelf());
    Seconds(0.2f);
    EXPECT_TRUE(m.objLogoGame->activeInHierarchy());
    EXPECT_FALSE(m.objLoadingPopup->activeSelf());
    EXPECT_TRUE(m.buPlay->gameObject().activeInHierarchy());
}

TEST_F(Menu, PlayIsOnlyThereOnceLoadedAndLeadsToTheLevelMap) {
    Boot();
    PopupListener events;
    const eng::Vector2 play = CentreOf(*menu().buPlay->targetGraphic);
    TapAt(play);  // the play button is still hidden
    EXPECT_EQ(audio_.Count("ui_click_next"), 0);
    Seconds(5.f);
    TapAt(play);
    EXPECT_EQ(audio_.Count("ui_click_next"), 1);
    EXPECT_EQ(ui().CURRENT_SCENE, TheUiManager::SCENE::LevelSelection);
    EXPECT_EQ(world_->sceneName(), "Menu");
    Seconds(0.6f);
    EXPECT_EQ(world_->sceneName(), "LevelSelection");
    EXPECT_EQ(events.newScenes, 1);
    ASSERT_NE(MainCode_LevelSelection::Instance, nullptr);
    // The popups are drawn by the level map's own camera now.
    Frames(1);
    EXPECT_EQ(ui().m_CanvasOfPopup->worldCamera, eng::Camera::main());
}

TEST_F(Menu, MusicStartsWithTheTitleAndKeepsPlayingIntoTheMap) {
    Boot();
    ASSERT_EQ(audio_.Loops().size(), 1u);
    const std::string track = audio_.Loops()[0]->clip;
    EXPECT_NE(std::find(screens_test::TrackNames().begin(), screens_test::TrackNames().end(), track),
              screens_test::TrackNames().end());
    Seconds(5.f);
    Tap(menu().buPlay);
    Seconds(2.f);
    ASSERT_EQ(audio_.Loops().size(), 1u);
    EXPECT_EQ(audio_.Loops()[0]->clip, track);
    EXPECT_EQ(audio_.Count(track), 1);  // not restarted by the scene change
}

TEST_F(Menu, LevelMapOpensSettingsAndStoreAndGoesBack) {
    Boot({1280.f, 720.f}, "LevelSelection");
    MainCode_LevelSelection* map = MainCode_LevelSelection::Instance;
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->txtTotalStar->text, "0");
    Tap(map->buSetting);
    EXPECT_TRUE(ui().isShowing(POP_UP::setting));
    // The settings popup covers the map: its back button first.
    Tap(PopupController<barricade::Setting>(POP_UP::setting).buBack);
    EXPECT_FALSE(ui().isShowing(POP_UP::setting));

    Tap(map->buBugReport);
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0], "https://play.google.com/store/apps/details?id=com.lastbarricade.game&hl=en");

    Tap(map->buBack);
    EXPECT_EQ(audio_.Count("ui_click_back"), 2);
    Seconds(1.f);
    EXPECT_EQ(world_->sceneName(), "Menu");
}

}  // namespace

namespace {

// A data directory the game cannot write to: the title says so once, in a
// note, when its loading bar is full; a writable one is not mentioned.
class UnwritableData : public Menu {
protected:
    void TearDown() override {
        eng::PlatformInfo::SetDataDir(kept_);
        Menu::TearDown();
    }
    // A directory under a regular file: no one can create it, not even root.
    void BlockDataDir() {
        kept_ = eng::PlatformInfo::DataDir();
        const std::string file = kept_ + "/not-a-folder";
        std::ofstream(file) << "x";
        eng::PlatformInfo::SetDataDir(file + "/barricade");
    }
    bool NoteShows(barricade::Note::NOTE n) {
        auto& note = PopupController<barricade::Note>(POP_UP::note);
        return ui().isShowing(POP_UP::note) && note.txtContent->text == barricade::Note::TextOf(n);
    }
    std::string kept_;
};

TEST_F(UnwritableData, TheTitleTellsOnceThatProgressIsNotSaved) {
    Boot();
    kept_ = eng::PlatformInfo::DataDir();
    EXPECT_TRUE(barricade::DataDirWritable());
    barricade::TellIfProgressIsNotSaved(*world_);
    Seconds(6.f);
    EXPECT_FALSE(ui().isShowing(POP_UP::note)) << "a writable directory is not mentioned";

    Boot();
    BlockDataDir();
    EXPECT_FALSE(barricade::DataDirWritable());
    barricade::TellIfProgressIsNotSaved(*world_);
    Seconds(1.f);
    EXPECT_FALSE(ui().isShowing(POP_UP::note)) << "not over the loading bar";
    Seconds(5.f);
    ASSERT_TRUE(NoteShows(barricade::Note::NOTE::progress_not_saved));
    Tap(PopupController<barricade::Note>(POP_UP::note).buDone);
    Seconds(1.f);
    EXPECT_FALSE(ui().isShowing(POP_UP::note));

    // Back on the title later in the run: told already.
    ui().LoadScene(barricade::SCENE::LevelSelection);
    Seconds(3.f);
    ui().HideAll();
    ui().LoadScene(barricade::SCENE::Menu);
    Seconds(8.f);
    ASSERT_EQ(ui().CURRENT_SCENE, barricade::SCENE::Menu);
    EXPECT_FALSE(ui().isShowing(POP_UP::note));
}

}  // namespace
