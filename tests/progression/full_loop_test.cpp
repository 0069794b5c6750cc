// The whole loop with the player's touches: title, level map (and the day's
// check-in), difficulty, armory, a battle won by a scripted player, the
// victory and its gems, back on the map with the next level open, and the
// same state after the game is started again.
#include "battle/battle_controller.h"
#include "progression_env.h"
#include "screens/button_level.h"
#include "screens/main_code_menu.h"
#include "screens/victory.h"
#include "testing/battle_bot.h"

namespace progression_test {
namespace {

using GAME_STATUS = barricade::BattleController::GAME_STATUS;

class FullLoop : public ProgressionTest {
protected:
    barricade::ButtonLevel& Level(int i) {
        return *Map().GROUP_LEVEL_BUTTONS->child(static_cast<size_t>(i))->GetComponent<barricade::ButtonLevel>();
    }
    barricade::VictoryReward& RewardPopup() { return PopupController<barricade::VictoryReward>(POP_UP::reward); }
    void Receive() {
        ASSERT_TRUE(ui().isShowing(POP_UP::reward));
        Tap(RewardPopup().buReceive);
        ASSERT_FALSE(ui().isShowing(POP_UP::reward));
    }
};

TEST_F(FullLoop, ANewPlayerWinsLevelOneOpensLevelTwoAndKeepsItAllAfterARestart) {
    Boot();
    Seconds(5.1f);
    Tap(world_->Find("MenuCanvas")->GetComponent<barricade::MainCode_Menu>()->buPlay);
    Seconds(1.f);
    ASSERT_EQ(world_->sceneName(), "LevelSelection");
    Settle();

    // The first day's reward.
    ASSERT_TRUE(ui().isShowing(POP_UP::check_in));
    Tap(PopupController<barricade::CheckIn>(POP_UP::check_in).LIST_TRACK[0].buGetReward);
    Receive();
    const int afterCheckIn = 200 + Reward(REWARD::check_in_d1_gem).iValue;
    EXPECT_EQ(Record().iGem, afterCheckIn);

    // Level 1 at easy, through the armory (which announces the free P90) to the battle.
    Tap(Level(0).buButtonLevel);
    Tap(Map().m_DifficuftPopup.buStart);
    Seconds(1.f);
    ASSERT_EQ(world_->sceneName(), "Weapon");
    Settle();
    Receive();
    Tap(Armory().buStart);
    Seconds(1.f);
    ASSERT_EQ(world_->sceneName(), "Gameplay");
    Settle();
    ASSERT_NE(barricade::BattleController::Instance, nullptr);

    barricade::content::AimAtNearestBot bot;
    bool over = false;
    for (int frame = 0; frame < 60 * 600 && !over; ++frame) {
        bot.Feed(*world_);
        Frames(1);
        const GAME_STATUS s = barricade::BattleController::Instance->eGameStatus;
        over = s == GAME_STATUS::victory || s == GAME_STATUS::gameover;
    }
    ASSERT_TRUE(over) << "the battle did not end";
    ASSERT_EQ(barricade::BattleController::Instance->eGameStatus, GAME_STATUS::victory);

    // The victory popup, its one star, then the gems for the line left.
    Seconds(1.6f);
    ASSERT_TRUE(ui().isShowing(POP_UP::victory));
    EXPECT_EQ(Record().LIST_STAR, std::vector<int>{1});
    Seconds(2.8f);
    const int gems = Reward(REWARD::victory_gem_easy).GetVictoryGem();
    EXPECT_GE(gems, 10);
    EXPECT_LE(gems, Reward(REWARD::victory_gem_easy).iValue);
    Receive();
    EXPECT_EQ(Record().iGem, afterCheckIn + gems);
    Tap(PopupController<barricade::Victory>(POP_UP::victory).buContinue);
    Seconds(1.f);
    ASSERT_EQ(world_->sceneName(), "LevelSelection");
    Settle();

    EXPECT_EQ(Map().txtTotalStar->text, "1");
    EXPECT_EQ(Level(0).iStar, 1);
    EXPECT_EQ(Level(0).buButtonLevel->targetGraphic->sprite, Sprite("level/done_1"));
    EXPECT_TRUE(Level(1).Unlock);
    EXPECT_EQ(Level(1).buButtonLevel->targetGraphic->sprite, Sprite("level/open"));
    EXPECT_EQ(Map().tranRay->position(), Level(1).transform().position());
    EXPECT_FALSE(Level(2).Unlock);

    // A new run on the same day reads it all back and offers no second check-in.
    Restart();
    GoTo(SCENE::LevelSelection);
    Seconds(0.6f);
    EXPECT_FALSE(ui().isShowing(POP_UP::check_in));
    EXPECT_EQ(Record().LIST_STAR, std::vector<int>{1});
    EXPECT_EQ(Record().iGem, afterCheckIn + gems);
    EXPECT_EQ(Record().iCurrentDay, 0);
    EXPECT_TRUE(Record().GetWeapon(WEAPON::fn_p90)->bUnlocked);
    EXPECT_TRUE(Level(1).Unlock);
    EXPECT_EQ(Map().txtTotalStar->text, "1");
}

}  // namespace
}  // namespace progression_test
