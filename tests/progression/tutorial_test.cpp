// The first-time player's tutorial on the game's own screens: who gets it,
// what a step refuses and what moves it on, what ends it, and one new player
// led through all of it by taps on the steps' targets.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/diag/log.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"
#include "progression_env.h"
#include "screens/button_level.h"
#include "screens/main_code_menu.h"
#include "screens/main_panel_weapon.h"
#include "screens/the_tutorial_manager.h"
#include "screens/track_weapon.h"

namespace progression_test {
namespace {

using barricade::ITutorial;
using barricade::StepTutorial;
using barricade::TheTutorialManager;
using barricade::TUTORIAL;

class TutorialTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        eng::Config::Override(barricade::config::kTutorial, "true");
        logPath_ = eng::PlatformInfo::DataPath("test.log");
        eng::Debug::SetLogFile(logPath_);
    }
    void TearDown() override {
        eng::Debug::SetLogFile("");
        ProgressionTest::TearDown();
    }

    TheTutorialManager* Manager() { return TheTutorialManager::Instance; }
    TheTutorialManager::Tutorial& Tutorial(TUTORIAL t) {
        auto* record = Manager()->GetTutorial(t);
        EXPECT_NE(record, nullptr);
        return *record;
    }
    /// The current step's index in its tutorial, or -1.
    int StepOf(TUTORIAL t) {
        StepTutorial* step = Manager() ? Manager()->CURRENT_STEP_TUTORIAL : nullptr;
        if (!step || step->eTutorial != t) return -1;
        const auto& steps = Tutorial(t).LIST_STEP;
        for (size_t i = 0; i < steps.size(); ++i)
            if (steps[i] == step) return static_cast<int>(i);
        return -1;
    }
    /// Runs until step `index` of `t` is on screen (at most `seconds`).
    void WaitForStep(TUTORIAL t, int index, float seconds = 3.f) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f) && StepOf(t) != index; ++i) Frames(1);
        ASSERT_EQ(StepOf(t), index) << "tutorial " << static_cast<int>(t);
        Frames(2);  // laid over its control
    }
    /// The screen point at the centre of the current step's target.
    eng::Vector2 TargetPoint() {
        StepTutorial* step = Manager()->CURRENT_STEP_TUTORIAL;
        auto* box = step->gameObject().GetComponentInChildren<eng::BoxCollider2D>();
        EXPECT_TRUE(box && box->isActiveAndEnabled());
        const eng::Vector3 p = box->transform().position();
        return eng::Camera::main()->WorldToScreenPoint({p.x, p.y, 0.f});
    }
    void TapTarget() { TapAt(TargetPoint()); }
    std::string Log() {
        std::ifstream in(logPath_);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    /// The level map of a new player, with the first check-in popup open.
    void NewPlayerOnTheMap() {
        Boot();
        ASSERT_NE(Manager(), nullptr);
        GoTo(SCENE::LevelSelection);
        Settle();
        ASSERT_TRUE(ui().isShowing(POP_UP::check_in));
    }
    barricade::CheckIn::Track& Day(int i) {
        return PopupController<barricade::CheckIn>(POP_UP::check_in).LIST_TRACK[i];
    }

    std::string logPath_;
};

TEST_F(TutorialTest, OnlyAPlayerWithoutStarsGetsTheTutorialAndWithoutItNothingIsGated) {
    Boot();
    ASSERT_NE(Manager(), nullptr);
    EXPECT_EQ(ITutorial::Instance.get(), static_cast<ITutorial*>(Manager()));
    Record().SetStar(0, 1);
    // Today's check-in taken, so nothing covers the map.
    Record().iCurrentDay = 0;
    Record().iCheckInDay = kToday.day;
    Record().iCheckInMonth = kToday.month;
    Record().iCheckInYear = kToday.year;
    TheDataManager::Instance->SaveDataPlayer();

    Restart();
    EXPECT_EQ(Manager(), nullptr);
    EXPECT_EQ(ITutorial::Instance.get(), nullptr);
    // Every tutorial-aware button works: the map's level button opens its popup.
    GoTo(SCENE::LevelSelection);
    Settle();
    auto* level = Map().GROUP_LEVEL_BUTTONS->child(1)->GetComponent<barricade::ButtonLevel>();
    Tap(level->buButtonLevel);
    EXPECT_TRUE(Map().POPUP_DIFFICUFT->activeSelf());
    EXPECT_EQ(Log().find("NULL - TRUE"), std::string::npos) << "the gate is not consulted at all";
}

