// The star-upgrade screen: the budget of stars reserved and won, refusals
// with their note and sound, Debug mode, the first selection, saving and
// leaving; and what equipped upgrades change in a battle started afterwards.
#include <cmath>
#include <filesystem>

#include "battle/defense_systems.h"
#include "battle/hand_of_weapon.h"
#include "battle/soldier.h"
#include "battle/weapon_systems.h"
#include "battle/zombie.h"
#include "data/support_data.h"
#include "data/the_upgrade_manager.h"
#include "data/upgrade_data.h"
#include "engine/resources/config.h"
#include "engine/resources/settings.h"
#include "progression_env.h"
#include "screens/main_code_upgrade.h"
#include "screens/ui_helpers.h"
#include "testing/battle_bot.h"

namespace progression_test {
namespace {

using barricade::ButtonUpgrade;
using barricade::MainCode_Upgrade;
using K = TheEnumManager::KIND_OF_UPGRADE;

/// Twelve stars won: three levels at two difficulties' worth and three at one.
const std::vector<int> kTwelveStars{3, 3, 2, 2, 1, 1};

// The helpers need the Upgrade scene loaded, because Screen() and what builds on it dereference
// the screen's instance. Equip and Unequip work by real taps, selecting first and pressing after,
// so the board acts on the upgrade named in the call. Neither checks the outcome, which lets the
// same helpers serve the tests that expect a refusal.
class UpgradeScreenTest : public ProgressionTest {
protected:
    /// The screen, opened through the scene manager for a record `prepare` shaped.
    void Open(const std::function<void(ThePlayerData&)>& prepare = {}) {
        // The record is shaped before the scene is opened, so the screen starts from the prepared
        // stars and flags. ForgetSounds comes last: what booting and the scene change played must
        // not count in a test's sound checks.
        BootWith(prepare);
        GoTo(SCENE::Upgrade);
        Settle();
        ForgetSounds();
    }
    MainCode_Upgrade& Screen() { return *MainCode_Upgrade::Instance; }
    MainCode_Upgrade::BoardInfo& Board() { return Screen().m_BoardInfo; }
    // Looked up by object name, so the scene has to name each button "Upgrade_" plus the enum's
    // name for that kind.
    ButtonUpgrade& Button(K kind) {
        eng::GameObject* o = world_->Find("Upgrade_" + std::string(barricade::NameOf(kind)));
        EXPECT_NE(o, nullptr) << barricade::NameOf(kind);
        return *o->GetComponent<ButtonUpgrade>();
    }
    // The catalog entry, which holds cost, texts and icon names. Whether the player has the
    // upgrade equipped is in the record instead, where Equipped() reads it.
    barricade::UpgradeData& Definition(K kind) { return *barricade::TheUpgradeManager::Instance->GetUpgrade(kind); }
    void Select(K kind) { Tap(Button(kind).buThis); }
    void Equip(K kind) {
        Select(kind);
        Tap(Board().buUpgrade);
    }
    void Unequip(K kind) {
        Select(kind);
        Tap(Board().buReset);
    }
    bool Equipped(K kind) { return Record().GetUpgarde(kind)->bEquiped; }
    // The text has the form "reserved/won": "9/12" is nine stars tied up in equipped upgrades out
    // of twelve won.
    std::string StarLabel() { return Screen().txtStar_Yellow->text; }
    // The note must be open on entry. A failed ASSERT in here leaves only this helper; the test
    // that called it carries on.
    void CloseNote() {
        ASSERT_TRUE(ui().isShowing(POP_UP::note));
        Tap(barricade::Note::Instance->buBack);
        ASSERT_FALSE(ui().isShowing(POP_UP::note));
    }
    /// What the screen shows for an upgrade: its button's face.
    const eng::Sprite* Face(K kind) { return Button(kind).buThis->targetGraphic->sprite; }
    // The catalog names two pictures for each upgrade, one in colour for equipped and one grey.
    // The tests compare this result with Face() by pointer, so both have to come from the same
    // loaded sprite.
    const eng::Sprite* Icon(K kind, bool equipped) {
        const barricade::UpgradeData& u = Definition(kind);
        return Sprite((equipped ? u.sprIcon : u.sprIcon_gray).c_str());
    }
    // Replaces the whole star list but only ever switches flags on. The budget is not looked at,
    // so the caller has to pick a set that fits the stars given if the test depends on it.
    static void Give(ThePlayerData& r, const std::vector<int>& stars, std::initializer_list<K> equipped = {}) {
        r.LIST_STAR = stars;
        for (K k : equipped) r.GetUpgarde(k)->bEquiped = true;
    }
};

// Loads the scene itself instead of calling Open, so that the frames after the scene change can be
// counted exactly.
TEST_F(UpgradeScreenTest, ButtonsFollowTheCatalogAndTheFirstSelectionComesAfterATenthOfASecond) {
    BootWith([](ThePlayerData& r) { Give(r, kTwelveStars, {K::grenade_range25}); });
    ui().LoadScene(SCENE::Upgrade);
    // Stops on the first frame that reports the new scene, which makes that frame the zero point
    // for the counts below. 120 frames is the limit, two seconds at 60 frames a second.
    for (int i = 0; i < 120 && world_->sceneName() != "Upgrade"; ++i) Frames(1);
    ASSERT_EQ(world_->sceneName(), "Upgrade");
    Frames(3);  // 0.05 s in: nothing chosen yet
    EXPECT_EQ(Board().DATA, nullptr);
    // Nine frames in all, 0.15 s, which is past the tenth of a second after which the first
    // selection is made.
    Frames(6);
    ASSERT_NE(Board().DATA, nullptr);
    EXPECT_EQ(Board().DATA->DATA().eUpgrade, K::zombie_all_speed10);
    EXPECT_EQ(Board().m_ButtonUpgrade, &Button(K::zombie_all_speed10));
    EXPECT_EQ(Screen().tranOfYellowCirle->position(), Button(K::zombie_all_speed10).transform().position());
    EXPECT_EQ(Board().txtName->text, Definition(K::zombie_all_speed10).strName);
    EXPECT_EQ(Board().txtContent->text, Definition(K::zombie_all_speed10).strContent);
    EXPECT_EQ(Board().txtValueStar->text, std::to_string(Definition(K::zombie_all_speed10).iStar));
    EXPECT_EQ(Board().imaIcon->sprite, Icon(K::zombie_all_speed10, false));
    // Not equipped: equip is offered (white), remove is not (grey).
    EXPECT_EQ(Board().buUpgrade->normalColor, eng::Color::white());
    EXPECT_EQ(Board().buReset->normalColor, barricade::screens::kGray);

    // Walks the whole catalog, so an entry without a button fails here too. Only grenade_range25
    // was equipped in the record, so it alone may wear the coloured icon.
    for (const barricade::UpgradeData* u : barricade::TheUpgradeManager::Instance->LIST_UPGRADE_IN_GAME) {
        const K kind = u->DATA().eUpgrade;
        EXPECT_EQ(Button(kind).txtValue->text, std::to_string(u->iStar)) << barricade::NameOf(kind);
        EXPECT_EQ(Face(kind), Icon(kind, kind == K::grenade_range25)) << barricade::NameOf(kind);
        // Needed beside the comparison above: if both lookups gave null, they would compare equal
        // and a missing picture would go unnoticed.
        EXPECT_NE(Face(kind), nullptr) << barricade::NameOf(kind);
    }
    // The equipped grenade_range25 accounts for the two reserved stars; the merely selected
    // upgrade reserves nothing.
    EXPECT_EQ(StarLabel(), "2/12");
}

TEST_F(UpgradeScreenTest, StarsAreReservedByWhatIsEquippedAndFreedWhenItIsRemoved) {
    // 12 won, 4 + 5 reserved: 3 are free.
    Open([](ThePlayerData& r) { Give(r, kTwelveStars, {K::freeze_time50, K::bigbom_damage25}); });
    // The sums below rest on these four costs, so a changed catalog stops the test here instead of
    // failing later in a confusing way. With them, 9 + 4 = 13 is over the twelve won, 9 + 3 = 12
    // fits exactly, 12 - 5 = 7, and 7 + 4 = 11.
    ASSERT_EQ(Definition(K::freeze_time50).iStar, 4);
    ASSERT_EQ(Definition(K::bigbom_damage25).iStar, 5);
    ASSERT_EQ(Definition(K::posion_damage50).iStar, 4);
    ASSERT_EQ(Definition(K::freeze_range25).iStar, 3);
    EXPECT_EQ(StarLabel(), "9/12");

    // Four stars do not fit into three: refused with the note.
    Equip(K::posion_damage50);
    EXPECT_FALSE(Equipped(K::posion_damage50));
    EXPECT_EQ(Sounds("ui_cannot"), 1);
    EXPECT_EQ(NoteText(), "You don't have enough stars to upgrade!");
    // NOTE_CONTENT holds the text's key, whereas NoteText() gives the sentence the player reads.
    // The key is matched letter for letter as it is spelled here.
    EXPECT_EQ(barricade::Note::NOTE_CONTENT, "no_enought_star_to_upgrade");
    EXPECT_EQ(StarLabel(), "9/12");
    CloseNote();

    // Three do: equipped, shown in colour, saved at once.
    ForgetSounds();
    // The boundary case: the reserved stars come to exactly the number won, and that must still be
    // accepted.
    Equip(K::freeze_range25);
    EXPECT_TRUE(Equipped(K::freeze_range25));
    EXPECT_EQ(Sounds("ui_cannot"), 0);
    EXPECT_FALSE(ui().isShowing(POP_UP::note));
    EXPECT_EQ(StarLabel(), "12/12");
    EXPECT_EQ(Face(K::freeze_range25), Icon(K::freeze_range25, true));
    EXPECT_EQ(Board().imaIcon->sprite, Icon(K::freeze_range25, true));
    // The two colours have swapped compared with an upgrade that is not equipped: equip is now
    // grey and remove is white.
    EXPECT_EQ(Board().buUpgrade->normalColor, barricade::screens::kGray);
    EXPECT_EQ(Board().buReset->normalColor, eng::Color::white());
    // Checks the saved record, not the one in memory, while the screen is still open, so a save
    // made only on leaving would fail here.
    EXPECT_TRUE(Saved()->GetUpgarde(K::freeze_range25)->bEquiped);

    // Removing the five-star one frees its stars: the refused one now fits.
    Unequip(K::bigbom_damage25);
    EXPECT_FALSE(Equipped(K::bigbom_damage25));
    EXPECT_EQ(StarLabel(), "7/12");
    EXPECT_EQ(Face(K::bigbom_damage25), Icon(K::bigbom_damage25, false));
    EXPECT_FALSE(Saved()->GetUpgarde(K::bigbom_damage25)->bEquiped);
    // The same upgrade that was refused at 9 reserved stars goes through at 7, so the budget has
    // to be worked out afresh on each press.
    Equip(K::posion_damage50);
    EXPECT_TRUE(Equipped(K::posion_damage50));
    EXPECT_EQ(StarLabel(), "11/12");
    EXPECT_FALSE(ui().isShowing(POP_UP::note));
}

TEST_F(UpgradeScreenTest, DebugModeEquipsWhateverTheStars) {
    // Set before Open so that the boot already sees it. The ASSERT on eMode below confirms that it
    // took hold; without that, the refusals checked here would have another cause.
    eng::Config::Override("build.mode", "Debug");
    Open([](ThePlayerData& r) { Give(r, {1}); });
    ASSERT_EQ(TheDataManager::Instance->eMode, TheDataManager::MODE::Debug);
    Equip(K::zombie_damage20);
    Equip(K::thorn_defense25);
    EXPECT_TRUE(Equipped(K::zombie_damage20));
    EXPECT_TRUE(Equipped(K::thorn_defense25));
    EXPECT_EQ(Sounds("ui_cannot"), 0);
    EXPECT_FALSE(ui().isShowing(POP_UP::note));
    // Debug mode lifts the limit but not the bookkeeping: the label still adds up the costs and
    // may pass the stars won. Costs of 2 and 3, for example, would read "5/1".
    const int reserved = Definition(K::zombie_damage20).iStar + Definition(K::thorn_defense25).iStar;
    EXPECT_EQ(StarLabel(), std::to_string(reserved) + "/1");
}

// Presses each button in the state where it has nothing to do. Plenty of stars are free, so a lack
// of them cannot be the reason for the refusal.
TEST_F(UpgradeScreenTest, RemoveOnWhatIsNotEquippedAndEquipOnWhatIsChangeNothing) {
    Open([](ThePlayerData& r) { Give(r, kTwelveStars, {K::home_defense15}); });
    const auto before = Saved();
    const struct {
        const char* what;
        K kind;
        bool pressEquip;
    } cases[] = {
        {"remove on an upgrade not equipped", K::metal_defense15, false},
        {"equip on an upgrade equipped", K::home_defense15, true},
    };
    for (const auto& c : cases) {
        Select(c.kind);
        const bool was = Equipped(c.kind);
        // Placed after the selection, so that only the press under test is counted and not the tap
        // that chose the upgrade.
        ForgetSounds();
        Tap(c.pressEquip ? Board().buUpgrade : Board().buReset);
        EXPECT_EQ(Equipped(c.kind), was) << c.what;
        EXPECT_EQ(Sounds("ui_cannot"), 1) << c.what;
        // Together with the line above this means the refusal sound is the only one played: no
        // click or success sound goes with it.
        EXPECT_EQ(SoundCount(), 1u) << c.what;
        // Unlike a refusal for too few stars, this one is told by sound alone.
        EXPECT_FALSE(ui().isShowing(POP_UP::note)) << c.what;
        EXPECT_EQ(StarLabel(), "2/12") << c.what;
    }
    const auto after = Saved();
    // Compares the flag of each kind in the enum, not just the two pressed, to catch a press that
    // lands on the wrong upgrade.
    for (int i = 0; i < barricade::EnumCount<K>(); ++i)
        EXPECT_EQ(after->GetUpgarde(K(i))->bEquiped, before->GetUpgarde(K(i))->bEquiped) << barricade::NameOf(K(i));
}

TEST_F(UpgradeScreenTest, EquippedFlagsSurviveARestart) {
    Open([](ThePlayerData& r) { Give(r, kTwelveStars); });
    Equip(K::weapon_damage5);
    Equip(K::zombie_airforce_speed20);
    // Nothing is saved by hand before this, so the flags can only come back if equipping stored
    // them itself.
    Restart();
    GoTo(SCENE::Upgrade);
    Settle();
    EXPECT_TRUE(Equipped(K::weapon_damage5));
    EXPECT_TRUE(Equipped(K::zombie_airforce_speed20));
    EXPECT_FALSE(Equipped(K::zombie_all_speed10));
    EXPECT_EQ(Face(K::weapon_damage5), Icon(K::weapon_damage5, true));
    EXPECT_EQ(Face(K::zombie_all_speed10), Icon(K::zombie_all_speed10, false));
    const int reserved = Definition(K::weapon_damage5).iStar + Definition(K::zombie_airforce_speed20).iStar;
    EXPECT_EQ(StarLabel(), std::to_string(reserved) + "/12");
}

TEST_F(UpgradeScreenTest, EscapeGoesBackToTheLevelMapAndLeavingSaves) {
    Open([](ThePlayerData& r) { Give(r, kTwelveStars); });
    Record().iGem = 777;  // changed in memory only: leaving writes it
    // Guards the last check: had the file held 777 already, finding it there after leaving would
    // prove nothing.
    ASSERT_NE(Saved()->iGem, 777);
    world_->input().KeyDown(eng::Key::Escape);
    // One frame runs while the key is held, so the screen gets to see the press before the
    // release.
    Frames(1);
    world_->input().KeyUp(eng::Key::Escape);
    EXPECT_EQ(Sounds("ui_click_next"), 1);
    Seconds(1.f);
    EXPECT_EQ(world_->sceneName(), "LevelSelection");
    EXPECT_EQ(ui().CURRENT_SCENE, SCENE::LevelSelection);
    EXPECT_EQ(Saved()->iGem, 777);
}

// ---- in battle -----------------------------------------------------------------------

/// The values a battle shows, read from its own objects.
struct BattleValues {
    int gunDamage = 0;
    float defence = 0.f;
    // Kept so that the test can first establish that both battles defend with a single unit; a
    // different number of units would make the two totals incomparable.
    int defenceUnits = 0;
    float zombieSpeed = 0.f;
    float zombieAttack = 0.f;
    /// A grenade landing a little beyond its plain reach from the first zombie hurt it.
    bool grenadeBeyondReachHit = false;
};

// Catches the first zombie announced while this object lives and ignores later ones. The event is
// subscribed with this object's address, so the object must stay where it was built until its
// destructor unsubscribes. The zombie is not owned.
struct FirstBorn {
    barricade::Zombie* zombie = nullptr;
    void Handle(barricade::Zombie* z) {
        if (!zombie) zombie = z;
    }
    FirstBorn() { barricade::TheEventManager::OnZombieBorn.Subscribe<&FirstBorn::Handle>(this); }
    ~FirstBorn() { barricade::TheEventManager::OnZombieBorn.Unsubscribe<&FirstBorn::Handle>(this); }
};

class UpgradeBattleTest : public UpgradeScreenTest {
protected:
    /// A player with stars to spare equips `kinds` on the screen, then starts
    /// level 1 at easy; read once the first zombie is out. Each run has a data
    /// directory of its own and the same random draws.
    BattleValues Battle(std::initializer_list<K> kinds) {
        // The counter gives run_0, run_1 and so on, so a second battle in the same test does not
        // start from the record and flags the first one saved.
        const std::string dir = dir_ + "/run_" + std::to_string(runs_++);
        std::filesystem::create_directories(dir);
        // The directory has to change before the settings are reloaded and the game is booted,
        // since both should work from the new place.
        eng::PlatformInfo::SetDataDir(dir);
        eng::Settings::Reload();
        Open([](ThePlayerData& r) {
            // Fifteen levels at three stars each make 45, to leave room for all the upgrades a
            // test asks for.
            Give(r, std::vector<int>(15, 3));
            r.iCurrentLevel = 0;
            r.CURRENT_DIFFICUFT = DIFFICUFT::easy;
        });
        for (K k : kinds) {
            Equip(k);
            EXPECT_TRUE(Equipped(k)) << barricade::NameOf(k);
        }
        // Seeded after the screen work and right before the battle. The runs equip different
        // numbers of upgrades, and any draws made during those taps would otherwise shift the
        // battle's sequence and bring a different first zombie.
        eng::Random::InitState(99);
        GoTo(SCENE::Gameplay);
        Settle();

        BattleValues v;
        auto* weapons = barricade::HandOfWeapon::Weapons();
        EXPECT_TRUE(weapons && weapons->CURRENT_WEAPON);
        if (weapons && weapons->CURRENT_WEAPON) v.gunDamage = weapons->CURRENT_WEAPON->iDamageOfGun;
        const auto& line = barricade::Soldier::Instance->DEFENSE_MANAGER;
        v.defence = line->fTotalDefense;
        v.defenceUnits = line->iTotalDefenseUnit;

        FirstBorn born;
        barricade::content::AimAtNearestBot bot;
        // Waits at most 3600 frames, a minute at 60 frames a second. The bot is fed before each
        // frame so that the battle is being played while the zombie is awaited.
        for (int i = 0; i < 60 * 60 && !born.zombie; ++i) {
            bot.Feed(*world_);
            Frames(1);
        }
        EXPECT_NE(born.zombie, nullptr) << "no zombie came";
        if (!born.zombie) return v;
        barricade::Zombie& z = *born.zombie;
        v.zombieSpeed = z.fSpeedMove;
        v.zombieAttack = z.HEALTH->GetDamage();

        // Hat and shield points are counted along with the body's, so a blast that only wears down
        // a piece of armour still registers as a hit.
        const auto hp = [&] { return z.HEALTH->iHP + z.HEALTH->iItemHat_Hp + z.HEALTH->iItemShield_Hp; };
        const float reach = barricade::TheWeaponManager::Instance->GetSupport(SUPPORT::grenade)->fRange;
        const float before = hp();
        const eng::Vector3 at = z.vCURRENT_POS();
        // The grenade lands beside the zombie at the same height, so the distance is 1.1 times the
        // plain reach. The plain radius falls short of that; one enlarged by 25 %, 1.25 times,
        // covers it. No frame runs before the result is read, so the zombie cannot walk into or
        // out of range.
        barricade::TheEventManager::PostEvent_OnSupportCompleted(SUPPORT::grenade, {at.x - reach * 1.1f, at.y});
        // Death is tested first, so a zombie killed outright counts as hit whatever its points
        // read afterwards.
        v.grenadeBeyondReachHit = !z.ALIVE || hp() < before;
        return v;
    }
    int runs_ = 0;
};

TEST_F(UpgradeBattleTest, EquippedUpgradesChangeGunDamageDefenceSupportReachAndZombies) {
    const BattleValues plain = Battle({});
    // One upgrade for each value measured, so each comparison below has a single cause.
    const BattleValues up =
        Battle({K::weapon_damage_10, K::home_defense25, K::grenade_range25, K::zombie_all_speed10, K::zombie_damage20});

    // The default gun and the sandbag wall alone: the values the catalog's
    // factors give from the plain battle's.
    ASSERT_GT(plain.gunDamage, 0);
    // The product is cut down to a whole number, not rounded: a gun of 25 would give 27.5 and so
    // 27.
    EXPECT_EQ(up.gunDamage, static_cast<int>(static_cast<float>(plain.gunDamage) * 1.1f));
    // Not implied by the line above: a damage of 9 would become 9.9, be cut back to 9, and the
    // upgrade would have no effect.
    EXPECT_GT(up.gunDamage, plain.gunDamage);
    ASSERT_EQ(plain.defenceUnits, 1);
    ASSERT_EQ(up.defenceUnits, 1);
    // The total is truncated as well: 50 would give 62.5 and so 62.
    EXPECT_FLOAT_EQ(up.defence, std::trunc(plain.defence * 1.25f));
    EXPECT_FALSE(plain.grenadeBeyondReachHit);
    EXPECT_TRUE(up.grenadeBeyondReachHit);
    // The same zombie (same draws): 10 % slower, 20 % weaker.
    ASSERT_GT(plain.zombieSpeed, 0.f);
    // The tolerance scales with the value itself, a hundred-thousandth of it, which leaves room
    // for float rounding and nothing more.
    EXPECT_NEAR(up.zombieSpeed, plain.zombieSpeed * 0.9f, plain.zombieSpeed * 1e-5f);
    ASSERT_GT(plain.zombieAttack, 0.f);
    EXPECT_NEAR(up.zombieAttack, plain.zombieAttack * 0.8f, plain.zombieAttack * 1e-5f);
}

}  // namespace
}  // namespace progression_test
