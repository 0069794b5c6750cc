// The level map: faces by stars, the ray, map paging, the star total, and
// the difficulty popup's locks, preselection and start.
#include <algorithm>
#include <cmath>

#include "engine/render/renderer.h"
#include "progression_env.h"
#include "screens/board.h"
#include "screens/button_level.h"
#include "screens/refusal_shake.h"

namespace progression_test {
namespace {

using barricade::ButtonLevel;

// Drives the level map screen headless and checks what a player would see after each tap or wait.
// A test usually prepares the player's record, lets the fixture load the map scene from it, then
// reads slots, ray and difficulty popup through the accessors here. Those accessors take a slot
// number on the map now shown, not a level number, so the same slot stands for another level after
// paging. Stars in the record decide which slots are open, which map comes up first and which
// difficulties the popup allows. Preparation therefore has to happen before the scene loads.
class LevelMap : public ProgressionTest {
protected:
    ButtonLevel& Level(int i) {
        auto* b = Map().GROUP_LEVEL_BUTTONS->child(static_cast<size_t>(i))->GetComponent<ButtonLevel>();
        EXPECT_NE(b, nullptr);
        return *b;
    }
    // Sprites are compared by address, so a face matches only when it is the very object the atlas
    // returns for that name.
    const eng::Sprite* Face(int i) { return Level(i).buButtonLevel->targetGraphic->sprite; }
    eng::Vector3 RayAt() { return Map().tranRay->position(); }
    eng::Vector3 PositionOf(int i) { return Level(i).transform().position(); }
    void Press(int i) { Tap(Level(i).buButtonLevel); }
    auto& Difficulty() { return Map().m_DifficuftPopup; }
    eng::Vector3 MarkerAt() { return Difficulty().m_tranOfButtonChoose->position(); }
    static std::vector<int> Stars(int n, int each) { return std::vector<int>(static_cast<size_t>(n), each); }
};

TEST_F(LevelMap, ANewPlayerSeesTheFirstMapWithOnlyLevelOneOpen) {
    Boot();
    // The record stays as a fresh boot leaves it. Nothing is tapped here, so the scene change's
    // cover does not have to clear first.
    GoTo(SCENE::LevelSelection);
    EXPECT_EQ(Map().txtCountMap->text, "1/3");
    EXPECT_EQ(Map().txtTotalStar->text, "0");
    EXPECT_EQ(Map().iTotalLevelButton, 15);
    EXPECT_TRUE(Level(0).Unlock);
    // -1 marks a level with no entry in LIST_STAR, which is how an open but unbeaten level differs
    // from a finished one.
    EXPECT_EQ(Level(0).iStar, -1);
    EXPECT_EQ(Face(0), Sprite("level/open"));
    EXPECT_EQ(Level(0).txtLevel->text, "1");
    for (int i = 1; i < 15; ++i) {
        EXPECT_FALSE(Level(i).Unlock) << i;
        EXPECT_EQ(Face(i), Sprite("progression/level_locked")) << i;
        EXPECT_EQ(Level(i).txtLevel->text, std::to_string(i + 1));
        EXPECT_EQ(Level(i).txtLevel->color, (eng::Color{0.75f, 0.75f, 0.75f, 0.75f}));
    }
    EXPECT_EQ(RayAt(), PositionOf(0));
    // The gem counter shows the record's gems.
    auto* board = world_->Find("GemBoard")->GetComponent<barricade::Board>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->txtValue->text, "200");
}

TEST_F(LevelMap, FacesFollowTheStarsAndTheRayMarksTheLevelToPlayNext) {
    // LIST_STAR is indexed by zero-based level, so three entries finish slots 0 to 2. Slot 3 is
    // the first without one and opens, slot 4 stays locked, and the total is 3 + 1 + 2 = 6.
    MapWithoutCheckIn([](ThePlayerData& r) { r.LIST_STAR = {3, 1, 2}; });
    EXPECT_EQ(Face(0), Sprite("level/done_3"));
    EXPECT_EQ(Face(1), Sprite("level/done_1"));
    EXPECT_EQ(Face(2), Sprite("level/done_2"));
    EXPECT_EQ(Face(3), Sprite("level/open"));
    EXPECT_TRUE(Level(3).Unlock);
    EXPECT_FALSE(Level(4).Unlock);
    EXPECT_EQ(RayAt(), PositionOf(3));
    EXPECT_EQ(Map().txtTotalStar->text, "6");
    // The ray turns by a fixed step per frame.
    const float before = Map().tranRay->localEulerAngles().z;
    Frames(10);
    // Ten frames take 2 degrees off the angle, 0.2 a frame; the tolerance only absorbs float
    // rounding.
    EXPECT_NEAR(Map().tranRay->localEulerAngles().z, before - 2.f, 1e-3f);
}

// The number of levels already finished with one star each, and the map expected to open for it.
// firstLevelShown is the zero-based level in slot 0, so the second map has 15 and the third 30.
struct OpeningCase {
    int starred;
    const char* count;
    int firstLevelShown;
};

class OpeningMap : public LevelMap, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(OpeningMap, TheMapHoldingTheFirstLevelWithoutAStarOpens) {
    const OpeningCase c = GetParam();
    MapWithoutCheckIn([&](ThePlayerData& r) { r.LIST_STAR = Stars(c.starred, 1); });
    EXPECT_EQ(Map().txtCountMap->text, c.count);
    EXPECT_EQ(Level(0).iLevel, c.firstLevelShown);
    // With all 45 levels starred there is no next one, and 45 % 15 would wrongly point at slot 0.
    // For 31 the next level is slot 1 of the third map.
    if (c.starred < 45) {
        const int next = c.starred % 15;
        EXPECT_TRUE(Level(next).Unlock);
        EXPECT_EQ(Face(next), Sprite("level/open"));
        EXPECT_EQ(RayAt(), PositionOf(next));
    }
}

// The cases sit on the page borders: 14 finished levels leave the last slot of map one to play, 15
// move on to map two, and 45 stay on the third map instead of running past it.
INSTANTIATE_TEST_SUITE_P(Progression, OpeningMap,
                         ::testing::Values(OpeningCase{14, "1/3", 0}, OpeningCase{15, "2/3", 15},
                                           OpeningCase{31, "3/3", 30}, OpeningCase{45, "3/3", 30}));

TEST_F(LevelMap, MapButtonsWrapAroundAndRelayTheLevels) {
    MapWithoutCheckIn();
    // Going back from the first map lands on the third, and the next button returns from there to
    // the first, so both ends of the wrap are covered.
    Tap(Map().buMapBack);
    Seconds(0.1f);
    EXPECT_EQ(Map().txtCountMap->text, "3/3");
    // iLevel counts from zero while the label counts from one, hence 30 here and "31" on the
    // button.
    EXPECT_EQ(Level(0).iLevel, 30);
    EXPECT_EQ(Level(0).txtLevel->text, "31");
    EXPECT_EQ(Map().m_background->sprite, Sprite("bg/map_3"));
    Tap(Map().buMapNext);
    Seconds(0.1f);
    EXPECT_EQ(Map().txtCountMap->text, "1/3");
    EXPECT_EQ(Level(0).iLevel, 0);
    EXPECT_EQ(Sounds("ui_click_back"), 1);
    EXPECT_EQ(Sounds("ui_click_next"), 1);
}

TEST_F(LevelMap, ALockedLevelRefusesAndASlotPastTheLastLevelIsSilent) {
    // The total is lowered before the scene loads, so the map is built with 40 levels. Slots 0 to
    // 9 of the third map then hold levels 31 to 40, and slot 10 is the first empty one.
    MapWithoutCheckIn([](ThePlayerData&) { TheDataManager::Instance->TOTAL_LEVEL_IN_GAME = 40; });
    Press(1);
    EXPECT_EQ(Sounds("ui_cannot"), 1);
    EXPECT_FALSE(Map().POPUP_DIFFICUFT->activeSelf());
    Tap(Map().buMapBack);  // the third map holds levels 31 to 40 and five empty slots
    Seconds(0.1f);
    EXPECT_EQ(Level(10).txtLevel->text, "");
    EXPECT_FALSE(Level(10).Unlock);
    // Comparing the count of all sounds, not just the refusal, proves that an empty slot makes no
    // noise of any kind.
    const int before = static_cast<int>(SoundCount());
    Press(10);
    EXPECT_EQ(static_cast<int>(SoundCount()), before);
    EXPECT_FALSE(Map().POPUP_DIFFICUFT->activeSelf());
}

struct ShakeCase {
    float timeScale;    // the battle's clock does not reach the map, but a paused one must not hold the shake
    int secondPressAt;  // frames after the first press; 0: pressed once
};

class LockedShake : public LevelMap, public ::testing::WithParamInterface<ShakeCase> {};

TEST_P(LockedShake, ALockedLevelShakesInRealTimeAndComesBackExactly) {
    const ShakeCase c = GetParam();
    MapWithoutCheckIn();
    // Set after the map has opened, so the waits in the loading helper ran under the normal scale
    // and only the shake meets the changed one.
    world_->SetTimeScale(c.timeScale);
    const eng::Vector3 rest = Level(1).transform().localPosition();
    const eng::Vector3 openRest = Level(0).transform().localPosition();
    // Sounds are counted from here, so the totals at the end belong to the one or two presses
    // alone.
    ForgetSounds();
    Press(1);
    float reach = 0.f;
    int swingsRight = 0, swingsLeft = 0;
    int frames = 0;
    for (; frames < 14; ++frames) {  // ~0.23 s: still shaking
        // The second press comes while the button is still displaced. A shake that took the
        // current position as its rest would then bring the button back to the wrong place.
        if (c.secondPressAt > 0 && frames == c.secondPressAt) Press(1);
        const eng::Vector3 at = Level(1).transform().localPosition();
        EXPECT_EQ(at.y, rest.y);
        reach = std::max(reach, std::fabs(at.x - rest.x));
        // The half-unit margin keeps a button at or near rest from counting as a swing; both sides
        // must be reached at least once.
        swingsRight += at.x > rest.x + 0.5f;
        swingsLeft += at.x < rest.x - 0.5f;
        Frames(1);
    }
    EXPECT_GT(reach, 2.f);
    // The limit also holds for a repeated press, so a restarted shake may not add its offset to
    // the one already running.
    EXPECT_LE(reach, barricade::RefusalShake::kShakeReach);
    EXPECT_GT(swingsRight, 0);
    EXPECT_GT(swingsLeft, 0);
    // A second press at frame 9 gets the 5 frames left in the loop plus these 12, so its shake
    // must end within 17 frames.
    Frames(12);  // past the shake, however the presses fell
    // Compared exactly, without a tolerance: any leftover offset would pile up over repeated
    // refusals.
    EXPECT_EQ(Level(1).transform().localPosition(), rest);
    EXPECT_EQ(Level(0).transform().localPosition(), openRest);
    EXPECT_EQ(Sounds("ui_cannot"), c.secondPressAt > 0 ? 2 : 1);
    EXPECT_FALSE(Map().POPUP_DIFFICUFT->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Progression, LockedShake,
                         ::testing::Values(ShakeCase{1.f, 0}, ShakeCase{0.f, 0}, ShakeCase{1.f, 5}, ShakeCase{0.f, 9}));

TEST_F(LevelMap, AShakeCutShortByLeavingTheMapPutsTheButtonBack) {
    MapWithoutCheckIn();
    ButtonLevel& locked = Level(1);
    const eng::Vector3 rest = locked.transform().localPosition();
    Press(1);
    Frames(3);
    // Proves the shake is under way; otherwise the last check would pass without anything having
    // been restored.
    ASSERT_NE(locked.transform().localPosition(), rest);
    // No frame runs between this and the check, so the button has to be put back during the
    // deactivation itself, not by a later update.
    Map().GROUP_LEVEL_BUTTONS->SetActive(false);
    EXPECT_EQ(locked.transform().localPosition(), rest);
}

// Stars on the level being opened and what they unlock. One star opens normal, two open nightmare
// as well, and a zero entry counts the same as no entry.
struct LockCase {
    int stars;  // -1: no star entry
    DIFFICUFT preselected;
    bool normalOpen, nightmareOpen;
    const char* starsPicture;
};

class DifficultyLocks : public LevelMap, public ::testing::WithParamInterface<LockCase> {};

TEST_P(DifficultyLocks, TheLevelsStarsOpenDifficultiesAndPreselectTheHighest) {
    const LockCase c = GetParam();
    MapWithoutCheckIn([&](ThePlayerData& r) {
        // The first two levels are finished so that the third can be pressed even in the case that
        // adds no entry for it.
        r.LIST_STAR = {3, 3};
        if (c.stars >= 0) r.LIST_STAR.push_back(c.stars);
    });
    Press(2);
    ASSERT_TRUE(Map().POPUP_DIFFICUFT->activeSelf());
    EXPECT_EQ(Record().iCurrentLevel, 2);
    EXPECT_EQ(Difficulty().txtLevel->text, "LEVEL 3");
    EXPECT_EQ(Difficulty().imaStarOfLevel->sprite, Sprite(c.starsPicture));
    EXPECT_EQ(Record().CURRENT_DIFFICUFT, c.preselected);
    eng::ui::Button* chosen = c.preselected == DIFFICUFT::easy     ? Difficulty().buEasy
                              : c.preselected == DIFFICUFT::normal ? Difficulty().buNormal
                                                                   : Difficulty().buNightmare;
    EXPECT_EQ(MarkerAt(), chosen->transform().position());
    EXPECT_EQ(Difficulty().buNormal->targetGraphic->sprite,
              Sprite(c.normalOpen ? "progression/diff_normal" : "progression/diff_normal_lock"));
    EXPECT_EQ(Difficulty().buNightmare->targetGraphic->sprite,
              Sprite(c.nightmareOpen ? "progression/diff_nightmare" : "progression/diff_nightmare_lock"));

    // A locked difficulty says why and keeps the choice; an open one takes it.
    Tap(Difficulty().buEasy);
    // Starting from easy gives each later tap a known choice to change or leave, whatever was
    // preselected.
    EXPECT_EQ(Record().CURRENT_DIFFICUFT, DIFFICUFT::easy);
    for (auto [bu, open, d] : {std::tuple{Difficulty().buNormal, c.normalOpen, DIFFICUFT::normal},
                               std::tuple{Difficulty().buNightmare, c.nightmareOpen, DIFFICUFT::nightmare}}) {
        // Refusals add up over the loop, so each pass compares with the count just before its own
        // tap.
        const int refusals = Sounds("ui_cannot");
        Tap(bu);
        if (open) {
            EXPECT_EQ(Record().CURRENT_DIFFICUFT, d);
            EXPECT_EQ(MarkerAt(), bu->transform().position());
            EXPECT_EQ(Sounds("ui_cannot"), refusals);
        } else {
            EXPECT_NE(Record().CURRENT_DIFFICUFT, d);
            EXPECT_EQ(Sounds("ui_cannot"), refusals + 1);
            ASSERT_TRUE(ui().isShowing(POP_UP::note));
            EXPECT_EQ(NoteText(), "You don't have enough stars to unlock it!");
            // Closed so that the next locked difficulty has to bring up its own note rather than
            // be credited with this one.
            ui().HidePopup(POP_UP::note);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Progression, DifficultyLocks,
                         ::testing::Values(LockCase{-1, DIFFICUFT::easy, false, false, "ui/stars_0"},
                                           LockCase{0, DIFFICUFT::easy, false, false, "ui/stars_0"},
                                           LockCase{1, DIFFICUFT::normal, true, false, "ui/stars_1"},
                                           LockCase{2, DIFFICUFT::nightmare, true, true, "ui/stars_2"},
                                           LockCase{3, DIFFICUFT::nightmare, true, true, "ui/stars_3"}));

TEST_F(LevelMap, StartLeadsToTheArmoryWithTheChoiceInTheRecordOnly) {
    MapWithoutCheckIn([](ThePlayerData& r) { r.LIST_STAR = {2, 1}; });
    // Read before the press, to compare with the file once the record has changed in memory.
    const auto before = Saved();
    Press(1);
    Tap(Difficulty().buNormal);
    Tap(Difficulty().buStart);
    EXPECT_EQ(Sounds("sfx_gun_shotgun"), 1);
    // CURRENT_SCENE changes with the tap, while the world's scene name follows only after the
    // transition; the wait further down is for that.
    EXPECT_EQ(ui().CURRENT_SCENE, SCENE::Weapon);
    EXPECT_EQ(Record().iCurrentLevel, 1);
    EXPECT_EQ(Record().CURRENT_DIFFICUFT, DIFFICUFT::normal);
    EXPECT_EQ(Saved()->iCurrentLevel, before->iCurrentLevel);
    Seconds(1.f);
    EXPECT_EQ(world_->sceneName(), "Weapon");
}

TEST_F(LevelMap, ClosingTheDifficultyPopupKeepsTheMap) {
    MapWithoutCheckIn();
    Press(0);
    ASSERT_TRUE(Map().POPUP_DIFFICUFT->activeSelf());
    Tap(Difficulty().buClose);
    EXPECT_FALSE(Map().POPUP_DIFFICUFT->activeSelf());
    EXPECT_EQ(Sounds("ui_click_back"), 1);
    EXPECT_EQ(world_->sceneName(), "LevelSelection");
}

TEST_F(LevelMap, InDebugModeEveryLevelAndDifficultyOpens) {
    // Overridden before the boot, so everything loaded afterwards already sees the debug build
    // mode.
    eng::Config::Override("build.mode", "Debug");
    MapWithoutCheckIn([](ThePlayerData&) { TheDataManager::Instance->TOTAL_LEVEL_IN_GAME = 40; });
    // No level has a star here, so slot 7 would normally be locked.
    Press(7);
    ASSERT_TRUE(Map().POPUP_DIFFICUFT->activeSelf());
    EXPECT_EQ(Record().iCurrentLevel, 7);
    Tap(Difficulty().buNightmare);
    EXPECT_EQ(Record().CURRENT_DIFFICUFT, DIFFICUFT::nightmare);
    EXPECT_EQ(Sounds("ui_cannot"), 0);
    // An empty slot opens the popup too; the artwork stays what it was.
    Tap(Difficulty().buClose);
    const eng::Sprite* art = Difficulty().sprBackgroundLevel->sprite;
    Tap(Map().buMapBack);
    Seconds(0.1f);
    Press(12);
    ASSERT_TRUE(Map().POPUP_DIFFICUFT->activeSelf());
    // Slot 12 of the third map is zero-based level 42, shown as 43 although the game has only 40
    // levels.
    EXPECT_EQ(Difficulty().txtLevel->text, "LEVEL 43");
    EXPECT_EQ(Difficulty().sprBackgroundLevel->sprite, art);
}

TEST_F(LevelMap, TheOtherButtonsOpenTheirScreens) {
    MapWithoutCheckIn();
    Tap(Map().buVideoReward);
    EXPECT_TRUE(ui().isShowing(POP_UP::video_reward));
    ui().HidePopup(POP_UP::video_reward);
    Tap(Map().buBugReport);
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_NE(opened_[0].find("details?id="), std::string::npos);
    // Tapped last because it leaves the map whose buttons the other checks need.
    Tap(Map().buUpgrade);
    EXPECT_EQ(ui().CURRENT_SCENE, SCENE::Upgrade);
}

}  // namespace
}  // namespace progression_test
