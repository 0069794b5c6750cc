// The armory's defence and support tabs, driven through the real screen:
// unlock by progress and with gems, upgrade, the equipped-defence slots and
// their events, the battle's defence line, support purchases and their cap.
#include "battle/defense_systems.h"
#include "battle/soldier.h"
#include "data/defense_data.h"
#include "data/support_data.h"
#include "events/the_event_manager.h"
#include "progression_env.h"
#include "screens/board.h"
#include "screens/main_equiped_defense.h"
#include "screens/main_equiped_weapon.h"
#include "screens/main_panel_defense.h"
#include "screens/main_panel_support.h"
#include "screens/track_defense.h"
#include "screens/track_support.h"
#include "support/fake_tutorial.h"

namespace progression_test {
namespace {

using barricade::DefenseData;
using barricade::MainPanelDefense;
using barricade::MainPanelSupport;
using barricade::SubDefense;
using barricade::SupportData;
using barricade::TrackDefense;
using barricade::TrackSupport;
using DEFENSE = TheEnumManager::DEFENSE;
using LEVEL = TheEnumManager::ITEM_LEVEL;
using PANEL = barricade::MainCode_Weapon::PANEL;

// The tint the tests expect on rows that are not chosen and on the upgrade and buy buttons once
// their limit is reached; a chosen row, or a button that can still be used, is white.
const eng::Color kGray{0.5f, 0.5f, 0.5f, 1.f};

/// Counts the two defence equip events.
struct DefenseEvents {
    // Borrowed pointers in order of arrival, so a test can check which defence was posted as well
    // as how often.
    std::vector<DefenseData*> added, removed;
    void OnAdd(DefenseData* d) { added.push_back(d); }
    void OnRemove(DefenseData* d) { removed.push_back(d); }
    // Subscribing registers this object's address, so a listener has to stay where it was built.
    // It hears only what is posted during its lifetime, which is why a test creates it after the
    // armory has been opened.
    DefenseEvents() {
        barricade::TheEventManager::OnAddToEquipedDefenseList.Subscribe<&DefenseEvents::OnAdd>(this);
        barricade::TheEventManager::OnRemoveToEquipedDefenseList.Subscribe<&DefenseEvents::OnRemove>(this);
    }
    // Takes back the same two subscriptions, so no event can reach a listener that has gone out of
    // scope.
    ~DefenseEvents() {
        barricade::TheEventManager::OnAddToEquipedDefenseList.Unsubscribe<&DefenseEvents::OnAdd>(this);
        barricade::TheEventManager::OnRemoveToEquipedDefenseList.Unsubscribe<&DefenseEvents::OnRemove>(this);
    }
};

// The accessors below look their widget or data entry up again on each call instead of keeping
// pointers, so they follow whichever armory is open. A test calls Open or OpenArmory first;
// without a screen there is nothing for them to find.
class ArmoryTabsTest : public ProgressionTest {
protected:
    /// The armory of a player whose record `prepare` shaped, with the guns
    /// that progress would hand out already taken, so only what the test
    /// arranges is announced.
    void OpenArmory(const std::function<void(ThePlayerData&)>& prepare = {}) {
        // `prepare` runs after the gun flags are set, so whatever it writes wins over them. It may
        // use Def and Sup, because the weapon manager already exists while this callback runs.
        BootWith([&](ThePlayerData& r) {
            // Guns that open only by purchase are left alone, as progress never hands them out.
            // The limit of 5 covers a short record; a test with more levels won has to mark the
            // later guns itself.
            for (barricade::GunData* g : barricade::TheWeaponManager::Instance->LIST_WEAPON)
                if (!g->bIsOnlyCoinUnlock && g->iLevelToUnlock <= 5) r.GetWeapon(g->DATA().eWeapon)->bUnlocked = true;
            if (prepare) prepare(r);
        });
        GoTo(SCENE::Weapon);
        Settle();
        // Sound counts start at zero here, so the sounds of booting and entering the screen do not
        // blur what a test counts.
        ForgetSounds();
    }
    // A failed assertion in here leaves only this helper, not the test that called it: the test is
    // marked failed but goes on with the tab unswitched.
    void Open(PANEL panel, const std::function<void(ThePlayerData&)>& prepare = {}) {
        OpenArmory(prepare);
        ASSERT_FALSE(ui().isShowing(POP_UP::reward));
        ShowTab(panel);
    }
    void ShowTab(PANEL panel) {
        // The enum value serves as the index, so the panel list must keep the order of PANEL. An
        // index past the end throws instead of reading a wrong panel.
        Tap(Armory().LIST_PANEL_MANAGER.at(static_cast<size_t>(panel)).buPanel);
        ForgetSounds();
    }

