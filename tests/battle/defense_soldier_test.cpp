// The defence line (points from the catalog, reduction order, bar text, house
// fires, the single game over) and the soldier (animation states, hand mount,
// throw gesture, back to the first gun).
#include "battle/defense_systems.h"
#include "battle/soldier.h"
#include "battle/zombie.h"
#include "battle_env.h"
#include "data/gun_data.h"
#include "data/the_weapon_manager.h"
#include "engine/render/animator.h"
#include "engine/render/renderer.h"

namespace battle_test {
namespace {

using barricade::DefenseSystems;
using barricade::Soldier;
using DEF = TheEnumManager::DEFENSE;
using GS = barricade::BattleController::GAME_STATUS;

// Builds a defence line with known points, damages it through the attack event and reads the
// result from the line, the controller and the fires in the scene. The catalog has to be edited
// before the scene is built, because the line takes its units and points from it at that moment.
// No zombie is needed for most checks, since Bite raises the event itself.
class DefenseTest : public BattleTest {
protected:
    /// Equips the defences with these base points before the line is built
    /// (a new player's entries copy the definitions' starting state).
    void BuildLine(std::initializer_list<std::pair<DEF, int>> equipped) {
        // Loaded here because Build fetches a catalog only when none is set, so the edits below
        // reach the scene.
        catalog_ = Catalog();
        // Clears the shipped choices first, so only the listed defences count and an empty list
        // gives an empty line.
        for (auto& d : catalog_->defenses) d->ORIGINAL_DATA.bEquiped = false;
        for (auto [kind, points] : equipped)
            for (auto& d : catalog_->defenses)
                if (d->ORIGINAL_DATA.eDefense == kind) {
                    d->ORIGINAL_DATA.bEquiped = true;
                    d->iBaseDefense = points;
                }
        Build(true);
        ASSERT_NE(Soldier::Instance, nullptr);
    }
    // The line is reached through the soldier, so the scene must have been built with one.
    DefenseSystems& Line() { return *Soldier::Instance->DEFENSE_MANAGER; }
    static void Bite(float d) { barricade::TheEventManager::ZombieEvent_OnZombieAttack(d); }
    // Matches by prefix, so the fires of all stages are counted together.
    int Fires() const { return Roots("FireOfHome_level"); }
};

TEST_F(DefenseTest, UnitsComeFromTheEquippedCatalogEntriesInOrder) {
    BuildLine({{DEF::home, 300}, {DEF::thorn, 200}});
    DefenseSystems& line = Line();
    ASSERT_EQ(line.iTotalDefenseUnit, 2);
    EXPECT_EQ(line.LIST_DEFENSE[0]._defense, DEF::home);
    EXPECT_EQ(line.LIST_DEFENSE[1]._defense, DEF::thorn);
    EXPECT_FLOAT_EQ(line.fTotalDefense, 500.f);
    // A defence that is not equipped has no unit, and looking it up gives null.
    EXPECT_EQ(line.GetDefense(DEF::metal), nullptr);
    // The default defence's visual is in the scene already; the other one is made.
    EXPECT_EQ(line.GetDefense(DEF::home)->objDefense, nullptr);
    ASSERT_NE(line.GetDefense(DEF::thorn)->objDefense, nullptr);
    EXPECT_EQ(line.GetDefense(DEF::thorn)->objDefense->name(), "Defense_thorn");
    EXPECT_EQ(Roots("Defense_metal"), 0);
    EXPECT_FLOAT_EQ(scene_.controller->fHpFactor, 1.f);
    EXPECT_EQ(scene_.controller->strHpText, "500/500");
}

TEST_F(DefenseTest, PointsFollowTheDefenceLevelRule) {
    catalog_ = Catalog();
    for (auto& d : catalog_->defenses)
        if (d->ORIGINAL_DATA.eDefense == DEF::home) d->ORIGINAL_DATA.eLevel = TheEnumManager::ITEM_LEVEL::level_3;
    // The equipped flags stay as shipped here, so the test relies on home being equipped from the
    // start.
    Build(true);
    const auto* home = Line().GetDefense(DEF::home);
    ASSERT_NE(home, nullptr);
    for (auto& d : catalog_->defenses)
        if (d->ORIGINAL_DATA.eDefense == DEF::home) {
            // Each level above the first adds 20 points and level_3 is two above it, so a base of
            // 300 would give 340.
            EXPECT_FLOAT_EQ(home->fDefenseValue, static_cast<float>(d->iBaseDefense + 2 * 20));
        }
}

// One row of the table: the bites in order, the points each unit has left, the bar text, the
// number of fires burning and whether the battle is lost.
struct ReduceCase {
    std::vector<float> bites;
    float home, metal;
    const char* text;
    int fires;
    bool over;
};

TEST_F(DefenseTest, ReductionTableWithFireStages) {
    // Damage empties home before it touches metal. A bite of 340 takes all 300 from home and the
    // remaining 40 from metal, which leaves 160. The share left, here 160/500 = 0.32, decides how
    // many fires burn.
    const ReduceCase cases[] = {
        {{340.f}, 0.f, 160.f, "160/500", 2, false},            // one heavy hit starts two stages
        {{100.f}, 200.f, 200.f, "400/500", 0, false},          // 0.8 left: no fire
        {{300.f, 10.f}, 0.f, 190.f, "190/500", 2, false},      // the empty first unit passes it on
        {{260.f, 0.25f}, 39.75f, 200.f, "239/500", 1, false},  // fractions cut in the text only
        {{360.f, 0.f}, 0.f, 140.f, "140/500", 3, false},       // 0.28 is below 0.3
        {{900.f}, 0.f, 0.f, "0/500", 3, true},                 // beyond everything
    };
    for (const ReduceCase& c : cases) {
        // Each row needs a fresh scene, as fires and lost points would carry over. The framework
        // has already run SetUp once, so tearing down first keeps the calls paired, and its own
        // TearDown closes the last row.
        TearDown();
        SetUp();
        BuildLine({{DEF::home, 300}, {DEF::metal, 200}});
        for (float b : c.bites) Bite(b);
        DefenseSystems& line = Line();
        EXPECT_FLOAT_EQ(line.GetDefense(DEF::home)->fDefenseValue, c.home) << c.text;
        EXPECT_FLOAT_EQ(line.GetDefense(DEF::metal)->fDefenseValue, c.metal) << c.text;
        // Only the current points shrink. The total stays at its starting value and serves as the
        // divisor for the bar.
        EXPECT_FLOAT_EQ(line.fCurrentDefense, c.home + c.metal);
        EXPECT_FLOAT_EQ(line.fTotalDefense, 500.f);
        // The bar uses the uncut points: 239.75 gives 0.4795, although the text says 239.
        EXPECT_NEAR(scene_.controller->fHpFactor, (c.home + c.metal) / 500.f, 1e-6f);
        EXPECT_EQ(scene_.controller->strHpText, c.text);
        EXPECT_EQ(Fires(), c.fires) << c.text;
        // The index names the next stage to start, counting from 1, so it is 1 with no fire and 4
        // once all three burn.
        EXPECT_EQ(line.iIndexOfFireOfHome, c.fires + 1);
        EXPECT_EQ(scene_.controller->eGameStatus == GS::gameover, c.over);
    }
}

TEST_F(DefenseTest, EachFireStageStartsOnce) {
    BuildLine({{DEF::home, 100}});
    // The bites leave 55, 50, 38, 29 and 28 of 100 points. The first stage burns at 55, the second
    // by 38 and the third by 29, and the last bite finds none left to start.
    Bite(45.f);
    EXPECT_EQ(Roots("FireOfHome_level1"), 1);
    Bite(5.f);
    Bite(12.f);
    EXPECT_EQ(Roots("FireOfHome_level1"), 1);
    EXPECT_EQ(Roots("FireOfHome_level2"), 1);
    EXPECT_EQ(Roots("FireOfHome_level3"), 0);
    Bite(9.f);
    EXPECT_EQ(Fires(), 3);
    Bite(1.f);
    EXPECT_EQ(Fires(), 3);
}

TEST_F(DefenseTest, TheLineFallsOnceWhateverBitesAfter) {
    BuildLine({{DEF::home, 30}});
    // Zombies biting at the line until it falls.
    for (int i = 0; i < 4; ++i) {
        // Placed just in front of the attack zone at heights -2, -1, 0 and 1, so they start biting
        // almost at once.
        barricade::Zombie* z = scene_.Release(ZK::zombie_5, {barricade::content::kAttackZoneX + 0.2f, -2.f + i});
        // Enough points that none of them dies before the line falls.
        z->HEALTH->iHP = 1e6f;
    }
    Seconds(30.f);
    EXPECT_EQ(scene_.controller->eGameStatus, GS::gameover);
    // Four zombies share the biting, so a bite landing after the fall would show up as a second
    // request.
    EXPECT_EQ(scene_.controller->iGameoverRequests, 1);
    EXPECT_FLOAT_EQ(Line().fCurrentDefense, 0.f);
    EXPECT_EQ(scene_.controller->strHpText, "0/30");
    // The end is final: damage from projectiles still in flight, even while a
    // popup has paused the battle, changes nothing and asks for nothing.
    scene_.controller->eGameStatus = GS::pause;
    // Counts updates of the bar, so even a redraw with the same numbers would be noticed.
    const int shown = scene_.controller->iHpBarShown;
    Bite(10.f);
    EXPECT_EQ(scene_.controller->eGameStatus, GS::pause);
    EXPECT_EQ(scene_.controller->iGameoverRequests, 1);
    EXPECT_EQ(scene_.controller->iHpBarShown, shown);
    EXPECT_FLOAT_EQ(Line().fCurrentDefense, 0.f);
}

TEST_F(DefenseTest, AWonBattleTakesNoDamageAndIsNotLost) {
    BuildLine({{DEF::home, 100}});
    Bite(30.f);
    scene_.controller->SetGameStartus(GS::victory);
    Bite(500.f);
    // The first bite left 100 - 30 = 70, and the 500 after the victory took nothing.
    EXPECT_FLOAT_EQ(Line().fCurrentDefense, 70.f);
    EXPECT_EQ(scene_.controller->strHpText, "70/100");
    EXPECT_EQ(Fires(), 0);
    scene_.controller->SetGameStartus(GS::gameover);
    // The first ending stands: a later game over neither changes the status nor counts as a
    // request.
    EXPECT_EQ(scene_.controller->eGameStatus, GS::victory);
    EXPECT_EQ(scene_.controller->iGameoverRequests, 0);
    // A popup closing after the end leaves the battle ended.
    scene_.controller->SetGameStartus(GS::pause);
    // Resuming must bring back the ended state and not set the battle going again.
    scene_.controller->SetGameStartus(GS::resume);
    EXPECT_EQ(scene_.controller->eGameStatus, GS::victory);
}

TEST_F(DefenseTest, WithNothingEquippedTheFirstBiteEndsTheBattle) {
    BuildLine({});
    EXPECT_EQ(Line().iTotalDefenseUnit, 0);
    EXPECT_FLOAT_EQ(Line().fTotalDefense, 0.f);
    EXPECT_EQ(scene_.controller->strHpText, "0/0");
    // With no points to lose, even half a point of damage finds the line already empty.
    Bite(0.5f);
    EXPECT_EQ(scene_.controller->eGameStatus, GS::gameover);
    EXPECT_EQ(scene_.controller->iGameoverRequests, 1);
}

TEST_F(DefenseTest, TheLineStopsListeningWhenTheSoldierIsDisabled) {
    BuildLine({{DEF::home, 100}});
    // Disabling the soldier takes the line off the attack event, so the bite reaches nobody and
    // all 100 points remain.
    Soldier::Instance->SetEnabled(false);
    Bite(50.f);
    EXPECT_FLOAT_EQ(Line().fCurrentDefense, 100.f);
}

// ---- soldier -------------------------------------------------------------

class FakeWeaponSet final : public barricade::IWeaponSet {
public:
    std::vector<barricade::GunData*> guns;
    std::vector<TheEnumManager::WEAPON> chosen;
    // Null until a test supplies a hand, which then is the object the throw hides and shows again.
    eng::GameObject* hand = nullptr;
    void Init(const std::vector<barricade::GunData*>& g) override { guns = g; }
    void ChooseWeapon(TheEnumManager::WEAPON kind) override { chosen.push_back(kind); }
    eng::GameObject* CurrentHand() const override { return hand; }
};

TEST_F(BattleTest, SoldierAnimationStates) {
    Build(true);
    Soldier* s = Soldier::Instance;
    eng::Animator* a = s->m_Animator;
    EXPECT_EQ(a->currentState(), "soldier_idie");
    s->PlayAnimator(TheEnumManager::SOLDIER_STATUS::walk);
    EXPECT_EQ(a->GetInteger(Soldier::kAnimationState), Soldier::MOVE);
    EXPECT_EQ(a->currentState(), "soldier_walk");
    s->PlayAnimator(TheEnumManager::SOLDIER_STATUS::shooting);
    EXPECT_EQ(a->GetInteger(Soldier::kAnimationState), Soldier::SHAKE);
    EXPECT_EQ(a->currentState(), "soldier_shake");
    // Lets the animation move on, so a time of 0 after the next call proves a restart.
    Frames(3);
    s->PlayAnimator(TheEnumManager::SOLDIER_STATUS::shooting);  // restarts from the beginning
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.f);
    s->PlayAnimator(TheEnumManager::SOLDIER_STATUS::idie);
    EXPECT_EQ(a->GetInteger(Soldier::kAnimationState), Soldier::IDIE);
    EXPECT_EQ(a->currentState(), "soldier_idie");
    // While it walks it keeps the walk going every frame.
    s->IsMoving = true;
    // One frame is enough for the soldier's own update to replace the idle state set above.
    Frames(1);
    EXPECT_EQ(a->currentState(), "soldier_walk");
}

TEST_F(BattleTest, GunHandsHangAtTheShoulderAndTheThrowSwapsHandsForAFifthOfASecond) {
    auto weapons = std::make_unique<FakeWeaponSet>();
    // Ownership passes to the soldier below, so this plain pointer is the test's way to the fake
    // afterwards and is valid only while the soldier keeps it.
    FakeWeaponSet* ws = weapons.get();
    catalog_ = Catalog();
    // The weapon set must be in place before the soldier starts; build it by hand.
    barricade::content::TestBattleOptions o;
    o.catalog = catalog_;
    std::string error;
    // The fixture's Build is not used because it runs a frame before it returns, and the soldier
    // would have started by then.
    scene_ = barricade::content::BuildTestBattleScene(*world_, o, error);
    ASSERT_NE(scene_.soldier, nullptr);
    scene_.soldier->WEAPON_MANAGER = std::move(weapons);
    // The soldier starts in this frame and hands the equipped guns to the weapon set.
    Frames(1);
    ASSERT_FALSE(ws->guns.empty());
    EXPECT_EQ(ws->guns, barricade::TheWeaponManager::Instance->LIST_EQUIPED_WEAPON);
    Soldier* s = Soldier::Instance;
    EXPECT_FALSE(s->objHandToThrow->activeSelf());

    eng::GameObject* hand = world_->CreateObject("Hand");
    s->SetPosForHandGun(hand);
    EXPECT_EQ(hand->parent(), &s->_tranOfBody->gameObject());
    EXPECT_EQ(hand->transform().localPosition(), (eng::Vector3{-0.847f, 1.696f, 0.f}));
    // Given to the fake before the throw, so the soldier has a gun hand to hide.
    ws->hand = hand;

    Sounds().clear();
    s->PlayerAnimationThrow(TheEnumManager::SUPPORT::freeze);
    EXPECT_EQ(CountSound(barricade::BattleSound::SOUND::sfx_throw), 1);
    EXPECT_TRUE(s->objHandToThrow->activeSelf());
    EXPECT_FALSE(hand->activeSelf());
    world_->SetTimeScale(0.f);
    // A second of frames with the game stopped does not end the throw, so the gesture counts game
    // time.
    Seconds(1.f);
    EXPECT_TRUE(s->objHandToThrow->activeSelf());
    world_->SetTimeScale(1.f);
    // 0.15 seconds is still inside the gesture, and another 0.1 makes 0.25, past its 0.2 seconds.
    Seconds(0.15f);
    EXPECT_FALSE(hand->activeSelf());
    Seconds(0.1f);
    EXPECT_FALSE(s->objHandToThrow->activeSelf());
    EXPECT_TRUE(hand->activeSelf());

    // Whichever gun ran dry, the soldier goes back to the first one.
    barricade::TheEventManager::Weapon_OnWeaponNoBullet(nullptr);
    // A null gun and the last gun in the list give the same answer, so the choice does not depend
    // on the argument.
    barricade::TheEventManager::Weapon_OnWeaponNoBullet(ws->guns.back());
    // An assertion, because the lines below index both entries.
    ASSERT_EQ(ws->chosen.size(), 2u);
    EXPECT_EQ(ws->chosen[0], ws->guns.front()->DATA().eWeapon);
    EXPECT_EQ(ws->chosen[1], ws->guns.front()->DATA().eWeapon);
    EXPECT_EQ(s->GetCurrentPos(), s->transform().position().xy());
}

}  // namespace
}  // namespace battle_test
