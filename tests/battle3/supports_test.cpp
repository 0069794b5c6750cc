// Supports in the real battle screen, headless: the panel's counts and gray
// buttons, setting a unit aside at the press and spending it at the throw,
// aiming with the marker and throwing on the release, the flights, what each
// landing does to zombies, the effects and the start target, the gun holding
// its fire meanwhile, and the counts reaching the save file.
#include <algorithm>
#include <cmath>

#include "../battle2/battle2_env.h"
#include "battle/effect_camera.h"
#include "battle/item_of_support.h"
#include "battle/the_object_pooling_manager.h"
#include "battle/the_support_manager.h"
#include "content/battle/shot_support_templates.h"
#include "content/managers.h"
#include "data/game_catalog.h"
#include "data/save_file.h"
#include "data/support_data.h"

namespace battle3_test {
namespace {

using barricade::ItemOfSupport;
using barricade::TheEventManager;
using barricade::TheSupportManager;
using barricade::TheUiManager;
using barricade::Zombie;
using battle2_test::GAME_STATUS;
using battle2_test::GameplayTest;
using battle2_test::SOUND;
using INPUT_TYPE = barricade::BattleController::INPUT_TYPE;
using SUPPORT = barricade::TheEnumManager::SUPPORT;
using POOL = barricade::TheEnumManager::POOLING_OBJECT;

// Plays the battle screen through touches and keys, as a player would, and compares three places
// where a support shows up: the panel's text, the count in the player's record and the landing
// events. A press on a support's button takes one off the text and switches the input to aiming;
// the release on the field launches the item and takes one off the record; the landing is then
// noted with its time and the camera's shake. Calls must keep that order, beginning with
// StartWith, which fills the record before the scene starts.
class SupportsTest : public GameplayTest {
protected:
    /// Starts level `levelIndex` with these support counts in the record.
    void StartWith(std::initializer_list<std::pair<SUPPORT, int>> counts, int levelIndex = 0) {
        // The counts go into the record before Start, because the battle screen takes them from
        // there.
        PrepareRecord([&](barricade::ThePlayerData& r) {
            for (auto [s, n] : counts) r.GetSupport(s)->iCurrentValue = n;
        });
        Start(levelIndex);
        // Drops what an earlier start in the same test recorded, as in the test that starts a
        // level for each case.
        landings_.clear();
        TheEventManager::OnSupportCompleted.Subscribe<&SupportsTest::OnLanding>(this);
    }
    // Heard after the effect manager, which subscribed with the scene.
    void OnLanding(SUPPORT s, eng::Vector2 at) {
        const auto* cam = barricade::EffectCamera::Instance.get();
        // The shake is stored at the moment of landing, since a later landing sets another; -1
        // stands for no camera.
        landings_.push_back({s, at, world_->time(), cam ? cam->shakeDuration : -1.f});
    }

    TheSupportManager& Supports() const { return *TheSupportManager::Instance; }
    barricade::SupportUI::Unit& Unit(SUPPORT s) const { return *Supports().SUPPORT_UI.GetSupportUI(s); }
    // The record's side of a count. It differs from the panel's text between the press and the
    // throw, so tests read the two separately.
    barricade::SupportData& Data(SUPPORT s) const { return *barricade::TheWeaponManager::Instance->GetSupport(s); }
    INPUT_TYPE Mode() const { return Game().eInputType; }