    MainPanelDefense& Defenses() { return *Armory().m_MainPanelDefense; }
    MainPanelSupport& Supports() { return *Armory().m_MainPanelSupport; }
    // Dereferences the lookup without a check, so it is meant only for kinds that are in the
    // catalog.
    DefenseData& Def(DEFENSE kind) { return *barricade::TheWeaponManager::Instance->GetDefense(kind); }
    SupportData& Sup(SUPPORT kind) { return *barricade::TheWeaponManager::Instance->GetSupport(kind); }
    // Finds the row by the kind in its data, not by position, so the tests do not depend on the
    // catalog's order.
    TrackDefense& Row(DEFENSE kind) {
        for (TrackDefense* t : Defenses().LIST_TRACK)
            if (t->DEFENSE_DATA->DATA().eDefense == kind) return *t;
        // A fatal assertion cannot be used in a function that returns a value. The failure is
        // recorded and the first row handed back, so the caller still gets a valid reference as
        // long as the list is not empty.
        ADD_FAILURE() << "no row";
        return *Defenses().LIST_TRACK.front();
    }
    // Support rows carry their kind themselves, so no data entry is needed for the match; a
    // missing row is handled as in the overload above.
    TrackSupport& Row(SUPPORT kind) {
        for (TrackSupport* t : Supports().LIST_TRACK)
            if (t->eSupport == kind) return *t;
        ADD_FAILURE() << "no row";
        return *Supports().LIST_TRACK.front();
    }
    // Slots count from 0, and slot 0 is the one the default wall takes when the armory starts. An
    // index out of range throws.
    SubDefense& Slot(int i) {
        return *Armory().m_mainEquitpedDefense->LIST_BUTTON_DEFENSE_EQUITPED.at(static_cast<size_t>(i));
    }
    static std::string Label(eng::ui::Button* b) {
        return b->gameObject().FindChild("Label")->GetComponent<eng::ui::Text>()->text;
    }
    // Also takes the parents into account, so a button on a tab that is not open counts as hidden
    // even when its own switch is on.
    static bool Shown(eng::ui::Button* b) { return b->gameObject().activeInHierarchy(); }
    std::string GemCounter() { return world_->Find("GemBoard")->GetComponent<barricade::Board>()->txtValue->text; }
    // Gives the points of any level, not just the one the player owns, so a test can work out the
    // next level's bar as well.
    int Points(DEFENSE kind, LEVEL level) { return Def(kind).GetDefense(level); }
};

// ---- the defence tab -----------------------------------------------------------------

TEST_F(ArmoryTabsTest, DefenceRowsFollowTheCatalogAndTheDetailShowsTheChosenOne) {
    Open(PANEL::defense);
    const auto& catalog = barricade::TheWeaponManager::Instance->LIST_DEFENSE;
    // Fatal, because the loop below indexes both lists with the same counter.
    ASSERT_EQ(Defenses().LIST_TRACK.size(), catalog.size());
    for (size_t i = 0; i < catalog.size(); ++i) {
        TrackDefense& t = *Defenses().LIST_TRACK[i];
        EXPECT_EQ(t.DEFENSE_DATA, catalog[i]);
        EXPECT_EQ(t.txtName->text, catalog[i]->strName);
        EXPECT_EQ(t.imaIcon->sprite, Sprite(catalog[i]->sprIcon.c_str()));
        // The lock and the equip button are opposites: an open row has the button and no lock, a
        // closed one the lock and no button.
        const bool open = catalog[i]->bUNLOCKED();
        EXPECT_EQ(t.imaLock->activeSelf(), !open) << i;
        EXPECT_EQ(t.buEquip->gameObject().activeSelf(), open) << i;
    }
    // The sandbag wall comes open and equipped, and is shown first.
    EXPECT_EQ(Row(DEFENSE::home).buEquip->targetGraphic->sprite, Sprite("progression/equip_on"));
    EXPECT_EQ(Defenses().CURRENT_TRACK, &Row(DEFENSE::home));
    EXPECT_EQ(Defenses().txtWeaponName->text, "SANDBAG WALL");
    EXPECT_EQ(Defenses().txtUnlockState->text, "STATE: UNLOCKED");
    // The bar is full at 400 points, so a defence worth 100 would fill a quarter of it. The next
    // level's bar uses the same scale, which makes the two comparable.
    EXPECT_FLOAT_EQ(Defenses().imaBarOfDefense->fillAmount,
                    static_cast<float>(Points(DEFENSE::home, LEVEL::level_1)) / 400.f);
    EXPECT_FLOAT_EQ(Defenses().imaBarOfDefenseNextLevel->fillAmount,
                    static_cast<float>(Points(DEFENSE::home, LEVEL::level_2)) / 400.f);
    EXPECT_EQ(Defenses().imaLevelOfDefense->sprite, Sprite("ui/badge_level_1"));
    // A price is looked up by the level the defence has now: the entry for level_1 is what the
    // step from level 1 to level 2 costs.
    EXPECT_EQ(Defenses().txtPriceToUpgrade->text, std::to_string(Def(DEFENSE::home).GetPriceToUpgrade(LEVEL::level_1)));
    EXPECT_EQ(Label(Defenses().buUpgrade), "UPGRADE");
    EXPECT_TRUE(Shown(Defenses().buUpgrade));
    EXPECT_FALSE(Shown(Defenses().buUnlockNow));

    Tap(Row(DEFENSE::metal).buThis);
    EXPECT_EQ(Sounds("ui_wood_board"), 1);
    EXPECT_EQ(Defenses().CURRENT_TRACK, &Row(DEFENSE::metal));
    EXPECT_EQ(Row(DEFENSE::metal).buThis->normalColor, eng::Color::white());
    EXPECT_EQ(Row(DEFENSE::home).buThis->normalColor, kGray);
    EXPECT_EQ(Defenses().txtWeaponName->text, "STEEL BARRICADE");
    EXPECT_EQ(Defenses().txtUnlockState->text,
              "UNLOCKS ON LEVEL " + std::to_string(Def(DEFENSE::metal).iLevelToUnlock));
    EXPECT_EQ(Defenses().txtPriteToUnlock->text, std::to_string(Def(DEFENSE::metal).iPriteToUnlock));
    // The two buttons exclude each other: a locked defence offers the purchase, an open one the
    // upgrade.
    EXPECT_TRUE(Shown(Defenses().buUnlockNow));
    EXPECT_FALSE(Shown(Defenses().buUpgrade));
}

TEST_F(ArmoryTabsTest, EachTabShowsTheSlotsOfWhatItEquips) {
    Open(PANEL::weapon);
    // These references can be kept through the test because changing tabs only switches the two
    // slot bars on and off.
    eng::GameObject& guns = Armory().m_mainEquitpedWeapon->gameObject();
    eng::GameObject& defenses = Armory().m_mainEquitpedDefense->gameObject();
    EXPECT_TRUE(guns.activeInHierarchy());
    EXPECT_FALSE(defenses.activeInHierarchy());
    ShowTab(PANEL::defense);
    EXPECT_FALSE(guns.activeInHierarchy());
    EXPECT_TRUE(defenses.activeInHierarchy());
    // The support tab shows the gun slots, not an empty bar, so only the defence tab brings up the
    // defence slots.
    ShowTab(PANEL::exploisives);
    EXPECT_TRUE(guns.activeInHierarchy());
    EXPECT_FALSE(defenses.activeInHierarchy());
}

struct ProgressCase {
    // Becomes the length of the star list, which is what progress is measured by here.
    int levelsWon;
    bool metal;       // the steel wall opens
    bool thornOwned;  // the razor wire was bought before
};

// The parameter comes in through WithParamInterface because the base fixture already derives from
// the test class; TestWithParam would bring in a second one.
class UnlockByProgress : public ArmoryTabsTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(UnlockByProgress, ADefenceOpensAtItsLevelAndIsAnnouncedOnce) {
    const ProgressCase c = GetParam();
    // Has to exist before the armory opens, since the announcement comes while the screen is
    // starting.
    screens_test::PopupListener popups;
    OpenArmory([&](ThePlayerData& r) {
        // One entry with one star for each level won: 5 gives a list of five ones, enough for the
        // steel wall, while 4 leaves it shut.
        r.LIST_STAR.assign(static_cast<size_t>(c.levelsWon), 1);
        // The guns of those levels are taken already: only defences announce.
        for (barricade::GunData* g : barricade::TheWeaponManager::Instance->LIST_WEAPON)
            if (!g->bIsOnlyCoinUnlock && g->iLevelToUnlock <= c.levelsWon)
                r.GetWeapon(g->DATA().eWeapon)->bUnlocked = true;
        // The razor wire is bought, so at most one announcement can come.
        if (c.thornOwned) r.GetDefense(DEFENSE::thorn)->bUnlocked = true;
    });
    EXPECT_EQ(Def(DEFENSE::metal).bUNLOCKED(), c.metal);
    EXPECT_EQ(Def(DEFENSE::thorn).bUNLOCKED(), c.thornOwned);
    const auto rewardPopups = std::count(popups.shown.begin(), popups.shown.end(), POP_UP::reward);
    // With 12 levels won the count is still 1, because the razor wire is already owned and has
    // nothing to announce.
    EXPECT_EQ(rewardPopups, c.metal ? 1 : 0);
    if (c.metal) {
        ASSERT_TRUE(ui().isShowing(POP_UP::reward));
        EXPECT_EQ(barricade::VictoryReward::REWARD->eReward, REWARD::unlock_defense_metal);
        EXPECT_TRUE(Saved()->GetDefense(DEFENSE::metal)->bUnlocked);  // saved at once
        // The reward is received before the scene changes, so the popup is not left open over the
        // second visit.
        Tap(PopupController<barricade::VictoryReward>(POP_UP::reward).buReceive);
    }
    // Coming back sets the rows up again; nothing is announced twice.
    GoTo(SCENE::LevelSelection);
    GoTo(SCENE::Weapon);
    Settle();
    // Compared with the earlier count and not with a fixed number, so it holds for both kinds of
    // case: 0 stays 0 and 1 stays 1.
    EXPECT_EQ(std::count(popups.shown.begin(), popups.shown.end(), POP_UP::reward), rewardPopups);
    EXPECT_EQ(Def(DEFENSE::metal).bUNLOCKED(), c.metal);
}

INSTANTIATE_TEST_SUITE_P(Progression, UnlockByProgress,
                         ::testing::Values(ProgressCase{4, false, false},   // one level short
                                           ProgressCase{5, true, false},    // the steel wall's level
                                           ProgressCase{12, true, true}));  // razor wire owned: only the wall

TEST_F(ArmoryTabsTest, UpgradePaysAndRaisesTheDefenceUpToTheTop) {
    int gems = 0;
    Open(PANEL::defense, [&](ThePlayerData& r) {
        // Levels 0 to 5 stand for level_1 to level_6, the six levels that have a step above them.
        // The sum is captured by reference and is ready once Open returns.
        for (int l = 0; l < 6; ++l) gems += Def(DEFENSE::home).GetPriceToUpgrade(static_cast<LEVEL>(l));
        r.iGem = gems;  // exactly enough for all six steps
    });
    for (int level = 0; level < 6; ++level) {
        // The expected balance goes down before the press, by the price of the level about to be
        // left, so each step is checked against its own price and the last one ends at 0.
        gems -= Def(DEFENSE::home).GetPriceToUpgrade(static_cast<LEVEL>(level));
        Tap(Defenses().buUpgrade);
        EXPECT_EQ(Record().iGem, gems);
        EXPECT_EQ(static_cast<int>(Record().GetDefense(DEFENSE::home)->eLevel), level + 1);
        EXPECT_EQ(GemCounter(), std::to_string(gems));
    }
    EXPECT_EQ(Record().iGem, 0);
    EXPECT_EQ(Sounds("ui_upgrade"), 6);
    EXPECT_EQ(Defenses().imaLevelOfDefense->sprite, Sprite("ui/badge_level_7"));
    EXPECT_FLOAT_EQ(Defenses().imaBarOfDefense->fillAmount,
                    static_cast<float>(Points(DEFENSE::home, LEVEL::level_7)) / 400.f);
    // At the top there is no next level, so the label changes, the second bar is empty and the
    // price reads 0.
    EXPECT_EQ(Label(Defenses().buUpgrade), "MAX");
    EXPECT_EQ(Defenses().buUpgrade->normalColor, kGray);
    EXPECT_FLOAT_EQ(Defenses().imaBarOfDefenseNextLevel->fillAmount, 0.f);
    EXPECT_EQ(Defenses().txtPriceToUpgrade->text, "0");
    Tap(Defenses().buUpgrade);
    // The balance is 0 by now, yet the press is answered with the refusal sound and not with the
    // note about gems: the level limit is what stops it.
    EXPECT_EQ(Sounds("ui_cannot"), 1);
    EXPECT_EQ(Record().GetDefense(DEFENSE::home)->eLevel, LEVEL::level_7);

    // A locked defence cannot be upgraded either (its button is hidden; the action refuses too).
    Tap(Row(DEFENSE::metal).buThis);
    Defenses().Upgrade();
    EXPECT_EQ(Sounds("ui_cannot"), 2);
    EXPECT_EQ(Record().GetDefense(DEFENSE::metal)->eLevel, LEVEL::level_1);
}

// Picks the purchase under test; the tab, the price and the button pressed all follow from it.
enum class Short { upgrade_defense, unlock_defense, buy_support };

class TooFewGemsForEquipment : public ArmoryTabsTest, public ::testing::WithParamInterface<Short> {};

TEST_P(TooFewGemsForEquipment, ShowTheNoteAndChangeNothing) {
    const Short c = GetParam();
    int gems = 0;
    const PANEL tab = c == Short::buy_support ? PANEL::exploisives : PANEL::defense;
    Open(tab, [&](ThePlayerData& r) {
        const int price = c == Short::upgrade_defense  ? Def(DEFENSE::home).GetPriceToUpgrade(LEVEL::level_1)
                          : c == Short::unlock_defense ? Def(DEFENSE::metal).iPriteToUnlock
                                                       : Sup(SUPPORT::big_bomb).iPrice;
        // One gem short is the tightest case: a price of 50 would leave the player with 49, so a
        // comparison that is off by one would let the purchase through.
        gems = r.iGem = price - 1;
    });
    // Only the unlock needs a row chosen first; the upgrade and the support purchase act on the
    // rows their tabs open with, the sandbag wall and the big bomb.
    if (c == Short::unlock_defense) Tap(Row(DEFENSE::metal).buThis);
    // Copies, not pointers: a pointer to the live record would be compared with itself below and
    // could never show a change.
    const auto home = *Record().GetDefense(DEFENSE::home);
    const auto metal = *Record().GetDefense(DEFENSE::metal);
    const auto bombs = Record().GetSupport(SUPPORT::big_bomb)->iCurrentValue;
    Tap(c == Short::upgrade_defense  ? Defenses().buUpgrade
        : c == Short::unlock_defense ? Defenses().buUnlockNow
                                     : Supports().buBuy);
    EXPECT_TRUE(ui().isShowing(POP_UP::note));
    EXPECT_EQ(barricade::Note::NOTE_CONTENT, "no_gem");
    EXPECT_EQ(NoteText(), "You don't have enough gems. \n Do you want more?");
    EXPECT_EQ(Sounds("ui_click_next"), 1);
    EXPECT_EQ(Record().iGem, gems);
    EXPECT_EQ(*Record().GetDefense(DEFENSE::home), home);
    EXPECT_EQ(*Record().GetDefense(DEFENSE::metal), metal);
    EXPECT_EQ(Record().GetSupport(SUPPORT::big_bomb)->iCurrentValue, bombs);
    EXPECT_FALSE(ui().isShowing(POP_UP::reward));
    // The test's balance was set only in memory, so 200 in the file shows that the refused
    // purchase did not trigger a save.
    EXPECT_EQ(Saved()->iGem, 200);  // the file still holds the starting gems
}

INSTANTIATE_TEST_SUITE_P(Progression, TooFewGemsForEquipment,
                         ::testing::Values(Short::upgrade_defense, Short::unlock_defense, Short::buy_support));

TEST_F(ArmoryTabsTest, UnlockingWithGemsAnnouncesTheDefenceAndSavesFlagAndGemsTogether) {
    screens_test::PopupListener popups;
    // The 30 gems above the price must be exactly what is left, in the record, on the counter and
    // in the file.
    Open(PANEL::defense, [&](ThePlayerData& r) { r.iGem = Def(DEFENSE::metal).iPriteToUnlock + 30; });
    Tap(Row(DEFENSE::metal).buThis);
    Tap(Defenses().buUnlockNow);
    EXPECT_EQ(Record().iGem, 30);
    EXPECT_TRUE(Def(DEFENSE::metal).bUNLOCKED());
    EXPECT_EQ(Sounds("ui_purchase"), 1);
    EXPECT_EQ(GemCounter(), "30");
    ASSERT_TRUE(ui().isShowing(POP_UP::reward));
    EXPECT_EQ(std::count(popups.shown.begin(), popups.shown.end(), POP_UP::reward), 1);
    EXPECT_EQ(barricade::VictoryReward::REWARD->eReward, REWARD::unlock_defense_metal);
    auto saved = Saved();
    EXPECT_EQ(saved->iGem, 30);
    EXPECT_TRUE(saved->GetDefense(DEFENSE::metal)->bUnlocked);
    // Buying opens the defence but does not equip it; that takes a press of its own.
    EXPECT_FALSE(saved->GetDefense(DEFENSE::metal)->bEquiped);
    // The row and the detail show it open.
    EXPECT_TRUE(Row(DEFENSE::metal).buEquip->gameObject().activeSelf());
    EXPECT_FALSE(Row(DEFENSE::metal).imaLock->activeSelf());
    EXPECT_EQ(Defenses().txtUnlockState->text, "STATE: UNLOCKED");
    EXPECT_TRUE(Shown(Defenses().buUpgrade));
    EXPECT_FALSE(Shown(Defenses().buUnlockNow));
    Tap(PopupController<barricade::VictoryReward>(POP_UP::reward).buReceive);
    EXPECT_EQ(Record().iGem, 30);  // a notice credits nothing
}

TEST_F(ArmoryTabsTest, EquipMarksTheDefenceAndTakingItOutPostsTheRemoval) {
    Open(PANEL::defense, [](ThePlayerData& r) { r.GetDefense(DEFENSE::metal)->bUnlocked = true; });
    // The armory's start put the equipped default wall in the first slot, without a close mark.
    ASSERT_EQ(Slot(0)._data, &Def(DEFENSE::home));
    EXPECT_FLOAT_EQ(Slot(0).Icon()->color.a, 1.f);
    EXPECT_FLOAT_EQ(Slot(0).Close()->color.a, 0.f);
    EXPECT_EQ(Slot(1)._data, nullptr);

    // Created only now, so nothing posted while the armory filled its slots can be counted.
    DefenseEvents events;
    Tap(Row(DEFENSE::metal).buEquip);
    EXPECT_EQ(Sounds("ui_equiped"), 1);
    EXPECT_EQ(Defenses().CURRENT_TRACK, &Row(DEFENSE::metal));
    EXPECT_TRUE(Record().GetDefense(DEFENSE::metal)->bEquiped);
    EXPECT_EQ(Slot(1)._data, &Def(DEFENSE::metal));
    EXPECT_EQ(Slot(1).Icon()->sprite, Sprite("defense/metal"));
    EXPECT_FLOAT_EQ(Slot(1).Icon()->color.a, 1.f);
    EXPECT_FLOAT_EQ(Slot(1).Close()->color.a, 1.f);
    EXPECT_EQ(Row(DEFENSE::metal).buEquip->targetGraphic->sprite, Sprite("progression/equip_on"));
    EXPECT_TRUE(events.added.empty());  // equipping marks the entry itself
    Tap(Row(DEFENSE::metal).buEquip);   // already in: a sound and nothing more
    EXPECT_EQ(Sounds("ui_equiped"), 2);
    EXPECT_EQ(Slot(2)._data, nullptr);

    Tap(Slot(1)._button);
    // The removal is posted once and carries the catalog entry itself, so comparing addresses is
    // enough.
    EXPECT_EQ(events.removed, (std::vector<DefenseData*>{&Def(DEFENSE::metal)}));
    EXPECT_FALSE(Record().GetDefense(DEFENSE::metal)->bEquiped);
    EXPECT_EQ(Slot(1)._data, nullptr);
    EXPECT_FLOAT_EQ(Slot(1).Icon()->color.a, 0.f);
    EXPECT_FLOAT_EQ(Slot(1).Close()->color.a, 0.f);
    EXPECT_EQ(Slot(1)._button->targetGraphic->sprite, Armory().m_mainEquitpedDefense->sprEmpty);
    EXPECT_EQ(Row(DEFENSE::metal).buEquip->targetGraphic->sprite, Sprite("progression/equip_off"));
    // Taking a defence out plays the same sound as a refusal. This count of 1 is the removal, and
    // the two refusals below bring it to 3.
    EXPECT_EQ(Sounds("ui_cannot"), 1);

    // The default wall's slot and an empty slot only refuse.
    Tap(Slot(0)._button);
    Tap(Slot(2)._button);
    EXPECT_EQ(Sounds("ui_cannot"), 3);
    EXPECT_EQ(events.removed.size(), 1u);
    EXPECT_EQ(Slot(0)._data, &Def(DEFENSE::home));
    EXPECT_TRUE(Record().GetDefense(DEFENSE::home)->bEquiped);

    // Whoever posts the equip event, the row follows it.
    barricade::TheEventManager::Defense_OnAddToEquipedDefenseList(&Def(DEFENSE::metal));
    EXPECT_TRUE(Record().GetDefense(DEFENSE::metal)->bEquiped);
    EXPECT_EQ(Row(DEFENSE::metal).buEquip->targetGraphic->sprite, Sprite("progression/equip_on"));
}

TEST_F(ArmoryTabsTest, TheSteelWallBoughtAndEquippedHereStandsInTheNextBattle) {
    Open(PANEL::defense, [&](ThePlayerData& r) { r.iGem = Def(DEFENSE::metal).iPriteToUnlock; });
    Tap(Row(DEFENSE::metal).buThis);
    Tap(Defenses().buUnlockNow);
    Tap(PopupController<barricade::VictoryReward>(POP_UP::reward).buReceive);
    Tap(Row(DEFENSE::metal).buEquip);
    ASSERT_TRUE(Record().GetDefense(DEFENSE::metal)->bEquiped);
    Tap(Armory().buStart);
    // Gives the scene change time to finish; the scene's name is checked before anything of the
    // battle is touched.
    Seconds(1.f);
    ASSERT_EQ(world_->sceneName(), "Gameplay");
    EXPECT_TRUE(Saved()->GetDefense(DEFENSE::metal)->bEquiped);

    barricade::DefenseSystems& line = *barricade::Soldier::Instance->DEFENSE_MANAGER;
    // Exactly the two equipped defences, the sandbag wall and the steel one; a defence that is not
    // equipped must not appear.
    ASSERT_EQ(line.LIST_DEFENSE.size(), 2u);
    const float home = static_cast<float>(Points(DEFENSE::home, LEVEL::level_1));
    const float metal = static_cast<float>(Points(DEFENSE::metal, LEVEL::level_1));
    ASSERT_NE(line.GetDefense(DEFENSE::metal), nullptr);
    EXPECT_FLOAT_EQ(line.GetDefense(DEFENSE::metal)->fDefenseValue, metal);
    EXPECT_NE(line.GetDefense(DEFENSE::metal)->objDefense, nullptr);  // the wall is built in front
    // The line's total is the sum of its parts, each counted at the level the player owns, here
    // level 1 for both.
    EXPECT_FLOAT_EQ(line.fTotalDefense, home + metal);
}

TEST_F(ArmoryTabsTest, ADefenceTakenOutStaysHomeFromTheBattle) {
    Open(PANEL::defense, [](ThePlayerData& r) {
        r.GetDefense(DEFENSE::metal)->bUnlocked = r.GetDefense(DEFENSE::metal)->bEquiped = true;
    });
    ASSERT_EQ(Slot(1)._data, &Def(DEFENSE::metal));  // the armory's start placed it
    Tap(Slot(1)._button);
    Tap(Armory().buStart);
    Seconds(1.f);
    ASSERT_EQ(world_->sceneName(), "Gameplay");
    barricade::DefenseSystems& line = *barricade::Soldier::Instance->DEFENSE_MANAGER;
    EXPECT_EQ(line.GetDefense(DEFENSE::metal), nullptr);
    // With the steel wall out, the total falls back to the sandbag wall's points alone.
    EXPECT_FLOAT_EQ(line.fTotalDefense, static_cast<float>(Points(DEFENSE::home, LEVEL::level_1)));
}

// ---- the support tab -----------------------------------------------------------------

TEST_F(ArmoryTabsTest, SupportRowsCountTheStockAndTheTabOpensOnTheBigBomb) {
    Open(PANEL::exploisives);
    ASSERT_EQ(Supports().LIST_TRACK.size(), 4u);
    for (TrackSupport* t : Supports().LIST_TRACK) {
        const SupportData& s = Sup(t->eSupport);
        EXPECT_EQ(t->SUPPORT_DATA, &s);
        EXPECT_EQ(t->txtName->text, s.name);  // the definition's own name, not its title
        // Stock and cap in one text: 2 owned out of 9 would read "2/9".
        EXPECT_EQ(t->txtCurrentValue->text, std::to_string(s.DATA().iCurrentValue) + "/" + std::to_string(s.iMaxValue));
    }
    const SupportData& bomb = Sup(SUPPORT::big_bomb);
    EXPECT_EQ(Supports().CURRENT_TRACK, &Row(SUPPORT::big_bomb));
    EXPECT_EQ(Row(SUPPORT::big_bomb).buThis->normalColor, eng::Color::white());
    EXPECT_EQ(Row(SUPPORT::grenade).buThis->normalColor, kGray);
    EXPECT_EQ(Supports().txtName->text, bomb.strName);
    // The detail shows the stock followed by what one purchase adds, so 2 owned reads "2+1".
    EXPECT_EQ(Supports().txtValue->text, std::to_string(bomb.DATA().iCurrentValue) + "+1");
    EXPECT_EQ(Supports().txtContent->text, bomb.strContent);
    EXPECT_EQ(Supports().txtPriceToBuy->text, std::to_string(bomb.iPrice));
    EXPECT_EQ(Supports().imaMainIcon->sprite, Sprite("support/big_bomb"));
    EXPECT_EQ(Label(Supports().buBuy), "BUY");
    EXPECT_EQ(Supports().buBuy->normalColor, eng::Color::white());

    Tap(Row(SUPPORT::freeze).buThis);
    EXPECT_EQ(Sounds("ui_wood_board"), 1);
    EXPECT_EQ(Supports().CURRENT_TRACK, &Row(SUPPORT::freeze));
    EXPECT_EQ(Supports().txtName->text, Sup(SUPPORT::freeze).strName);
    EXPECT_EQ(Row(SUPPORT::big_bomb).buThis->normalColor, kGray);
}

TEST_F(ArmoryTabsTest, BuyingStopsAtTheCap) {
    int gems = 0;
    Open(PANEL::exploisives, [&](ThePlayerData& r) {
        const SupportData& bomb = Sup(SUPPORT::big_bomb);
        r.GetSupport(SUPPORT::big_bomb)->iCurrentValue = bomb.iMaxValue - 1;
        // Three prices pay for the last unit and leave two over, so the second press can only be
        // refused because of the cap, not for lack of gems.
        gems = r.iGem = 3 * bomb.iPrice;
    });
    const SupportData& bomb = Sup(SUPPORT::big_bomb);
    const std::string max = std::to_string(bomb.iMaxValue);
    Tap(Supports().buBuy);  // the last unit below the cap
    gems -= bomb.iPrice;
    EXPECT_EQ(Record().iGem, gems);
    EXPECT_EQ(GemCounter(), std::to_string(gems));
    EXPECT_EQ(Record().GetSupport(SUPPORT::big_bomb)->iCurrentValue, bomb.iMaxValue);
    EXPECT_EQ(Sounds("ui_purchase"), 1);
    EXPECT_EQ(Label(Supports().buBuy), "MAX");
    EXPECT_EQ(Supports().buBuy->normalColor, kGray);
    EXPECT_EQ(Supports().txtValue->text, max);  // no "+1" at the cap
    EXPECT_EQ(Row(SUPPORT::big_bomb).txtCurrentValue->text, max + "/" + max);

    Tap(Supports().buBuy);
    EXPECT_EQ(Sounds("ui_cannot"), 1);
    EXPECT_EQ(Sounds("ui_purchase"), 1);
    EXPECT_EQ(Record().iGem, gems);
    EXPECT_EQ(Record().GetSupport(SUPPORT::big_bomb)->iCurrentValue, bomb.iMaxValue);

    // Another support below its cap still sells.
    Tap(Row(SUPPORT::grenade).buThis);
    // Read before the purchase, so the check does not depend on how many grenades a new player
    // starts with. The "+1" expected below also needs the stock to be under its cap after buying.
    const int grenades = Record().GetSupport(SUPPORT::grenade)->iCurrentValue;
    Tap(Supports().buBuy);
    EXPECT_EQ(Record().GetSupport(SUPPORT::grenade)->iCurrentValue, grenades + 1);
    EXPECT_EQ(Supports().txtValue->text, std::to_string(grenades + 1) + "+1");
    EXPECT_EQ(Record().iGem, gems - Sup(SUPPORT::grenade).iPrice);
}

TEST_F(ArmoryTabsTest, PurchasesSurviveARestart) {
    Open(PANEL::exploisives, [&](ThePlayerData& r) {
        // Both prices plus 5: a remainder of exactly 5 shows that each purchase was charged once
        // and in full.
        r.iGem = Sup(SUPPORT::freeze).iPrice + Def(DEFENSE::home).GetPriceToUpgrade(LEVEL::level_1) + 5;
    });
    const int freezes = Record().GetSupport(SUPPORT::freeze)->iCurrentValue;
    Tap(Row(SUPPORT::freeze).buThis);
    Tap(Supports().buBuy);
    ShowTab(PANEL::defense);
    Tap(Defenses().buUpgrade);
    ASSERT_EQ(Record().iGem, 5);
    Tap(Armory().buBack);  // leaving saves
    Seconds(1.f);
    ASSERT_EQ(world_->sceneName(), "LevelSelection");

    Restart();
    EXPECT_EQ(Record().iGem, 5);
    EXPECT_EQ(Record().GetSupport(SUPPORT::freeze)->iCurrentValue, freezes + 1);
    // One item from each tab is checked after the restart, so both the support stock and the
    // defence level must have reached the file.
    EXPECT_EQ(Record().GetDefense(DEFENSE::home)->eLevel, LEVEL::level_2);
}

TEST_F(ArmoryTabsTest, ARefusingTutorialStopsTheGatedPressesButNotTakingOut) {
    Open(PANEL::defense, [&](ThePlayerData& r) {
        // Far more than is spent here, so a press that does nothing cannot be put down to missing
        // gems.
        r.iGem = 10000;
        r.GetDefense(DEFENSE::metal)->bUnlocked = r.GetDefense(DEFENSE::metal)->bEquiped = true;
    });
    // The razor wire is chosen while presses still work, which brings up its unlock button for the
    // gated press below.
    Tap(Row(DEFENSE::thorn).buThis);
    ForgetSounds();
    test_support::FakeTutorial* tutorial = test_support::AddFakeTutorial(*world_);
    tutorial->refuse = true;
    Tap(Defenses().buUnlockNow);
    Tap(Row(DEFENSE::home).buThis);
    // The steel wall is already equipped, so this press would normally change nothing but still
    // play a sound; the silence is what shows the gate.
    Tap(Row(DEFENSE::metal).buEquip);
    Defenses().Upgrade();  // a locked defence would refuse aloud; gated, it is silent
    EXPECT_EQ(SoundCount(), 0u);
    EXPECT_EQ(Defenses().CURRENT_TRACK, &Row(DEFENSE::thorn));
    EXPECT_EQ(Record().iGem, 10000);
    EXPECT_FALSE(Record().GetDefense(DEFENSE::thorn)->bUnlocked);
    Tap(Slot(1)._button);  // taking out is never gated
    EXPECT_FALSE(Record().GetDefense(DEFENSE::metal)->bEquiped);
    EXPECT_EQ(Sounds("ui_cannot"), 1);
    // Lifted while the tab is changed, so the switch itself cannot be held back, and set again
    // before the support presses.
    tutorial->refuse = false;

    ShowTab(PANEL::exploisives);
    const int bombs = Record().GetSupport(SUPPORT::big_bomb)->iCurrentValue;
    tutorial->refuse = true;
    Tap(Row(SUPPORT::grenade).buThis);
    Tap(Supports().buBuy);
    // ShowTab cleared the sounds, so this zero covers just the two support presses above.
    EXPECT_EQ(SoundCount(), 0u);
    EXPECT_EQ(Supports().CURRENT_TRACK, &Row(SUPPORT::big_bomb));
    EXPECT_EQ(Record().iGem, 10000);
    EXPECT_EQ(Record().GetSupport(SUPPORT::big_bomb)->iCurrentValue, bombs);
}

}  // namespace
}  // namespace progression_test
