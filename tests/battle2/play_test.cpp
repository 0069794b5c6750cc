// Whole battles: a scripted player wins the first level with the gear a new
// player has, and what the battle spent is in the save file once it is left.
#include "battle2_env.h"
#include "data/save_file.h"
#include "testing/battle_bot.h"

namespace battle2_test {
namespace {

TEST_F(GameplayTest, AScriptedPlayerWinsTheFirstLevelAtEasyWithTheDefaultGear) {
    Start(0);
    ASSERT_EQ(barricade::TheWeaponManager::Instance->LIST_EQUIPED_WEAPON.size(), 1u);
    EXPECT_EQ(Weapons().CURRENT_GUN_DATA->DATA().eWeapon, WEAPON::colt_python);
    barricade::content::AimAtNearestBot bot;
    const bool over = RunUntil(
        [&] {
            bot.Feed(*world_);
            return Game().eGameStatus == GAME_STATUS::victory || Game().eGameStatus == GAME_STATUS::gameover;
        },
        600.f);
    ASSERT_TRUE(over) << "the battle did not end";
    EXPECT_EQ(Game().eGameStatus, GAME_STATUS::victory);
    EXPECT_EQ(rec_.iWin, 1);
    EXPECT_EQ(rec_.iGameover, 0);
    EXPECT_EQ(Level().iCountZombie, 30);
    EXPECT_EQ(static_cast<int>(rec_.deaths.size()), 30);
    EXPECT_GT(barricade::Soldier::Instance->DEFENSE_MANAGER->fCurrentDefense, 0.f);
    Seconds(1.6f);
    EXPECT_TRUE(TheUiManager::Instance->isShowing(POP_UP::victory));
}

TEST_F(GameplayTest, AmmunitionSpentReachesTheSaveFileWhenTheBattleIsLeft) {
    PrepareRecord([](barricade::ThePlayerData& r) { Equip(r, WEAPON::ak47, 40); });
    Start(0);
    Key(eng::Key::Num2);
    Frames(1);
    for (int i = 0; i < 3; ++i) {
        Tap({6.f, -3.5f});
        Seconds(0.3f);
    }
    ASSERT_EQ(rec_.iShots, 3);
    // Leaving through the pause popup's way out: the scene manager's change.
    Game().buPause->Click();
    TheUiManager::Instance->LoadScene(TheUiManager::SCENE::LevelSelection);
    ASSERT_TRUE(RunUntil([&] { return world_->sceneName() == "LevelSelection"; }, 2.f));
    EXPECT_EQ(MainCode_Gameplay::Instance, nullptr);

    barricade::SaveStore store(barricade::TheDataManager::FileSystem());
    auto saved = store.Read(barricade::TheDataManager::Instance->SavePath());
    ASSERT_NE(saved.record, nullptr);
    ASSERT_NE(saved.record->GetWeapon(WEAPON::ak47), nullptr);
    EXPECT_EQ(saved.record->GetWeapon(WEAPON::ak47)->iCurrentAmmo, 37);
}

}  // namespace
}  // namespace battle2_test