    eng::Vector2 CentreOf(const eng::ui::Widget& w) const {
        // Steps from the pivot to the centre in the widget's own space, then to the screen. A 100
        // by 40 widget with its pivot at (0, 0) gives (50, 20); a centred pivot gives no offset.
        const eng::Vector3 p = w.ToScreen().Apply({(0.5f - w.pivot.x) * w.size.x, (0.5f - w.pivot.y) * w.size.y, 0.f});
        return {p.x, p.y};
    }
    /// A finger's press and release on a control, one frame each.
    void TapControl(const eng::ui::Button* b) {
        const eng::Vector2 at = CentreOf(*b->gameObject().GetComponent<eng::ui::Image>());
        world_->input().TouchDown(at);
        // The press needs a frame of its own, so that the screen sees the finger down before it
        // sees it lifted.
        Frames(1);
        world_->input().TouchUp(at);
        Frames(1);
    }
    void OpenSupportPanel() {
        // The button is a switch: tapping it with the panel already open would close the panel.
        if (!Game().PANEL_SUPPORT->activeInHierarchy()) TapControl(Game().buCallSupport);
        ASSERT_TRUE(Game().PANEL_SUPPORT->activeInHierarchy());
    }
    /// Presses a support's button on the panel.
    void Press(SUPPORT s) {
        OpenSupportPanel();
        TapControl(Unit(s).buUse);
    }
    /// Presses a support's button and lifts the finger on the battlefield at `at`.
    void Throw(SUPPORT s, eng::Vector2 at) {
        // The press and the tap on the field are two separate touches; the first one's release
        // must not count as the throw.
        Press(s);
        Tap(at);
    }
    /// Items of the support's pool in flight now.
    int InFlight(SUPPORT s) const {
        // Indexed by the support's number, so the pools must stand in the order of the SUPPORT
        // values: grenade, freeze, poison, big bomb.
        static constexpr POOL kPools[] = {POOL::support_grenade, POOL::support_freeze, POOL::support_poison,
                                          POOL::support_bigbom};
        int n = 0;
        // Pooled items stay in the list after landing and are merely switched off, so activity
        // tells which are in the air.
        for (eng::GameObject* o :
             barricade::TheObjectPoolingManager::Instance->GetObjectPooling(kPools[static_cast<int>(s)])->LIST_POOL)
            n += o->activeInHierarchy();
        return n;
    }
    // The first active item of the pool, or null when none flies, which lets a test poll it until
    // the throw appears.
    ItemOfSupport* Flying(SUPPORT s) const {
        static constexpr POOL kPools[] = {POOL::support_grenade, POOL::support_freeze, POOL::support_poison,
                                          POOL::support_bigbom};
        for (eng::GameObject* o :
             barricade::TheObjectPoolingManager::Instance->GetObjectPooling(kPools[static_cast<int>(s)])->LIST_POOL)
            if (o->activeInHierarchy()) return o->GetComponent<ItemOfSupport>();
        return nullptr;
    }
    int Showing(POOL key) const {
        int n = 0;
        for (eng::GameObject* o : barricade::TheObjectPoolingManager::Instance->GetObjectPooling(key)->LIST_POOL)
            n += o->activeInHierarchy();
        return n;
    }
    /// A zombie of the first wave that has walked onto the field, held still there.
    Zombie* StandingZombie() {
        BeginWaves();
        // Zombies walk towards smaller x, so below 7 the first one has come onto the field. The
        // wait gives up after 10 s.
        EXPECT_TRUE(RunUntil([&] { return !Alive().empty() && Alive().front()->vCURRENT_POS().x < 7.f; }, 10.f));
        Zombie* z = Alive().front();
        // With no speed it stays where the test aims, so the flight time cannot make a throw miss.
        z->fSpeedMove = 0.f;
        Frames(1);
        return z;
    }