TEST_F(TutorialTest, APressOffDayOnesHighlightDoesNothingAndLogsWrongPos) {
    NewPlayerOnTheMap();
    WaitForStep(TUTORIAL::check_in, 0);
    Tap(Day(1).buGetReward);                                                // another day's slot
    Tap(PopupController<barricade::CheckIn>(POP_UP::check_in).buNextPage);  // the page button
    EXPECT_TRUE(ui().isShowing(POP_UP::check_in));
    EXPECT_FALSE(ui().isShowing(POP_UP::reward));
    EXPECT_EQ(PopupController<barricade::CheckIn>(POP_UP::check_in).iCurrentPage, 0);
    EXPECT_EQ(StepOf(TUTORIAL::check_in), 0);
    EXPECT_NE(Log().find("WRONG POS"), std::string::npos);
    EXPECT_EQ(Log().find("RIGHT POS"), std::string::npos);

    TapTarget();
    EXPECT_TRUE(ui().isShowing(POP_UP::reward));
    EXPECT_NE(Log().find("RIGHT POS"), std::string::npos);
}

TEST_F(TutorialTest, TheTargetLinesUpWithItsControlOnEveryWindowShape) {
    // Wide, 16:9, narrow and upright windows: the picture is letterboxed
    // differently each time.
    for (const eng::Vector2 screen : {eng::Vector2{1280.f, 720.f}, eng::Vector2{2400.f, 1080.f},
                                      eng::Vector2{1024.f, 768.f}, eng::Vector2{720.f, 1280.f}}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        world_.reset();  // each shape a new player, whose first check-in is due
        for (const auto& f : std::filesystem::directory_iterator(eng::PlatformInfo::DataDir()))
            if (f.path().filename().string().rfind("PlayerData", 0) == 0) std::filesystem::remove(f.path());
        Boot(screen);
        GoTo(SCENE::LevelSelection);
        Settle();
        WaitForStep(TUTORIAL::check_in, 0);
        const auto* face = Day(0).buGetReward->gameObject().GetComponent<eng::ui::Image>();
        const eng::Affine2 m = face->ToScreen();
        const float hx = face->size.x * 0.5f, hy = face->size.y * 0.5f;  // the slot's pivot is its centre
        StepTutorial* step = Manager()->CURRENT_STEP_TUTORIAL;
        auto probe = [&](float fx, float fy) {
            const eng::Vector3 p = m.Apply({fx * hx, fy * hy, 0.f});
            world_->input().TouchDown({p.x, p.y});
            const bool hit = step->IsRightInputPos();
            world_->input().TouchUp({p.x, p.y});
            world_->input().BeginFrame();
            return hit;
        };
        for (const auto& [fx, fy] : {std::pair{0.f, 0.f}, {0.9f, 0.9f}, {-0.9f, 0.9f}, {0.9f, -0.9f}, {-0.9f, -0.9f}})
            EXPECT_TRUE(probe(fx, fy)) << fx << "," << fy;
        for (const auto& [fx, fy] : {std::pair{1.3f, 0.f}, {-1.3f, 0.f}, {0.f, 1.3f}, {0.f, -1.3f}})
            EXPECT_FALSE(probe(fx, fy)) << fx << "," << fy;
    }
}

TEST_F(TutorialTest, APressThatLeavesTheTargetBeforeTheReleaseDoesNotAdvance) {
    NewPlayerOnTheMap();
    WaitForStep(TUTORIAL::check_in, 0);
    const eng::Vector2 on = TargetPoint();
    const eng::Vector2 off{on.x + 600.f, on.y};
    world_->input().TouchDown(on);
    Frames(1);
    world_->input().TouchMove(off);
    Frames(1);
    world_->input().TouchUp(off);
    Frames(10);
    EXPECT_EQ(StepOf(TUTORIAL::check_in), 0);
    EXPECT_EQ(Tutorial(TUTORIAL::check_in).iCurrentStepIndex, 0);
    // Nor does a release on the target of a press that began elsewhere.
    world_->input().TouchDown(off);
    Frames(1);
    world_->input().TouchMove(on);
    Frames(1);
    world_->input().TouchUp(on);
    Frames(10);
    EXPECT_EQ(Tutorial(TUTORIAL::check_in).iCurrentStepIndex, 0);
}

