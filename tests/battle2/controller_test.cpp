// The battle controller: status requests and the end popups, popups stopping
// the battle, the screen's buttons and the desktop keys, the defence bar.
#include <string>

#include "battle/button_choose_weapon.h"
#include "battle/defense_systems.h"
#include "battle/soldier.h"
#include "battle/the_object_pooling_manager.h"
#include "battle/zombie_bullet.h"
#include "battle2_env.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/resources/settings.h"

namespace battle2_test {
namespace {

// A fatal check in a helper leaves only the helper. With a missing button the click is skipped,
// the failure is recorded and the calling test goes on.
void Press(eng::ui::Button* b) {
    ASSERT_NE(b, nullptr);
    b->Click();
}

// The line a new player's battle starts with: the shipped default defence.
float FullLine() { return barricade::Soldier::Instance->DEFENSE_MANAGER->fTotalDefense; }

TEST_F(GameplayTest, OneGameOverWhenTheLineFalls) {
    Start(0);
    // Read before any damage, so the amounts below are shares of the shipped total and the test
    // survives a change of that default.
    const float full = FullLine();
    ASSERT_GT(full, 10.f);
    const std::string total = std::to_string(static_cast<int>(full));
    EXPECT_EQ(Game().txtHp->text, total + "/" + total);
    EXPECT_FLOAT_EQ(Game().imaHpBar->fillAmount, 1.f);
    // Taking 34% leaves 66%. With a total of 100 the text would read 66/100 and the bar would
    // stand at 0.66.
    TheEventManager::ZombieEvent_OnZombieAttack(full * 0.34f);
    // The cast cuts off the fraction instead of rounding, the same way the displayed number is
    // expected to be formed.
    EXPECT_EQ(Game().txtHp->text, std::to_string(static_cast<int>(full * 0.66f)) + "/" + total);
    EXPECT_NEAR(Game().imaHpBar->fillAmount, 0.66f, 1e-5f);

    // Five times the full line falls it in one blow, and the second attack then arrives with the
    // status already at gameover.
    TheEventManager::ZombieEvent_OnZombieAttack(full * 5.f);
    TheEventManager::ZombieEvent_OnZombieAttack(full * 5.f);
    EXPECT_EQ(Game().eGameStatus, GAME_STATUS::gameover);
    EXPECT_EQ(rec_.iGameover, 1) << "later attacks repeat a request already in force";
    // Until the popup opens the battle runs on, but the gun is silent.
    Tap({3.f, -2.f});
    // Together with the 0.15 seconds below, this brackets the delay: the popup must still be
    // closed after 0.9 seconds and open by about 1.05.
    Seconds(0.9f);
    EXPECT_EQ(rec_.iShots, 0);
    EXPECT_EQ(rec_.Shown(POP_UP::gameover), 0);
    EXPECT_EQ(world_->timeScale(), 1.f);
    Seconds(0.15f);
    EXPECT_EQ(rec_.Shown(POP_UP::gameover), 1);
    EXPECT_TRUE(TheUiManager::Instance->isShowing(POP_UP::gameover));
    // Opening the popup replaces gameover with pause, so the status alone no longer tells that the
    // battle was lost.
    EXPECT_EQ(Game().eGameStatus, GAME_STATUS::pause);
    EXPECT_EQ(world_->timeScale(), 0.f);
    // An attack arriving under the open popup must not request a second one.
    TheEventManager::ZombieEvent_OnZombieAttack(500.f);
    Seconds(2.f);
    EXPECT_EQ(rec_.Shown(POP_UP::gameover), 1);
}

TEST_F(GameplayTest, AWonBattleStaysWonWhateverLandsAfter) {
    Start(0);
    const float full = FullLine();
    TheEventManager::ZombieEvent_OnZombieAttack(full * 0.1f);
    ASSERT_NEAR(Game().imaHpBar->fillAmount, 0.9f, 1e-5f);
    // Kept from after the 10% hit, so the later comparison shows that nothing was taken off once
    // the battle was won.
    const std::string hit = Game().txtHp->text;
    // A flyer's spit on its way to the line when the last zombie dies.
    eng::GameObject* spit = barricade::TheObjectPoolingManager::Take(TheEnumManager::POOLING_OBJECT::bullet_of_zombie);
    ASSERT_NE(spit, nullptr);
    spit->transform().SetPosition({2.f, 0.f, 0.f});
    // The damage is a million, so if the hit counted at all the line would fall and the text could
    // not stay the same.
    spit->GetComponent<barricade::ZombieBullet>()->SetBullet(TheEnumManager::ZOMBIE::ruoi, 1e6f, {-6.f, 0.f},
                                                             {1.f, 1.f, 1.f}, nullptr);
    spit->SetActive(true);
    Game().SetGameStartus(GAME_STATUS::victory);
    ASSERT_EQ(rec_.iWin, 1);
    // A notice opened and closed before the victory popup does not put the battle back in play.
    TheUiManager::Instance->ShowPopup(POP_UP::note);
    TheUiManager::Instance->HidePopup(POP_UP::note);
    EXPECT_EQ(Game().eGameStatus, GAME_STATUS::victory);
    // Waits for the spit to deactivate, so the checks below cover a hit that really arrived. The
    // limit of 1.4 seconds keeps the landing ahead of the victory popup.
    ASSERT_TRUE(RunUntil([&] { return !spit->activeSelf(); }, 1.4f)) << "the spit lands before the popup";
    // A bite and a plain request come too late as well.
    TheEventManager::ZombieEvent_OnZombieAttack(1e6f);
    // Asks for the status directly, without any damage, so the refusal is tested apart from the
    // defence line.
    Game().SetGameStartus(GAME_STATUS::gameover);
    // Long enough for the victory popup to open, and for a wrongly accepted game over to show
    // itself too.
    Seconds(2.5f);
    EXPECT_EQ(Game().txtHp->text, hit) << "the line takes no damage once the battle is won";
    EXPECT_FLOAT_EQ(barricade::Soldier::Instance->DEFENSE_MANAGER->fCurrentDefense, full * 0.9f);
    EXPECT_EQ(rec_.iWin, 1);
    EXPECT_EQ(rec_.iGameover, 0);
    EXPECT_EQ(rec_.Shown(POP_UP::victory), 1);
    EXPECT_EQ(rec_.Shown(POP_UP::gameover), 0);
    EXPECT_TRUE(TheUiManager::Instance->isShowing(POP_UP::victory));
    EXPECT_FALSE(TheUiManager::Instance->isShowing(POP_UP::gameover));
}

TEST_F(GameplayTest, AnyPopupFreezesTheWavesUntilTheLastOneCloses) {
    Start(0);
    BeginWaves();
    // Waits until three zombies are out, so there is both a walker to watch and a wave with more
    // still to come.
    ASSERT_TRUE(RunUntil([&] { return Level().iCountZombie == 3; }, 5.f));
    Zombie* walker = Alive().front();
    TheUiManager& ui = *TheUiManager::Instance;
    ui.ShowPopup(POP_UP::note);
    ui.ShowPopup(POP_UP::setting);
    EXPECT_EQ(Game().eGameStatus, GAME_STATUS::pause);
    EXPECT_EQ(world_->timeScale(), 0.f);
    // A copy, not a reference; otherwise the later comparison would hold whatever the walker did.
    const eng::Vector3 at = walker->transform().position();
    Seconds(5.f);
    EXPECT_EQ(Level().iCountZombie, 3);
    EXPECT_EQ(walker->transform().position(), at);

    // Closing the popup opened first leaves the second one up. Only closing the last one may set
    // the status back to playing.
    ui.HidePopup(POP_UP::note);
    Seconds(2.f);
    EXPECT_EQ(Game().eGameStatus, GAME_STATUS::pause) << "another popup still shows";
    EXPECT_EQ(Level().iCountZombie, 3);
    ui.HidePopup(POP_UP::setting);
    EXPECT_EQ(Game().eGameStatus, GAME_STATUS::playing);
    EXPECT_EQ(world_->timeScale(), 1.f);
    // Just over two seconds bring exactly two more zombies, 3 to 5. The seven seconds spent under
    // popups are not made up for, or the count would be higher.
    Seconds(2.05f);
    EXPECT_EQ(Level().iCountZombie, 5);
    // Zombies walk towards smaller x, so a lower value shows that the same walker is moving again.
    EXPECT_LT(walker->transform().position().x, at.x);
}

TEST_F(GameplayTest, PauseButtonWorksOnlyWhilePlaying) {
    Start(0);
    Press(Game().buPause);
    EXPECT_TRUE(TheUiManager::Instance->isShowing(POP_UP::pause));
    EXPECT_EQ(Game().eGameStatus, GAME_STATUS::pause);
    EXPECT_EQ(world_->timeScale(), 0.f);
    EXPECT_EQ(CountSound(SOUND::ui_click_next), 2) << "the first gun's button, then the pause";
    TheUiManager::Instance->HidePopup(POP_UP::pause);
    EXPECT_EQ(Game().eGameStatus, GAME_STATUS::playing);

    Game().SetGameStartus(GAME_STATUS::victory);
    // After victory the press does nothing at all: no popup, no change of status and no click
    // sound, so the count stays at 2.
    Press(Game().buPause);
    EXPECT_FALSE(TheUiManager::Instance->isShowing(POP_UP::pause));
    EXPECT_EQ(Game().eGameStatus, GAME_STATUS::victory);
    EXPECT_EQ(CountSound(SOUND::ui_click_next), 2);
}

TEST_F(GameplayTest, EscapeAndFocusLossPause) {
    Start(0);
    Key(eng::Key::Escape);
    EXPECT_TRUE(TheUiManager::Instance->isShowing(POP_UP::pause));
    Key(eng::Key::Escape);
    EXPECT_FALSE(TheUiManager::Instance->isShowing(POP_UP::pause)) << "the popup's own close button";
    EXPECT_EQ(Game().eGameStatus, GAME_STATUS::playing);

    // Gaining focus does nothing; only losing it pauses.
    eng::Application::focusListeners().Notify(true);
    EXPECT_FALSE(TheUiManager::Instance->isShowing(POP_UP::pause));
    eng::Application::focusListeners().Notify(false);
    EXPECT_TRUE(TheUiManager::Instance->isShowing(POP_UP::pause));
    EXPECT_EQ(Game().eGameStatus, GAME_STATUS::pause);
    // A second loss of focus finds the battle already paused. The popup count of 2 comes from the
    // first Escape and the first loss of focus.
    eng::Application::focusListeners().Notify(false);
    EXPECT_EQ(rec_.Shown(POP_UP::pause), 2) << "one each time the battle was playing";
}

TEST_F(GameplayTest, SpaceFreezesGameTimeWithoutTouchingTheStatus) {
    Start(0);
    Key(eng::Key::Space);
    EXPECT_EQ(world_->timeScale(), 0.f);
    // Freezing changes only the world's scale. The battle's own fTimeScale keeps the chosen speed,
    // which is what the second press restores.
    EXPECT_FLOAT_EQ(Game().fTimeScale, 1.f);
    EXPECT_EQ(Game().eGameStatus, GAME_STATUS::playing);
    Key(eng::Key::Space);
    EXPECT_EQ(world_->timeScale(), 1.f);

    // Under a popup, time is already stopped: space puts back the saved scale.
    TheUiManager::Instance->ShowPopup(POP_UP::note);
    // With the saved scale also at 0, putting it back leaves time stopped. Space must not set the
    // battle moving under an open popup.
    Game().fTimeScale = 0.f;
    Key(eng::Key::Space);
    EXPECT_EQ(world_->timeScale(), 0.f);
    EXPECT_EQ(Game().eGameStatus, GAME_STATUS::pause);
}

TEST_F(GameplayTest, BattleSpeedCyclesIsRememberedAndEveryResumeReturnsToIt) {
    Start(0);
    eng::ui::Text* label = Game().buSpeed->gameObject().GetComponentInChildren<eng::ui::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "1x");
    EXPECT_EQ(world_->timeScale(), 1.f);
    Press(Game().buSpeed);
    EXPECT_EQ(world_->timeScale(), 1.5f);
    EXPECT_EQ(label->text, "1.5x");
    // Tab takes the same step as the button. The cycle runs 1, 1.5, 2 and back to 1.
    Key(eng::Key::Tab);
    EXPECT_EQ(world_->timeScale(), 2.f);
    EXPECT_EQ(label->text, "2x");
    // The choice is written to the settings as it is made, not at the end of the battle.
    EXPECT_EQ(eng::Settings::GetFloat(MainCode_Gameplay::kSpeedKey), 2.f);