    // One landing as heard: which support, where, at what world time, and how long the camera was
    // set to shake.
    struct Landing {
        SUPPORT support;
        eng::Vector2 at;
        double time;
        float shake;
    };
    std::vector<Landing> landings_;
};

TEST_F(SupportsTest, APressSetsOneAsideTheThrowSpendsItAndTheButtonGraysAtZero) {
    StartWith({{SUPPORT::grenade, 2}, {SUPPORT::freeze, 0}});
    auto& grenade = Unit(SUPPORT::grenade);
    EXPECT_EQ(grenade.txtValue->text, "2");
    EXPECT_EQ(Unit(SUPPORT::freeze).txtValue->text, "0");
    // Nothing left means gray: the button takes the icon's tint, which the next check shows is not
    // white.
    EXPECT_EQ(Unit(SUPPORT::freeze).buUse->normalColor, Unit(SUPPORT::freeze).imaIcon->color);
    EXPECT_NE(Unit(SUPPORT::freeze).imaIcon->color, eng::Color::white());

    Press(SUPPORT::grenade);
    EXPECT_EQ(grenade.txtValue->text, "1");
    EXPECT_EQ(Data(SUPPORT::grenade).DATA().iCurrentValue, 2) << "set aside, not spent before it is thrown";
    // One is still left after this press, so the button keeps its full colour.
    EXPECT_EQ(grenade.buUse->targetGraphic->color, eng::Color::white());
    EXPECT_EQ(Mode(), INPUT_TYPE::using_support);
    EXPECT_TRUE(landings_.empty()) << "the press itself throws nothing";
    Tap({2.f, -1.f});
    Seconds(1.f);
    ASSERT_EQ(landings_.size(), 1u);
    EXPECT_EQ(Data(SUPPORT::grenade).DATA().iCurrentValue, 1);
    // The text fell at the press and must not fall again at the throw; now it agrees with the
    // record.
    EXPECT_EQ(grenade.txtValue->text, "1");

    Press(SUPPORT::grenade);
    EXPECT_EQ(grenade.txtValue->text, "0");
    // Gray as soon as the last unit is chosen, although the record still holds it until the throw.
    EXPECT_NE(grenade.buUse->targetGraphic->color, eng::Color::white());
    Tap({2.f, -1.f});
    Seconds(1.f);
    ASSERT_EQ(landings_.size(), 2u);
    EXPECT_EQ(Data(SUPPORT::grenade).DATA().iCurrentValue, 0);
    EXPECT_EQ(grenade.txtValue->text, "0");

    // Both are at zero now, so neither press may enter aiming or push a count below zero.
    Press(SUPPORT::grenade);
    Press(SUPPORT::freeze);
    EXPECT_EQ(Mode(), INPUT_TYPE::shooting);
    EXPECT_EQ(Data(SUPPORT::grenade).DATA().iCurrentValue, 0);
    EXPECT_EQ(Data(SUPPORT::freeze).DATA().iCurrentValue, 0);
    // Input is still in shooting mode, so this tap is no throw and the landings stay at two.
    Tap({2.f, -1.f});
    Seconds(1.f);
    EXPECT_EQ(landings_.size(), 2u);
}

TEST_F(SupportsTest, TheButtonsShowTheRecordsCountsFromTheStart) {
    PrepareRecord([](barricade::ThePlayerData& r) {
        const std::pair<SUPPORT, int> counts[] = {
            {SUPPORT::grenade, 5}, {SUPPORT::freeze, 4}, {SUPPORT::poison, 2}, {SUPPORT::big_bomb, 1}};
        for (auto [s, n] : counts) r.GetSupport(s)->iCurrentValue = n;
    });
    // The catalog is still bound to an earlier record (another battle of this
    // run, or the catalog's starting values) when the battle screen wakes; the
    // saved record is bound in the data manager's first frame.
    for (auto& d : barricade::SharedGameCatalog()->supports) {
        // A copy with its count at zero is bound in place of the shared data, so the record
        // prepared above keeps its numbers.
        barricade::SuData stale = d->DATA();
        stale.iCurrentValue = 0;
        d->DATA(std::make_shared<barricade::SuData>(stale));
    }
    Start(0);
    ASSERT_EQ(Data(SUPPORT::grenade).DATA().iCurrentValue, 5);
    // The text has to follow the record bound later; a panel that kept its first reading would
    // show 0.
    EXPECT_EQ(Unit(SUPPORT::grenade).txtValue->text, "5");
    EXPECT_EQ(Unit(SUPPORT::freeze).txtValue->text, "4");
    EXPECT_EQ(Unit(SUPPORT::poison).txtValue->text, "2");
    EXPECT_EQ(Unit(SUPPORT::big_bomb).txtValue->text, "1");
    EXPECT_EQ(Unit(SUPPORT::big_bomb).buUse->normalColor, eng::Color::white());
}

TEST_F(SupportsTest, AQuickSecondReleaseThrowsOnce) {
    StartWith({{SUPPORT::grenade, 3}});
    Press(SUPPORT::grenade);
    Tap({1.f, -2.f});
    // Comes while the first throw is being launched, so it must neither launch a second item nor
    // move the first one's aim.
    Tap({3.f, 0.f});
    Frames(3);
    EXPECT_EQ(InFlight(SUPPORT::grenade), 1);
    Seconds(1.f);
    ASSERT_EQ(landings_.size(), 1u);
    // Where the first release aimed (the landing lies a little beyond, along the arc).
    EXPECT_NEAR(landings_[0].at.x, 1.f, 0.3f);
    EXPECT_NEAR(landings_[0].at.y, -2.f, 0.3f);
    // Two releases, one throw: 3 - 1 = 2.
    EXPECT_EQ(Data(SUPPORT::grenade).DATA().iCurrentValue, 2);
}

TEST_F(SupportsTest, AUnitIsSpentOnlyWhenItIsThrown) {
    StartWith({{SUPPORT::grenade, 3}, {SUPPORT::freeze, 3}});
    // A change of mind before aiming: the first choice is put back.
    Press(SUPPORT::grenade);
    EXPECT_EQ(Unit(SUPPORT::grenade).txtValue->text, "2") << "the chosen unit is set aside at once";
    // Choosing another support gives the first one back, so at most one unit is set aside at a
    // time: the grenade returns to 3 and the freeze drops to 2.
    Press(SUPPORT::freeze);
    EXPECT_EQ(Unit(SUPPORT::grenade).txtValue->text, "3");
    EXPECT_EQ(Unit(SUPPORT::freeze).txtValue->text, "2");
    EXPECT_EQ(Data(SUPPORT::grenade).DATA().iCurrentValue, 3);
    EXPECT_EQ(Data(SUPPORT::freeze).DATA().iCurrentValue, 3);
    Tap({3.f, 0.f});
    Seconds(1.5f);
    ASSERT_EQ(landings_.size(), 1u);
    EXPECT_EQ(landings_[0].support, SUPPORT::freeze);
    EXPECT_EQ(Data(SUPPORT::grenade).DATA().iCurrentValue, 3);
    EXPECT_EQ(Data(SUPPORT::freeze).DATA().iCurrentValue, 2);
    EXPECT_EQ(Unit(SUPPORT::freeze).txtValue->text, "2");

    // A choice released while another throw is being launched is not thrown, and costs nothing.
    Press(SUPPORT::grenade);
    // Done in single steps because the launch is brief: one frame after the release bSupporting
    // must still be true for the next choice to fall inside it.
    Down({1.f, -2.f});
    Frames(1);
    Up();
    Frames(1);
    ASSERT_TRUE(Supports().bSupporting);
    // The freeze is chosen during the grenade's launch, and the tap that follows is released
    // before that launch is over.
    Key(eng::Key::F);
    Tap({3.f, 0.f});
    Seconds(1.5f);
    ASSERT_EQ(landings_.size(), 2u);
    EXPECT_EQ(landings_[1].support, SUPPORT::grenade);
    EXPECT_EQ(Data(SUPPORT::grenade).DATA().iCurrentValue, 2);
    EXPECT_EQ(Data(SUPPORT::freeze).DATA().iCurrentValue, 2);
    // Back at 2: the refused unit was returned to the panel.
    EXPECT_EQ(Unit(SUPPORT::freeze).txtValue->text, "2");
    EXPECT_EQ(Mode(), INPUT_TYPE::shooting);

    // Leaving the battle with a support chosen but not thrown keeps it.
    Press(SUPPORT::freeze);
    TheUiManager::Instance->LoadScene(TheUiManager::SCENE::LevelSelection);
    ASSERT_TRUE(RunUntil([&] { return world_->sceneName() == "LevelSelection"; }, 2.f));
    // Reads the file through a store of its own, so the check covers what was written and not the
    // record in memory.
    barricade::SaveStore store(barricade::TheDataManager::FileSystem());
    auto saved = store.Read(barricade::TheDataManager::Instance->SavePath());
    ASSERT_NE(saved.record, nullptr);
    EXPECT_EQ(saved.record->GetSupport(SUPPORT::grenade)->iCurrentValue, 2);
    // One freeze was thrown out of three; the one merely chosen before leaving is not missing.
    EXPECT_EQ(saved.record->GetSupport(SUPPORT::freeze)->iCurrentValue, 2);
}

TEST_F(SupportsTest, TheMarkerFollowsTheAimingFingerAndTheSoldierThrows) {
    StartWith({{SUPPORT::poison, 1}});
    eng::Transform* marker = Supports().m_tranOfPointOfSupport;
    ASSERT_NE(marker, nullptr);
    // The marker's resting place, well outside the field; it returns there once the throw is
    // launched.
    EXPECT_EQ(marker->position(), (eng::Vector3{100.f, 100.f, 0.f}));
    barricade::Soldier* soldier = barricade::Soldier::Instance;
    Press(SUPPORT::poison);
    EXPECT_EQ(marker->position(), (eng::Vector3{100.f, 100.f, 0.f})) << "the button's press does not aim";
    Down({0.f, -3.f});
    Frames(1);
    EXPECT_NEAR(marker->position().x, 0.f, 1e-3f);
    EXPECT_NEAR(marker->position().y, -3.f, 1e-3f);
    // Touches are given in screen coordinates, so the field position is converted first.
    world_->input().TouchMove(Screen({4.f, 1.f}));
    Frames(1);
    EXPECT_NEAR(marker->position().x, 4.f, 1e-3f);
    EXPECT_EQ(marker->localScale(), (eng::Vector3{1.f, 1.f, 1.f}));
    // Counted before the release, so the difference is this throw's sound alone.
    const int throws = CountSound(SOUND::sfx_throw);
    Up();
    Frames(1);
    // The marker grows at the release, which tells a fixed aim from one still following the
    // finger.
    EXPECT_EQ(marker->localScale(), (eng::Vector3{1.7f, 1.7f, 1.7f}));
    EXPECT_EQ(CountSound(SOUND::sfx_throw), throws + 1);
    // For the launch the throwing hand replaces the one with the gun; a quarter of a second later
    // they have changed back.
    EXPECT_TRUE(soldier->objHandToThrow->activeSelf());
    EXPECT_FALSE(Hand().gameObject().activeSelf());
    Seconds(0.25f);
    EXPECT_FALSE(soldier->objHandToThrow->activeSelf());
    EXPECT_TRUE(Hand().gameObject().activeSelf());
    EXPECT_EQ(marker->position(), (eng::Vector3{100.f, 100.f, 0.f}));
    Seconds(1.f);
    ASSERT_EQ(landings_.size(), 1u);
    EXPECT_NEAR(landings_[0].at.x, 4.f, 0.3f);
    EXPECT_NEAR(landings_[0].at.y, 1.f, 0.3f);
}

TEST_F(SupportsTest, FlightsArcFromTheHandAndTheBigBombFallsFromAbove) {
    StartWith({{SUPPORT::grenade, 1}, {SUPPORT::big_bomb, 1}});
    // The grenade: from the hand's point over the midpoint raised by half the height.
    Throw(SUPPORT::grenade, {3.09f, 0.54f});
    ItemOfSupport* item = nullptr;
    // The item appears a few frames after the release, so it is polled for; the pointer stays
    // usable after landing because the pool keeps the object.
    ASSERT_TRUE(RunUntil([&] { return (item = Flying(SUPPORT::grenade)) != nullptr; }, 0.2f));
    EXPECT_EQ(item->vFrom, TheSupportManager::kThrowFrom);
    // The flight is timed from the frame in which the item was first seen, not from the release.
    const double shown = world_->time();
    float bestDt = 1.f;
    eng::Vector2 atHalf{};
    float top = -1e9f;
    while (item->gameObject().activeSelf()) {
        Frames(1);
        // After the landing step the item no longer follows the curve, so neither its position nor
        // its mark is checked in that frame.
        if (!item->_allowMove) break;
        top = std::max(top, item->transform().position().y);
        // Its landing mark lies flat on the aimed point all the way.
        const eng::Vector3 mark = item->gameObject().FindChild("Mark")->transform().position();
        EXPECT_NEAR(mark.x, 3.09f, 1e-3f);
        EXPECT_NEAR(mark.y, 0.54f, 1e-3f);
        // Frames seldom fall exactly on half the flight, so the position nearest to it is kept.
        if (std::fabs(item->_time - 0.5f) < bestDt) {
            bestDt = std::fabs(item->_time - 0.5f);
            atHalf = item->transform().position().xy();
        }
    }
    ASSERT_EQ(landings_.size(), 1u);
    // The curve runs from 0 to 1 at the throw speed, so the flight lasts one over that speed, give
    // or take two frames.
    EXPECT_NEAR(landings_[0].time - shown, 1.0 / barricade::content::kThrowSpeed, 2.0 / 60.0);
    EXPECT_NEAR(atHalf.x, -0.91f, 0.15f);
    // From (-4.91, 2.54) to the aim the midpoint is (-0.91, 1.54); half of a height of 2 lifts it
    // to 2.54.
    EXPECT_NEAR(atHalf.y, 2.54f, 0.05f);
    // At half time the item is only level with the hand again, so the peak is tracked separately:
    // with these numbers it comes a quarter of the way along, at about y = 2.79.
    EXPECT_GT(top, 2.54f) << "the arc rises over the hand";
    // The first point of the curve at or past its end: one frame's step beyond the aim.
    EXPECT_GT(landings_[0].at.x, 3.09f);
    EXPECT_LT(landings_[0].at.y, 0.54f);
    // The overshoot must stay within one step of the curve, or a blast would be centred visibly
    // away from the mark.
    EXPECT_LT(eng::Vector2::Distance(landings_[0].at, {3.09f, 0.54f}), 0.3f);
    EXPECT_LT(item->vEuler.z, -100.f) << "it spins on the way";

    // The big bomb: straight above the aimed point (once the grenade's shake has settled).
    Seconds(0.5f);
    const int whistles = CountSound(SOUND::sfx_throw_big_bomb);
    Throw(SUPPORT::big_bomb, {3.f, -1.f});
    ASSERT_TRUE(RunUntil([&] { return (item = Flying(SUPPORT::big_bomb)) != nullptr; }, 0.2f));
    EXPECT_NEAR(item->vFrom.x, 3.f, 1e-3f);
    EXPECT_FLOAT_EQ(item->vFrom.y, TheSupportManager::kBigBombHeight);
    EXPECT_EQ(CountSound(SOUND::sfx_throw_big_bomb), whistles + 1);
    Seconds(1.f);
    ASSERT_EQ(landings_.size(), 2u);
    // A vertical fall leaves x as aimed, hence the tight tolerance; only y can pass the aim by a
    // step.
    EXPECT_NEAR(landings_[1].at.x, 3.f, 1e-3f);
    EXPECT_NEAR(landings_[1].at.y, -1.f, 0.3f);
}

TEST_F(SupportsTest, TheGunHoldsItsFireWhileASupportIsAimedAndLaunched) {
    StartWith({{SUPPORT::grenade, 2}});
    Seconds(0.5f);
    Press(SUPPORT::grenade);
    // Taken after the press, so the taps on the panel are outside the comparison.
    const int shots = rec_.iShots;
    // A long aim with the finger down fires nothing.
    Down({5.f, -2.f});
    Seconds(1.f);
    EXPECT_EQ(rec_.iShots, shots);
    Up();
    Frames(1);
    // While the throw is launched a new touch does not fire either.
    ASSERT_TRUE(Supports().bSupporting);
    // The finger is held on the field for two frames, enough for the gun to fire if the launch did
    // not block it.
    Down({5.f, -2.f});
    Frames(2);
    EXPECT_EQ(rec_.iShots, shots);
    Up();
    // Lets the launch finish, so that the next touch belongs to the gun again.
    Seconds(0.5f);
    // The first touch after the throw fires as usual.
    Tap({5.f, -2.f});
    Frames(2);
    EXPECT_EQ(rec_.iShots, shots + 1);
}

TEST_F(SupportsTest, AGrenadeAndAFreezeOnTheSameZombie) {
    StartWith({{SUPPORT::grenade, 1}, {SUPPORT::freeze, 1}});
    Zombie* z = StandingZombie();
    // Walking again, at a known speed: a zombie that stood still could not show that the freeze
    // stops it and the thaw gives the speed back.
    z->fSpeedMove = 0.8f;
    // Enough health to survive the grenade, so the same zombie can be frozen afterwards.
    z->HEALTH->iHP = 10000.f;
    const eng::Vector2 at = z->vCURRENT_POS().xy();
    const float hp = z->HEALTH->iHP;
    const int blasts = CountSound(SOUND::sfx_explosion_grenade);
    Throw(SUPPORT::grenade, at);
    Seconds(0.9f);
    ASSERT_EQ(landings_.size(), 1u);
    // Exactly one grenade's damage, so a blast may not hit the same zombie twice.
    EXPECT_FLOAT_EQ(z->HEALTH->iHP, hp - static_cast<float>(Data(SUPPORT::grenade).GetDamage()));
    EXPECT_EQ(CountSound(SOUND::sfx_explosion_grenade), blasts + 1);
    EXPECT_GE(Showing(POOL::main_exploison), 1);
    EXPECT_TRUE(barricade::EffectCamera::Instance->bAllowshaking);

    const int breaks = CountSound(SOUND::sfx_break), chills = CountSound(SOUND::sfx_explosion_freeze);
    // Aimed at its present position, since it has walked on from the first one.
    Throw(SUPPORT::freeze, z->vCURRENT_POS().xy());
    Seconds(0.9f);
    ASSERT_EQ(landings_.size(), 2u);
    EXPECT_TRUE(z->IsFreezing);
    EXPECT_EQ(z->fSpeedMove, 0.f);
    EXPECT_EQ(CountSound(SOUND::sfx_break), breaks + 1);
    EXPECT_EQ(CountSound(SOUND::sfx_explosion_freeze), chills + 1);
    EXPECT_EQ(Showing(POOL::freeze_range), 1);
    const eng::Vector3 held = z->transform().position();
    // Part of the 0.9 s above was already spent frozen, so this must end a little before the thaw;
    // the half second after it goes past.
    Seconds(Data(SUPPORT::freeze).GetTime() - 0.3f);
    EXPECT_EQ(z->transform().position(), held);
    Seconds(0.5f);
    EXPECT_FALSE(z->IsFreezing);
    EXPECT_FLOAT_EQ(z->fSpeedMove, 0.8f);
    // Health is unchanged since the grenade: the freeze itself does no damage.
    EXPECT_FLOAT_EQ(z->HEALTH->iHP, hp - static_cast<float>(Data(SUPPORT::grenade).GetDamage()));
}

TEST_F(SupportsTest, PoisonEatsAndTheBigBombFlashes) {
    StartWith({{SUPPORT::poison, 1}, {SUPPORT::big_bomb, 1}});
    Zombie* z = StandingZombie();
    z->HEALTH->iHP = 100000.f;
    Throw(SUPPORT::poison, z->vCURRENT_POS().xy());
    Seconds(0.8f);
    // Read after the poison has landed, so the loss measured next comes from the ticks that
    // follow.
    const float hp = z->HEALTH->iHP;
    Seconds(2.5f);
    EXPECT_LT(z->HEALTH->iHP, hp) << "poison ticks";
    Throw(SUPPORT::big_bomb, z->vCURRENT_POS().xy());
    Seconds(1.f);
    ASSERT_EQ(landings_.size(), 2u);
    EXPECT_GE(world_->time(), landings_[1].time);
    // An absolute count suffices because no big bomb has gone off earlier in this battle.
    EXPECT_EQ(CountSound(SOUND::sfx_explosion_bigbomb), 1);
    bool flash = false;
    // The flash is a root object of the scene, so it is looked for by name among the roots.
    for (size_t i = 0; i < world_->rootCount(); ++i) flash = flash || world_->root(i)->name() == "WhitOfBigBom";
    EXPECT_TRUE(flash);
    EXPECT_NEAR(landings_[0].shake, 0.03f, 1e-5f);  // level_1
    // The shake noted at each landing tells the two apart: the big bomb's lasts six times as long
    // as the poison's.
    EXPECT_NEAR(landings_[1].shake, 0.18f, 1e-5f);
}

// Pins which supports can set off the start target and from how far. The big bomb does so at both
// distances tried, the grenade at 3.6 but not at 4.4, so its reach ends between the two; freeze
// and poison do not even when dropped right on it.
TEST_F(SupportsTest, WhichLandingsStartTheWaves) {
    struct Case {
        SUPPORT support;
        eng::Vector2 offset;  // from the start target
        bool starts;
    };
    const Case cases[] = {
        {SUPPORT::big_bomb, {6.f, -3.f}, true}, {SUPPORT::big_bomb, {-8.f, 2.f}, true},
        {SUPPORT::grenade, {3.6f, 0.f}, true},  {SUPPORT::grenade, {4.4f, 0.f}, false},
        {SUPPORT::freeze, {0.f, 0.f}, false},   {SUPPORT::poison, {0.f, 0.f}, false},
    };
    for (const Case& c : cases) {
        // A new start for each case, because a level whose waves have begun has no target left to
        // test.
        StartWith({{c.support, 1}});
        ASSERT_NE(Target(), nullptr);
        const eng::Vector2 at = Target()->transform().position().xy() + c.offset;
        Throw(c.support, at);
        Seconds(2.f);
        ASSERT_FALSE(landings_.empty());
        // The wave index is negative until the first wave begins, so zero already counts as
        // started.
        EXPECT_EQ(Level().iCurrentWave >= 0, c.starts) << barricade::NameOf(c.support) << " " << c.offset.x;
        EXPECT_EQ(Target() == nullptr, c.starts);
    }
}

TEST_F(SupportsTest, TheKeysPressTheSupportButtons) {
    StartWith({{SUPPORT::grenade, 1}, {SUPPORT::freeze, 1}, {SUPPORT::poison, 1}, {SUPPORT::big_bomb, 1}});
    // The same order as the SUPPORT values, since the loop turns its index into a support.
    const eng::Key keys[] = {eng::Key::G, eng::Key::F, eng::Key::P, eng::Key::B};
    for (int i = 0; i < 4; ++i) {
        const auto s = static_cast<SUPPORT>(i);
        Key(keys[i]);
        Frames(1);
        EXPECT_EQ(Unit(s).txtValue->text, "0") << barricade::NameOf(s);
        EXPECT_EQ(Data(s).DATA().iCurrentValue, 1) << "chosen, not yet thrown";
        EXPECT_EQ(Mode(), INPUT_TYPE::using_support);
        EXPECT_EQ(Supports().eCurrentSupport, s);
        // A different aim for each throw: x is 2, 3, 4 and then 5.
        Tap({2.f + i, -2.f});
        Seconds(1.2f);
        // One landing per key so far; an extra or missing throw stops the test at the support that
        // caused it.
        ASSERT_EQ(landings_.size(), static_cast<size_t>(i + 1));
        EXPECT_EQ(landings_.back().support, s);
        EXPECT_EQ(Data(s).DATA().iCurrentValue, 0);
    }
    EXPECT_FALSE(Game().PANEL_SUPPORT->activeInHierarchy()) << "keys work from the gun panel";
}

TEST_F(SupportsTest, SupportsSpentReachTheSaveFile) {
    StartWith({{SUPPORT::grenade, 3}, {SUPPORT::big_bomb, 2}});
    Throw(SUPPORT::grenade, {2.f, -1.f});
    Seconds(1.f);
    // Chooses a big bomb and leaves without throwing it, so one save shows both a spent unit and
    // one merely set aside.
    Key(eng::Key::B);
    Frames(1);
    TheUiManager::Instance->LoadScene(TheUiManager::SCENE::LevelSelection);
    ASSERT_TRUE(RunUntil([&] { return world_->sceneName() == "LevelSelection"; }, 2.f));
    barricade::SaveStore store(barricade::TheDataManager::FileSystem());
    auto saved = store.Read(barricade::TheDataManager::Instance->SavePath());
    ASSERT_NE(saved.record, nullptr);
    EXPECT_EQ(saved.record->GetSupport(SUPPORT::grenade)->iCurrentValue, 2);
    EXPECT_EQ(saved.record->GetSupport(SUPPORT::big_bomb)->iCurrentValue, 2) << "chosen but never thrown";
    // Freeze was not given a count at the start, so the file must still hold the catalog's
    // starting value.
    EXPECT_EQ(saved.record->GetSupport(SUPPORT::freeze)->iCurrentValue,
              barricade::TheWeaponManager::Instance->GetSupport(SUPPORT::freeze)->ORIGINAL_DATA.iCurrentValue);
}

}  // namespace
}  // namespace battle3_test