TEST_F(TutorialTest, TheVictoryPopupEndsTheBattleLessonAtOnceAndTheNextSceneRemovesTheSystem) {
    Boot();
    GoTo(SCENE::Gameplay);
    Settle();
    WaitForStep(TUTORIAL::gameplay, 0);
    TapTarget();
    WaitForStep(TUTORIAL::gameplay, 1);  // in the middle of its steps

    ui().ShowPopup(POP_UP::victory);
    EXPECT_TRUE(Tutorial(TUTORIAL::gameplay).bCompleted);
    EXPECT_EQ(Manager()->CURRENT_STEP_TUTORIAL, nullptr);
    EXPECT_FALSE(Tutorial(TUTORIAL::gameplay).objGroup->activeSelf());
    EXPECT_TRUE(Manager()->IsCompleted());
    EXPECT_TRUE(Manager()->IsCheckRightInput());

    GoTo(SCENE::LevelSelection);
    EXPECT_EQ(Manager(), nullptr);
    EXPECT_EQ(ITutorial::Instance.get(), nullptr);
}

TEST_F(TutorialTest, AResetReplacesTheTutorialSystemWithAFreshOne) {
    Boot();
    TheTutorialManager* old = Manager();
    ASSERT_NE(old, nullptr);
    old->StartTutorial(TUTORIAL::gameplay);
    Frames(1);
    TheDataManager::Instance->ResetGame();
    ASSERT_NE(Manager(), nullptr);
    EXPECT_NE(Manager(), old);
    EXPECT_EQ(Manager()->GetTutorial(TUTORIAL::gameplay)->iCurrentStepIndex, -1);
    Seconds(1.f);
    EXPECT_EQ(world_->Find("TutorialSystem"), &Manager()->gameObject());
    EXPECT_EQ(ITutorial::Instance.get(), static_cast<ITutorial*>(Manager()));
}

TEST_F(TutorialTest, ANewPlayerIsLedThroughEveryTutorialByTapsOnTheTargets) {
    Boot();
    Seconds(5.1f);
    Tap(world_->Find("MenuCanvas")->GetComponent<barricade::MainCode_Menu>()->buPlay);
    Seconds(1.f);
    ASSERT_EQ(world_->sceneName(), "LevelSelection");
    Settle();

    // The daily reward: day 1, then its claim.
    WaitForStep(TUTORIAL::check_in, 0);
    TapTarget();
    WaitForStep(TUTORIAL::check_in, 1);
    TapTarget();
    EXPECT_TRUE(Tutorial(TUTORIAL::check_in).bCompleted);
    EXPECT_EQ(Record().iGem, 200 + Reward(REWARD::check_in_d1_gem).iValue);

    // The map: level 1, then start.
    WaitForStep(TUTORIAL::level_selection, 0);
    TapTarget();
    EXPECT_TRUE(Map().POPUP_DIFFICUFT->activeSelf());
    WaitForStep(TUTORIAL::level_selection, 1);
    TapTarget();
    EXPECT_TRUE(Tutorial(TUTORIAL::level_selection).bCompleted);
    Seconds(1.f);
    ASSERT_EQ(world_->sceneName(), "Weapon");
    Settle();

    // The armory: the FN P90's notice starts the armory lesson and the equip
    // lesson cuts it short before it shows; the list and tabs stay held.
    EXPECT_FALSE(Tutorial(TUTORIAL::weapon).bCompleted);
    EXPECT_FALSE(Armory().LIST_PANEL_MANAGER[1].buPanel->interactable);
    WaitForStep(TUTORIAL::equip_fn90, 0);
    TapTarget();
    EXPECT_FALSE(ui().isShowing(POP_UP::reward));
    WaitForStep(TUTORIAL::equip_fn90, 1);
    Tap(Armory().buBack);  // held back while a step is on screen
    EXPECT_EQ(ui().CURRENT_SCENE, SCENE::Weapon);
    TapTarget();
    EXPECT_TRUE(Gun(WEAPON::fn_p90).DATA().bEquiped);
    WaitForStep(TUTORIAL::equip_fn90, 2);
    TapTarget();
    EXPECT_TRUE(Tutorial(TUTORIAL::equip_fn90).bCompleted);
    Seconds(1.f);
    ASSERT_EQ(world_->sceneName(), "Gameplay");
    Settle();

    // The battle: the start target, reload, supports.
    for (int i = 0; i < 3; ++i) {
        WaitForStep(TUTORIAL::gameplay, i);
        TapTarget();
    }
    EXPECT_TRUE(Tutorial(TUTORIAL::gameplay).bCompleted);
    EXPECT_TRUE(Manager()->IsCompleted());
    EXPECT_EQ(Manager()->CURRENT_STEP_TUTORIAL, nullptr);

    // The last tutorial is done: the next scene change takes the system away.
    ui().LoadScene(SCENE::LevelSelection);
    Seconds(1.f);
    EXPECT_EQ(Manager(), nullptr);
    EXPECT_EQ(ITutorial::Instance.get(), nullptr);
    EXPECT_EQ(world_->Find("TutorialSystem"), nullptr);
}

}  // namespace
}  // namespace progression_test