    // A popup stops time; closing it returns to the chosen speed.
    Press(Game().buPause);
    EXPECT_EQ(world_->timeScale(), 0.f);
    TheUiManager::Instance->HidePopup(POP_UP::pause);
    EXPECT_EQ(world_->timeScale(), 2.f);
    // The freeze key likewise, and a speed chosen while frozen waits for the unfreeze.
    Key(eng::Key::Space);
    EXPECT_EQ(world_->timeScale(), 0.f);
    // Steps from 2 round to 1. The label follows at once while the world stays at 0 until the next
    // Space.
    Key(eng::Key::Tab);
    EXPECT_EQ(world_->timeScale(), 0.f);
    EXPECT_EQ(label->text, "1x");
    Key(eng::Key::Space);
    EXPECT_EQ(world_->timeScale(), 1.f);
    // Two steps take the speed from 1 to 2, so the next battle has something other than the
    // default to remember.
    Key(eng::Key::Tab);
    Key(eng::Key::Tab);

    // The next battle starts at the speed left in the last one.
    Start(0);
    EXPECT_EQ(world_->timeScale(), 2.f);
    EXPECT_EQ(Game().buSpeed->gameObject().GetComponentInChildren<eng::ui::Text>()->text, "2x");
    eng::Settings::SetFloat(MainCode_Gameplay::kSpeedKey, 3.f);  // not a speed of the cycle
    // A stored speed outside the cycle falls back to 1 instead of being used as it is.
    Start(0);
    EXPECT_EQ(world_->timeScale(), 1.f);
}

TEST_F(GameplayTest, ReloadButtonWorksInAnyStatusWithoutASound) {
    Start(0);
    Tap({6.f, -3.5f});  // one round out, so there is something to reload
    ASSERT_EQ(rec_.iShots, 1);
    // The popup sets the status to pause, which shows that the reload button does not ask for a
    // battle in play.
    TheUiManager::Instance->ShowPopup(POP_UP::note);
    const size_t sounds = Sounds().size();
    Press(Game().buResetGun);
    EXPECT_TRUE(Hand().bLOADING_MAGAZINE());
    // The reload begins without a sound of its own. The reload sounds counted below come after the
    // popup closes and time runs again.
    EXPECT_EQ(Sounds().size(), sounds);
    TheUiManager::Instance->HidePopup(POP_UP::note);
    Seconds(1.f);
    EXPECT_GE(CountSound(SOUND::sfx_reload), 3);
    EXPECT_EQ(CountSound(SOUND::ui_cannot), 0);
    // Brings the wait to 2.05 seconds of running time. The reload was still going after the first
    // second and has to be over now.
    Seconds(1.05f);
    EXPECT_FALSE(Hand().bLOADING_MAGAZINE());
    EXPECT_EQ(CountSound(SOUND::ui_cannot), 1) << "a finished reload says so";
    const int reloads = CountSound(SOUND::sfx_reload);
    Seconds(1.f);
    // No reload sound may follow the end of the reload, so the count has to stand still for a full
    // second.
    EXPECT_EQ(CountSound(SOUND::sfx_reload), reloads);

    Seconds(0.5f);
    Tap({6.f, -3.5f});
    ASSERT_EQ(rec_.iShots, 2);
    Key(eng::Key::R);
    EXPECT_TRUE(Hand().bLOADING_MAGAZINE());
}

TEST_F(GameplayTest, PanelSwitchShowsThePage) {
    Start(0);
    eng::ui::Text* page = Game().buCallSupport->gameObject().GetComponentInChildren<eng::ui::Text>();
    EXPECT_EQ(page->text, "1/2");
    // The two panels share one place: each press hides one, shows the other and updates the page
    // text.
    Press(Game().buCallSupport);
    EXPECT_EQ(page->text, "2/2");
    EXPECT_TRUE(Game().PANEL_SUPPORT->activeSelf());
    EXPECT_FALSE(Game().PANEL_WEAPON->activeSelf());
    Press(Game().buCallSupport);
    EXPECT_EQ(page->text, "1/2");
    EXPECT_FALSE(Game().PANEL_SUPPORT->activeSelf());
    EXPECT_TRUE(Game().PANEL_WEAPON->activeSelf());
}

TEST_F(GameplayTest, GunButtonsKeysAndThePicture) {
    // Only the second gun is added here. The colt_python comes with the new player's record, which
    // is why two buttons show below.
    PrepareRecord([](barricade::ThePlayerData& r) { Equip(r, WEAPON::ak47, 120); });
    Start(0);
    // One button per equipped gun; the rest hide.
    int shown = 0;
    // activeSelf is a bool and adds 0 or 1, so this counts the visible buttons.
    for (barricade::ButtonChooseWeapon* b : Game().LIST_CHOOSE_WEAPON) shown += b->gameObject().activeSelf();
    EXPECT_EQ(shown, 2);
    auto& buttons = Game().LIST_CHOOSE_WEAPON;
    EXPECT_EQ(buttons[0]->GUN_DATA->DATA().eWeapon, WEAPON::colt_python);
    EXPECT_EQ(buttons[0]->txtAmmo->text, "") << "the default gun shows no count";
    EXPECT_EQ(buttons[1]->txtAmmo->text, "120");
    EXPECT_EQ(Weapons().CURRENT_GUN_DATA->DATA().eWeapon, WEAPON::colt_python);
    // Scale marks the choice: the gun in hand has its button at 1, the other at 0.9.
    EXPECT_FLOAT_EQ(buttons[0]->transform().localScale().x, 1.f);
    EXPECT_FLOAT_EQ(buttons[1]->transform().localScale().x, 0.9f);

    Key(eng::Key::Num2);
    EXPECT_EQ(Weapons().CURRENT_GUN_DATA->DATA().eWeapon, WEAPON::ak47);
    EXPECT_FLOAT_EQ(buttons[1]->transform().localScale().x, 1.f);
    EXPECT_FLOAT_EQ(buttons[0]->transform().localScale().x, 0.9f);
    EXPECT_EQ(Game().m_WeaponShell.imaBar->fillAmount, 0.f) << "the new hand has not loaded yet";
    // The bar shows the loaded share of the magazine and needs a couple of frames after a change
    // of gun.
    Frames(2);
    EXPECT_FLOAT_EQ(Game().m_WeaponShell.imaBar->fillAmount, 1.f);
    Tap({3.f, -2.f});
    EXPECT_EQ(buttons[1]->txtAmmo->text, "119");
    // One shot from a full magazine of 30 leaves 29/30, while the total on the button goes from
    // 120 to 119.
    EXPECT_NEAR(Game().m_WeaponShell.imaBar->fillAmount, 29.f / 30.f, 1e-5f);
    // A key with no gun behind it leaves the current gun in hand.
    Key(eng::Key::Num3);  // no third gun
    EXPECT_EQ(Weapons().CURRENT_GUN_DATA->DATA().eWeapon, WEAPON::ak47);
    Key(eng::Key::Num1);
    EXPECT_EQ(Weapons().CURRENT_GUN_DATA->DATA().eWeapon, WEAPON::colt_python);
}

TEST_F(GameplayTest, TestModeMarkerOnlyInTheDebugBuildMode) {
    for (const char* mode : {"Release", "Debug"}) {
        SCOPED_TRACE(mode);
        // Set before Start, so the battle is built with this mode already in force.
        eng::Config::Override("build.mode", mode);
        Start(0);
        EXPECT_EQ(Game().txtTestMode->gameObject().activeSelf(), std::string(mode) == "Debug");
    }
}

}  // namespace
}  // namespace battle2_test
