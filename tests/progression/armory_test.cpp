// The armory's gun tab: rows and detail panel, upgrade, ammunition with the
// partial-fill price, unlock with gems, the equipped slots, tabs and saving.
#include "data/gun_data.h"
#include "progression_env.h"
#include "screens/board.h"
#include "screens/main_equiped_weapon.h"
#include "screens/main_panel_weapon.h"
#include "screens/refusal_shake.h"
#include "screens/track_weapon.h"
#include "screens/ui_helpers.h"
#include "support/fake_tutorial.h"

namespace progression_test {
namespace {

using barricade::MainPanelWeapon;
using barricade::SubWeapon;
using barricade::TrackWeapon;
using LEVEL = TheEnumManager::ITEM_LEVEL;
using barricade::WeData;

// Fixture for the gun tab. Open comes first in each test, because the other helpers reach into the
// screen it brings up. Tap-based helpers act as the player does, while Row, Slot and Equipped read
// the state behind the screen, so a test can hold one against the other.
class ArmoryTest : public ProgressionTest {
protected:
    /// The armory of a player whose record `prepare` shaped; the FN P90 (free
    /// from the start) is taken, so no announcement covers the screen.
    void Open(const std::function<void(ThePlayerData&)>& prepare = {}) {
        // The P90 is unlocked before `prepare` runs, so a test's own changes to the record have
        // the last word. Both happen before GoTo, so the armory is built from the finished record.
        BootWith([&](ThePlayerData& r) {
            if (auto* p90 = r.GetWeapon(WEAPON::fn_p90)) p90->bUnlocked = true;
            if (prepare) prepare(r);
        });
        GoTo(SCENE::Weapon);
        Settle();
        // ASSERT macros need a function returning void, as Open does. A failure here leaves Open
        // early, but the calling test still goes on.
        ASSERT_FALSE(ui().isShowing(POP_UP::reward));
        // Sounds made on the way to the armory are dropped, so the counts in the tests cover only
        // their own presses.
        ForgetSounds();
    }
    MainPanelWeapon& Panel() { return *Armory().m_MainPanelWeapon; }
    // Linear search by weapon id. A missing gun is recorded as a failure, and the first row is
    // returned only because a reference must refer to something, so the list must not be empty.
    TrackWeapon& Row(WEAPON w) {
        for (TrackWeapon* t : Panel().LIST_TRACK)
            if (t->GUN_DATA->DATA().eWeapon == w) return *t;
        ADD_FAILURE() << "no row";
        return *Panel().LIST_TRACK.front();
    }
    // Slots count from 0, and slot 0 holds the default gun. `at` throws on a bad index; a negative
    // one turns into a huge size_t and throws too.
    SubWeapon& Slot(int i) {
        return *Armory().m_mainEquitpedWeapon->LIST_BUTTON_WEAPON_EQUITPED.at(static_cast<size_t>(i));
    }
    // Keeps the order of the manager's list, so comparing the result checks the order of the guns
    // as well as which ones are equipped.
    std::vector<WEAPON> Equipped() {
        std::vector<WEAPON> out;
        for (barricade::GunData* g : barricade::TheWeaponManager::Instance->LIST_EQUIPED_WEAPON)
            out.push_back(g->DATA().eWeapon);
        return out;
    }
    // Reads the caption from the child object named "Label", so it suits only buttons that have
    // such a child with a Text on it.
    static std::string Label(eng::ui::Button* b) {
        return b->gameObject().FindChild("Label")->GetComponent<eng::ui::Text>()->text;
    }
    /// Scrolls the list until the gun's row is in view.
    void Reveal(WEAPON w) {
        const auto& rows = Panel().LIST_TRACK;
        // Row returns a reference to the very object the list points to, so its address finds the
        // index.
        const auto i = std::find(rows.begin(), rows.end(), &Row(w)) - rows.begin();
        // Dividing by size - 1 maps the first row to 0 and the last to 1: with 11 rows, index 5
        // gives 0.5. The list needs at least two rows, or the divisor is zero.
        Panel().m_ScrollRect->SetNormalizedPosition(static_cast<float>(i) / static_cast<float>(rows.size() - 1));
    }
    /// Selects a row, as a press on it does.
    void Select(WEAPON w) {
        Reveal(w);
        Tap(Row(w).buThis);
    }
    // Presses the row's equip button and not the row itself; a test that needs the gun in the
    // detail panel calls Select as well.
    void Equip(WEAPON w) {
        Reveal(w);
        Tap(Row(w).buEquip);
    }
    // Reads the text on the board, not the record, so comparing it with Record().iGem shows
    // whether the display followed a purchase.
    std::string GemCounter() { return world_->Find("GemBoard")->GetComponent<barricade::Board>()->txtValue->text; }
};

// AmmoPrice is static, so this needs no fixture and no open screen. The cases fix three rules:
// room is capped at one pack, a fraction of a gem rounds up, and zero or negative room costs
// nothing. A share that comes out whole stays as it is: 45 * 60 / 90 is exactly 30.
TEST(AmmoPrice, APartialFillPaysItsShareRoundedUp) {
    const struct {
        int price, pack, room, expected;
    } cases[] = {
        {10, 30, 7, 3},     // 2.33 rounds up
        {10, 30, 30, 10},   // a whole pack
        {10, 30, 500, 10},  // more room than a pack: still one pack
        {30, 100, 1, 1},    // a single round still costs a gem
        {45, 90, 60, 30},  {10, 30, 0, 0}, {10, 30, -5, 0},
    };
    // The cases share one assertion, so the inputs are streamed into the message to tell which one
    // failed.
    for (const auto& c : cases)
        EXPECT_EQ(MainPanelWeapon::AmmoPrice(c.price, c.pack, c.room), c.expected)
            << c.price << "/" << c.pack << " x " << c.room;
}

TEST_F(ArmoryTest, RowsFollowTheCatalogAndTheFirstIsShown) {
    Open();
    const auto& guns = barricade::TheWeaponManager::Instance->LIST_WEAPON;
    ASSERT_EQ(Panel().LIST_TRACK.size(), guns.size());
    for (size_t i = 0; i < guns.size(); ++i) {
        TrackWeapon& t = *Panel().LIST_TRACK[i];
        // Compares pointers: the row must refer to the manager's own GunData, not to an equal
        // copy, or later changes to the gun would not reach it.
        EXPECT_EQ(t.GUN_DATA, guns[i]);
        EXPECT_EQ(t.txtName->text, guns[i]->strNAME);
        const bool open = guns[i]->bUNLOCKED();
        // A locked gun differs in three ways that must agree: gray icon, opaque lock and no equip
        // button. The lock is checked through its alpha, the button through its active flag.
        EXPECT_EQ(t.imaIcon->sprite, Sprite((open ? guns[i]->sprIcon : guns[i]->sprIcon_gray).c_str()));
        EXPECT_FLOAT_EQ(t.imaLock->color.a, open ? 0.f : 1.f);
        EXPECT_EQ(t.buEquip->gameObject().activeSelf(), open);
    }
    // Nothing has been tapped yet, so this is the selection the armory makes by itself on opening.
    EXPECT_EQ(Panel().CURRENT_TRACK, Panel().LIST_TRACK.front());
    EXPECT_EQ(Panel().txtWeaponName->text, "COLT PYTHON");
    EXPECT_EQ(Panel().txtAmmo->text, "");  // the default gun shows no count
    EXPECT_EQ(Row(WEAPON::colt_python).buEquip->targetGraphic->sprite, Sprite("progression/equip_on"));
    EXPECT_EQ(GemCounter(), std::to_string(Record().iGem));
}

TEST_F(ArmoryTest, TheDetailPanelShowsBarsBadgeAndState) {
    Open();
    Select(WEAPON::fn_p90);
    barricade::GunData& p90 = Gun(WEAPON::fn_p90);
    EXPECT_EQ(Panel().CURRENT_TRACK, &Row(WEAPON::fn_p90));
    EXPECT_EQ(Row(WEAPON::fn_p90).buThis->normalColor, eng::Color::white());
    EXPECT_EQ(Row(WEAPON::colt_python).buThis->normalColor, eng::Color::gray());
    EXPECT_EQ(Panel().txtUnlocked->text, "STATE: UNLOCKED");
    EXPECT_EQ(Panel().txtAmmo->text, std::to_string(p90.DATA().iCurrentAmmo));
    // The P90's numbers are a small share of the scales (420 damage, 80 shots a
    // second): its bars show the stubs of its level and the next.
    const float stub1 = barricade::screens::kStatBarStub, stub2 = stub1 + barricade::screens::kStatBarStep;
    // These two guard the premise of the bar checks below. If the gun's data grew past the stubs,
    // the bars would follow the scale and the expected values would no longer apply, so the test
    // stops here.
    ASSERT_LT(static_cast<float>(p90.LIST_DAMAGE[1]) / 420.f, stub2);
    // fTimeloadOrBullet is the time per shot, so its inverse is the rate: 0.05 would give 20 shots
    // a second, a share of 20 / 80 = 0.25.
    ASSERT_LT((1.f / p90.fTimeloadOrBullet) / 80.f, stub1);
    EXPECT_FLOAT_EQ(Panel().imaBarOfDamage->fillAmount, stub1);
    EXPECT_FLOAT_EQ(Panel().imaBarOfDamage_NextLevel->fillAmount, stub2);
    EXPECT_FLOAT_EQ(Panel().imaBarOfFireRate->fillAmount, stub1);
    EXPECT_EQ(Panel().imaLevelOfWeapon->sprite, Sprite("ui/badge_level_1"));
    // Index 0 is the price of the step from the first level to the second.
    EXPECT_EQ(Panel().txtPriceToUpgrade->text, std::to_string(p90.LIST_UPGRADE_PRICE[0]));
    EXPECT_EQ(Panel().txtPriceToBuyAmmo->text, std::to_string(p90.iPriceToBuyAmmo));
    EXPECT_EQ(Label(Panel().buUpgrade), "UPGRADE");
    EXPECT_EQ(Label(Panel().buBuyAmmo), "BUY AMMO");
    // activeInHierarchy also counts the parents, so the price may be hidden by itself or along
    // with a holder above it.
    EXPECT_TRUE(Panel().txtPriceToBuyAmmo->gameObject().activeInHierarchy());
    EXPECT_FALSE(Panel().buUnlockNow->gameObject().activeSelf());
    EXPECT_EQ(Sounds("ui_wood_board"), 1);

    // The default gun's rounds cannot be bought: its button offers no price.
    Select(WEAPON::colt_python);
    EXPECT_EQ(Label(Panel().buBuyAmmo), "MAX");
    EXPECT_FALSE(Panel().txtPriceToBuyAmmo->gameObject().activeInHierarchy());
    // Going back to the P90 shows that the price hidden for the default gun is brought back, not
    // lost for good.
    Select(WEAPON::fn_p90);
    EXPECT_TRUE(Panel().txtPriceToBuyAmmo->gameObject().activeInHierarchy());

    Select(WEAPON::shotgun);
    // The panel words a locked gun's state by bIsOnlyCoinUnlock. This assertion and the one for
    // the stun gun make sure the two samples really lie on different sides of that flag.
    ASSERT_FALSE(Gun(WEAPON::shotgun).bIsOnlyCoinUnlock);
    EXPECT_EQ(Panel().txtUnlocked->text, "UNLOCKS ON LEVEL " + std::to_string(Gun(WEAPON::shotgun).iLevelToUnlock));
    EXPECT_TRUE(Panel().buUnlockNow->gameObject().activeSelf());
    EXPECT_FALSE(Panel().buUpgrade->gameObject().activeSelf());
    EXPECT_FALSE(Panel().buBuyAmmo->gameObject().activeSelf());
    EXPECT_EQ(Panel().imaWeaponIcon->sprite, Sprite("gun/shotgun_gray"));
    ASSERT_TRUE(Gun(WEAPON::stun_gun).bIsOnlyCoinUnlock);
    Select(WEAPON::stun_gun);
    EXPECT_EQ(Panel().txtUnlocked->text, "UNLOCKS ONLY WITH GEMS");
}

TEST_F(ArmoryTest, UpgradePaysAndRaisesTheLevelUpToTheTop) {
    int gems = 0;
    Open([&](ThePlayerData& r) {
        for (int price : Gun(WEAPON::fn_p90).LIST_UPGRADE_PRICE) gems += price;
        r.iGem = gems;  // exactly enough for all six steps
    });
    Select(WEAPON::fn_p90);
    barricade::GunData& p90 = Gun(WEAPON::fn_p90);
    // Levels are stored from 0, so `level` is both the level before the press and the index of its
    // price. The last pass pays LIST_UPGRADE_PRICE[5] and leaves 6, which is level_7.
    for (int level = 0; level < 6; ++level) {
        Tap(Panel().buUpgrade);
        gems -= p90.LIST_UPGRADE_PRICE[static_cast<size_t>(level)];
        EXPECT_EQ(Record().iGem, gems);
        EXPECT_EQ(static_cast<int>(Record().GetWeapon(WEAPON::fn_p90)->eLevel), level + 1);
        EXPECT_EQ(GemCounter(), std::to_string(gems));
    }
    EXPECT_EQ(Sounds("ui_upgrade"), 6);
    EXPECT_EQ(p90.DATA().eLevel, LEVEL::level_7);
    EXPECT_EQ(Panel().imaLevelOfWeapon->sprite, Sprite("ui/badge_level_7"));
    EXPECT_EQ(Label(Panel().buUpgrade), "MAX LEVEL");
    EXPECT_EQ(Panel().buUpgrade->normalColor, eng::Color::gray());
    // At the top there is no next level, so the second bar is empty and the price reads 0.
    EXPECT_FLOAT_EQ(Panel().imaBarOfDamage_NextLevel->fillAmount, 0.f);
    EXPECT_EQ(Panel().txtPriceToUpgrade->text, "0");
    // One more press at the top must be refused and must not take the gems, now exactly 0, below
    // zero.
    Tap(Panel().buUpgrade);
    EXPECT_EQ(Sounds("ui_cannot"), 1);
    EXPECT_EQ(Record().iGem, 0);
}

// The weakest gun's damage is a sliver of the armory's scale; its bar still
// grows visibly at each upgrade, and its next level shows beyond it. A strong
// gun's bar keeps to the scale.
TEST_F(ArmoryTest, AWeakGunsBarMovesAtEveryUpgrade) {
    // Far more gems than needed, so that no upgrade fails for its price and only the bars are
    // under test.
    Open([](ThePlayerData& r) { r.iGem = 100000; });
    Select(WEAPON::colt_python);
    // One step must show on the 236-pixel bar: at least 8 pixels.
    constexpr float kVisible = 8.f / 236.f;
    // `before` carries the last measured fill from pass to pass, so each upgrade is compared with
    // the one just before it and not with the start.
    float before = Panel().imaBarOfDamage->fillAmount;
    // 26 of 236 pixels, a fill of about 0.11, is the least the bar may show at the first level.
    EXPECT_GE(before * 236.f, 22.f + 4.f) << "a stub reaching past the bar's 22-pixel cap, not a nub";
    // Here `level` is the value expected after the tap, so it runs from 1 to 6. The next-level bar
    // is measured before the tap, while it still previews that upgrade.
    for (int level = 1; level < 7; ++level) {
        SCOPED_TRACE(level);
        EXPECT_GE(Panel().imaBarOfDamage_NextLevel->fillAmount - before, kVisible) << "the upgrade's segment";
        Tap(Panel().buUpgrade);
        ASSERT_EQ(static_cast<int>(Record().GetWeapon(WEAPON::colt_python)->eLevel), level);
        const float now = Panel().imaBarOfDamage->fillAmount;
        EXPECT_GE(now - before, kVisible);
        before = now;
    }
    EXPECT_FLOAT_EQ(Panel().imaBarOfDamage_NextLevel->fillAmount, 0.f);

    Select(WEAPON::m134);
    // The plain share of the 420 scale at the first level, with no stub added.
    EXPECT_FLOAT_EQ(Panel().imaBarOfDamage->fillAmount, static_cast<float>(Gun(WEAPON::m134).LIST_DAMAGE[0]) / 420.f);
}

// A refused press answers: the refusal sound, and its button shakes and
// comes back to its place.
TEST_F(ArmoryTest, ARefusedPressSoundsAndShakesItsButton) {
    Open([](ThePlayerData& r) {
        r.iGem = 100000;
        r.GetWeapon(WEAPON::fn_p90)->eLevel = LEVEL::level_7;
    });
    // The button is held as a pointer to member, so the table can name it without a panel object;
    // it is resolved with `Panel().*c.button` once the gun is selected.
    struct Case {
        const char* what;
        WEAPON gun;
        eng::ui::Button* MainPanelWeapon::*button;
    };
    for (const Case& c : {Case{"the default gun's rounds", WEAPON::colt_python, &MainPanelWeapon::buBuyAmmo},
                          Case{"an upgrade past the top level", WEAPON::fn_p90, &MainPanelWeapon::buUpgrade}}) {
        SCOPED_TRACE(c.what);
        Select(c.gun);
        // Selecting a row makes sounds of its own, and the previous case has left a refusal, so
        // the count starts afresh here.
        ForgetSounds();
        eng::ui::Button* bu = Panel().*c.button;
        // Taken before the tap, since the shake moves the button away from this position.
        const eng::Vector3 rest = bu->transform().localPosition();
        const int gems = Record().iGem;
        Tap(bu);
        EXPECT_EQ(Sounds("ui_cannot"), 1);
        EXPECT_EQ(Record().iGem, gems);
        auto* shake = bu->gameObject().GetComponent<barricade::RefusalShake>();
        ASSERT_NE(shake, nullptr);
        float reach = 0.f;
        // Samples the offset before each frame and keeps the largest, as the button may be near
        // its rest position in any single frame. The 30 frames must also outlast the shake,
        // because the checks after the loop expect it to be over.
        for (int i = 0; i < 30; ++i) {
            reach = std::max(reach, std::fabs(bu->transform().localPosition().x - rest.x));
            Frames(1);
        }
        EXPECT_GT(reach, 2.f) << "the button swings";
        EXPECT_FALSE(shake->Shaking());
        EXPECT_EQ(bu->transform().localPosition(), rest);
    }
}

TEST_F(ArmoryTest, AmmunitionFillsByPacksThenByTheRoundsThatFit) {
    int pack = 0, price = 0;
    Open([&](ThePlayerData& r) {
        pack = Gun(WEAPON::fn_p90).iAmmoToBuy;
        price = Gun(WEAPON::fn_p90).iPriceToBuyAmmo;
        // Pays for the full pack and the partial one that follow, with gems to spare, so no
        // refusal here comes from a lack of them.
        r.iGem = 4 * price + 10;
    });
    Select(WEAPON::fn_p90);
    Equip(WEAPON::fn_p90);  // in a slot, its label follows too
    barricade::GunData& p90 = Gun(WEAPON::fn_p90);
    // A reference to the gun's live data. The test sets the ammunition through it below, and
    // purchases show up in it.
    WeData& ammo = p90.DATA();
    // The first purchase must be a whole pack, so there has to be room for one.
    ASSERT_GE(p90.iMaxAmmo - ammo.iCurrentAmmo, pack);
    ASSERT_GT(pack, 4);
    int gems = Record().iGem;

    const int start = ammo.iCurrentAmmo;
    Tap(Panel().buBuyAmmo);
    gems -= price;
    EXPECT_EQ(Record().iGem, gems);
    EXPECT_EQ(Record().GetWeapon(WEAPON::fn_p90)->iCurrentAmmo, start + pack);
    EXPECT_EQ(Panel().txtAmmo->text, std::to_string(start + pack));
    EXPECT_EQ(Slot(1).txtAmmo->text, std::to_string(start + pack));
    EXPECT_EQ(GemCounter(), std::to_string(gems));
    EXPECT_EQ(Sounds("ui_purchase"), 1);

    // Less than a pack of room: the share of the pack's price, rounded up (a
    // room whose share is not whole, so the rounding shows).
    int room = pack / 4 + 1;
    while ((price * room) % pack == 0) ++room;
    ammo.iCurrentAmmo = p90.iMaxAmmo - room;
    Tap(Panel().buBuyAmmo);
    // Integer division rounded up by adding pack - 1 first: for price 10, pack 20 and room 7 it is
    // (70 + 19) / 20 = 4.
    gems -= (price * room + pack - 1) / pack;
    EXPECT_EQ(Record().iGem, gems);
    EXPECT_EQ(ammo.iCurrentAmmo, p90.iMaxAmmo);
    EXPECT_EQ(Slot(1).txtAmmo->text, std::to_string(p90.iMaxAmmo));
    EXPECT_EQ(Label(Panel().buBuyAmmo), "MAX");
    EXPECT_EQ(Panel().buBuyAmmo->normalColor, eng::Color::gray());
    EXPECT_FALSE(Panel().txtPriceToBuyAmmo->gameObject().activeInHierarchy()) << "a full gun offers no price";

    Tap(Panel().buBuyAmmo);             // full: refused
    EXPECT_EQ(Sounds("ui_cannot"), 2);  // one from the equip button, one here
    EXPECT_EQ(Record().iGem, gems);

    ammo.iCurrentAmmo = p90.iMaxAmmo + 50;  // above the top: nothing at all
    // Counts sounds of every kind, so an unchanged total means the press was silent, unlike the
    // press on an exactly full gun, which is refused aloud.
    const size_t shots = SoundCount();
    Tap(Panel().buBuyAmmo);
    EXPECT_EQ(SoundCount(), shots);
    EXPECT_EQ(Record().iGem, gems);
    EXPECT_EQ(ammo.iCurrentAmmo, p90.iMaxAmmo + 50);
}

TEST_F(ArmoryTest, TheDefaultGunHasNoAmmunitionToBuyAndNeverLeavesItsSlot) {
    Open();
    ASSERT_EQ(Slot(0)._gundata, &Gun(WEAPON::colt_python));
    // The close mark is hidden on the default gun's slot, while its icon is fully shown.
    EXPECT_FLOAT_EQ(Slot(0).Close()->color.a, 0.f);
    EXPECT_FLOAT_EQ(Slot(0).Icon()->color.a, 1.f);
    EXPECT_EQ(Slot(0).txtAmmo->text, "");
    // On another gun's slot this press would free it; here the slot and the equipped list must
    // stay as they were.
    Tap(Slot(0)._button);
    EXPECT_EQ(Slot(0)._gundata, &Gun(WEAPON::colt_python));
    EXPECT_EQ(Equipped(), (std::vector<WEAPON>{WEAPON::colt_python}));
    const int gems = Record().iGem;
    Tap(Panel().buBuyAmmo);  // the colt row is shown
    EXPECT_EQ(Sounds("ui_cannot"), 1);
    EXPECT_EQ(Record().iGem, gems);
}

// The three purchases that cost gems. The test picks both the price and the button from this
// value.
enum class Action { upgrade, ammo, unlock };

struct ShortCase {
    Action action;
    WEAPON gun;
};

// Runs one test body over several purchases, keeping the fixture's helpers.
class TooFewGems : public ArmoryTest, public ::testing::WithParamInterface<ShortCase> {};

TEST_P(TooFewGems, ShowTheNoteAndChangeNothing) {
    const ShortCase c = GetParam();
    int gems = 0;
    Open([&](ThePlayerData& r) {
        const barricade::GunData& g = Gun(c.gun);
        // The price is picked in the same order as the button below, so that the two belong to the
        // same purchase. For the upgrade it is the price asked at level_1.
        const int price = c.action == Action::upgrade ? g.GetPriceToUpgrade(LEVEL::level_1)
                          : c.action == Action::ammo  ? g.iPriceToBuyAmmo
                                                      : g.iPriceToUnlock;
        // One gem short is the largest sum that must still be refused, so it catches a comparison
        // that is off by one.
        gems = r.iGem = price - 1;
    });
    Select(c.gun);
    // A copy, not a pointer: the comparison after the tap needs the values as they were before it.
    const auto before = *Record().GetWeapon(c.gun);
    eng::ui::Button* bu = c.action == Action::upgrade ? Panel().buUpgrade
                          : c.action == Action::ammo  ? Panel().buBuyAmmo
                                                      : Panel().buUnlockNow;
    Tap(bu);
    EXPECT_TRUE(ui().isShowing(POP_UP::note));
    EXPECT_EQ(barricade::Note::NOTE_CONTENT, "no_gem");
    EXPECT_EQ(NoteText(), "You don't have enough gems. \n Do you want more?");
    EXPECT_EQ(Record().iGem, gems);
    EXPECT_EQ(*Record().GetWeapon(c.gun), before);
    EXPECT_FALSE(ui().isShowing(POP_UP::reward));
}

// Upgrade and ammunition use the P90, which Open unlocks, because their buttons are hidden for a
// locked gun. The unlock cases need guns that are still locked.
INSTANTIATE_TEST_SUITE_P(Progression, TooFewGems,
                         ::testing::Values(ShortCase{Action::upgrade, WEAPON::fn_p90},
                                           ShortCase{Action::ammo, WEAPON::fn_p90},
                                           ShortCase{Action::unlock, WEAPON::shotgun},
                                           ShortCase{Action::unlock, WEAPON::bazoka}));

TEST_F(ArmoryTest, UnlockingWithGemsAnnouncesTheGunAndSavesAtOnce) {
    // The 50 gems left over show that exactly the price was taken, rather than the whole balance.
    Open([&](ThePlayerData& r) { r.iGem = Gun(WEAPON::shotgun).iPriceToUnlock + 50; });
    Select(WEAPON::shotgun);
    Tap(Panel().buUnlockNow);
    EXPECT_EQ(Record().iGem, 50);
    EXPECT_TRUE(Gun(WEAPON::shotgun).bUNLOCKED());
    EXPECT_EQ(Sounds("ui_purchase"), 1);
    ASSERT_TRUE(ui().isShowing(POP_UP::reward));
    EXPECT_EQ(barricade::VictoryReward::REWARD->eReward, REWARD::unlock_gun_shotgun);
    // Read while the announcement is still up, so the save cannot have waited for it to be
    // received or for the player to leave the armory.
    auto saved = Saved();
    EXPECT_EQ(saved->iGem, 50);
    EXPECT_TRUE(saved->GetWeapon(WEAPON::shotgun)->bUnlocked);
    // The row and panel show it open.
    EXPECT_TRUE(Row(WEAPON::shotgun).buEquip->gameObject().activeSelf());
    EXPECT_EQ(Panel().txtUnlocked->text, "STATE: UNLOCKED");
    Tap(PopupController<barricade::VictoryReward>(POP_UP::reward).buReceive);
    EXPECT_EQ(Record().iGem, 50);  // a notice credits nothing
}

TEST_F(ArmoryTest, GunsEnterFreeSlotsAndLeaveThemThroughTheEquipEvents) {
    Open();
    Equip(WEAPON::fn_p90);
    EXPECT_EQ(Sounds("ui_equiped"), 1);
    EXPECT_EQ(Equipped(), (std::vector<WEAPON>{WEAPON::colt_python, WEAPON::fn_p90}));
    EXPECT_TRUE(Record().GetWeapon(WEAPON::fn_p90)->bEquiped);
    EXPECT_EQ(Slot(1)._gundata, &Gun(WEAPON::fn_p90));
    EXPECT_FLOAT_EQ(Slot(1).Close()->color.a, 1.f);
    EXPECT_EQ(Slot(1).Icon()->sprite, Sprite("gun/fn_p90"));
    EXPECT_EQ(Slot(1).txtAmmo->text, std::to_string(Gun(WEAPON::fn_p90).DATA().iCurrentAmmo));
    EXPECT_EQ(Row(WEAPON::fn_p90).buEquip->targetGraphic->sprite, Sprite("progression/equip_on"));
    Equip(WEAPON::fn_p90);  // already in: no second slot
    EXPECT_EQ(Sounds("ui_equiped"), 1);
    // An empty slot holds a null gun; a second entry for the P90 would have appeared here.
    EXPECT_EQ(Slot(2)._gundata, nullptr);

    // A press on a filled slot takes its gun out. The record, the slot, its icon and label, and
    // the row's equip button must all follow.
    Tap(Slot(1)._button);
    EXPECT_EQ(Equipped(), (std::vector<WEAPON>{WEAPON::colt_python}));
    EXPECT_FALSE(Record().GetWeapon(WEAPON::fn_p90)->bEquiped);
    EXPECT_EQ(Slot(1)._gundata, nullptr);
    EXPECT_FLOAT_EQ(Slot(1).Icon()->color.a, 0.f);
    EXPECT_EQ(Slot(1).txtAmmo->text, "");
    EXPECT_EQ(Row(WEAPON::fn_p90).buEquip->targetGraphic->sprite, Sprite("progression/equip_off"));
}

TEST_F(ArmoryTest, AGunFindsNoPlaceWhenEverySlotIsTaken) {
    const std::vector<WEAPON> six{WEAPON::colt_python, WEAPON::fn_p90, WEAPON::shotgun,
                                  WEAPON::ak47,        WEAPON::m16,    WEAPON::shotgun2barrel};
    Open([&](ThePlayerData& r) {
        // The chained assignment sets both flags, as an equipped gun must also be unlocked.
        for (WEAPON w : six) r.GetWeapon(w)->bUnlocked = r.GetWeapon(w)->bEquiped = true;
        r.GetWeapon(WEAPON::m134)->bUnlocked = true;
        barricade::TheWeaponManager::Instance->Init();  // as start-up binds a saved record
    });
    // The armory fills the slots with the equipped guns, in catalog order.
    for (int i = 0; i < 6; ++i) EXPECT_NE(Slot(i)._gundata, nullptr) << i;
    Equip(WEAPON::m134);
    // Both sounds come from the single press above: the equip sound is expected even though no
    // slot takes the gun, and the refusal comes with it.
    EXPECT_EQ(Sounds("ui_cannot"), 1);
    EXPECT_EQ(Sounds("ui_equiped"), 1);
    EXPECT_FALSE(Record().GetWeapon(WEAPON::m134)->bEquiped);
    EXPECT_EQ(Equipped().size(), 6u);
}

TEST_F(ArmoryTest, LeavingSavesAndStartLeadsToTheBattleWithTheEquippedGuns) {
    Open();
    Equip(WEAPON::fn_p90);
    Tap(Armory().buBack);
    EXPECT_EQ(Sounds("ui_click_back"), 1);
    // The scene changes only after a delay, so time has to pass before its name is checked.
    Seconds(1.f);
    ASSERT_EQ(world_->sceneName(), "LevelSelection");
    EXPECT_TRUE(Saved()->GetWeapon(WEAPON::fn_p90)->bEquiped);

    GoTo(SCENE::Weapon);
    Settle();
    // The armory has been left and opened again, so the slot was filled anew from the equipped
    // guns.
    EXPECT_EQ(Slot(1)._gundata, &Gun(WEAPON::fn_p90));
    Tap(Armory().buStart);
    EXPECT_EQ(Sounds("sfx_zombie_gruzz_boss"), 1);
    // CURRENT_SCENE changes at the press itself, while the world's scene name is checked only
    // after a second has passed.
    EXPECT_EQ(ui().CURRENT_SCENE, SCENE::Gameplay);
    Seconds(1.f);
    EXPECT_EQ(world_->sceneName(), "Gameplay");
    EXPECT_EQ(Equipped(), (std::vector<WEAPON>{WEAPON::colt_python, WEAPON::fn_p90}));
}

TEST_F(ArmoryTest, TabsShowOneContentAndLiftTheOthers) {
    Open();
    auto& tabs = Armory().LIST_PANEL_MANAGER;
    ASSERT_EQ(tabs.size(), 3u);
    // The first tab's stored rest height. Tabs are measured from vOriginalPosOfButton because an
    // unselected one stands 10 units above it, so its present position is no base to compare with.
    const float base = tabs[0].vOriginalPosOfButton.y;
    EXPECT_TRUE(tabs[0].objPanel->activeSelf());
    EXPECT_FALSE(tabs[1].objPanel->activeSelf());
    EXPECT_FLOAT_EQ(tabs[1].buPanel->transform().position().y, tabs[1].vOriginalPosOfButton.y + 10.f);
    Tap(tabs[1].buPanel);
    EXPECT_TRUE(tabs[1].objPanel->activeSelf());
    EXPECT_FALSE(tabs[0].objPanel->activeSelf());
    EXPECT_FLOAT_EQ(tabs[1].buPanel->transform().position().y, tabs[1].vOriginalPosOfButton.y);
    EXPECT_FLOAT_EQ(tabs[0].buPanel->transform().position().y, base + 10.f);
    EXPECT_EQ(tabs[1].buPanel->normalColor, eng::Color::white());
    EXPECT_EQ(tabs[0].buPanel->normalColor, eng::Color::rgb(0xa0a0a0));
    EXPECT_EQ(Sounds("ui_click_next"), 1);
}

TEST_F(ArmoryTest, WhileTheWeaponTutorialRunsOtherTabsAndScrollingAreOff) {
    test_support::FakeTutorial* tutorial = nullptr;
    Open([&](ThePlayerData&) {
        // Added before the armory opens, so the restrictions are in place from the start. The
        // pointer is kept so the test can end the tutorial later.
        tutorial = test_support::AddFakeTutorial(*world_);
        tutorial->weaponPending = true;
    });
    auto& tabs = Armory().LIST_PANEL_MANAGER;
    EXPECT_TRUE(tabs[0].buPanel->interactable);
    EXPECT_FALSE(tabs[1].buPanel->interactable);
    EXPECT_FALSE(tabs[2].buPanel->interactable);
    EXPECT_FALSE(Panel().m_ScrollRect->enabled());
    // A press on a tab that is not interactable must leave the first panel showing.
    Tap(tabs[2].buPanel);
    EXPECT_TRUE(tabs[0].objPanel->activeSelf());
    // Once the tutorial is over the tabs answer and the list scrolls again.
    tutorial->weaponPending = false;
    // One frame is enough for the tabs and the list to notice the change, with no event sent to
    // them.
    Frames(1);
    EXPECT_TRUE(tabs[1].buPanel->interactable);
    EXPECT_TRUE(tabs[2].buPanel->interactable);
    EXPECT_TRUE(Panel().m_ScrollRect->enabled());
    Tap(tabs[2].buPanel);
    EXPECT_TRUE(tabs[2].objPanel->activeSelf());
}

TEST_F(ArmoryTest, ARefusingTutorialStopsGatedPressesButNotTheUnlock) {
    Open([&](ThePlayerData& r) { r.iGem = Gun(WEAPON::shotgun).iPriceToUnlock; });
    // Comes before the refusing tutorial is added, since a press on a row is one of those it
    // stops.
    Select(WEAPON::shotgun);
    test_support::AddFakeTutorial(*world_)->refuse = true;
    Tap(Armory().buBack);
    Tap(Row(WEAPON::fn_p90).buThis);
    EXPECT_EQ(ui().CURRENT_SCENE, SCENE::Weapon);
    EXPECT_EQ(Panel().CURRENT_TRACK, &Row(WEAPON::shotgun));
    // The record holds exactly the price, so the unlock can go through. This press does not ask
    // the tutorial, unlike the back button and the row above.
    Tap(Panel().buUnlockNow);
    EXPECT_TRUE(Gun(WEAPON::shotgun).bUNLOCKED());
}

}  // namespace
}  // namespace progression_test
