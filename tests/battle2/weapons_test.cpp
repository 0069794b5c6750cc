// The gun hand and the gun kinds on the real battle screen: fire timing,
// magazine and stock, reloads, aiming, walking, and what each kind sends out.
#include "battle/bullet.h"
#include "battle/guns.h"
#include "battle/the_object_pooling_manager.h"
#include "battle2_env.h"
#include "engine/core/game_object.h"
#include "engine/render/renderer.h"

namespace battle2_test {
namespace {

using POOL = TheEnumManager::POOLING_OBJECT;

// Collects the landings of shots. The bullet event calls Hit through a pointer to this object, so
// the object has to stay alive and in place as long as it is subscribed.
struct Landing {
    std::vector<std::pair<WEAPON, eng::Vector2>> hits;
    // World time of the first landing since hits was last empty. It is -1 until a landing comes in
    // while world is set.
    double firstAt = -1.0;
    eng::World* world = nullptr;
    // The parameters match what the bullet event sends: gun, place, radius and damage. The last
    // two play no part in these checks and stay unnamed.
    void Hit(WEAPON w, eng::Vector2 p, float, int) {
        // This test has to come before the push, because an empty list is what marks a landing as
        // the first. Clearing hits is therefore enough to time the next shot anew; firstAt itself
        // needs no reset.
        if (hits.empty() && world) firstAt = world->time();
        hits.push_back({w, p});
    }
};

// Far from the start target, to the right of the line, under no control.
constexpr eng::Vector2 kField{6.f, -3.5f};

// A held touch waits for the bullet load and then for the fire interval, 0.4 + 0.4 = 0.8 s between
// shots. Letting go resets the fire countdown, so separate taps wait for the load alone.
TEST_F(GameplayTest, HeldTouchFiresAboutEveryTwoIntervalsAndTapsEveryOne) {
    // The colt: 0.4 s interval and bullet load, eight to a magazine.
    Start(0);
    Down(kField);
    // Three seconds end between the fourth shot at 2.4 s and a fifth that would come at 3.2 s, so
    // a frame more or less cannot change the count.
    Seconds(3.f);
    Up();
    Frames(1);
    EXPECT_EQ(rec_.iShots, 4) << "at 0, 0.8, 1.6 and 2.4 s";

    // A fresh battle, so that the bounds below count the taps alone and the magazine is full
    // again.
    Start(0);
    // Thirty taps of six frames make 3 s, one tap every 0.1 s. At best a shot goes every 0.4 s,
    // which gives 8; if each load ends just after a tap, the next shot waits until 0.5 s, which
    // gives 6. Eight is also the whole magazine, so no reload gets in between.
    for (int i = 0; i < 30; ++i) {
        Down(kField);
        Frames(1);
        Up();
        Frames(5);
    }
    EXPECT_GE(rec_.iShots, 6);
    EXPECT_LE(rec_.iShots, 8);
}

// The second touch begins inside the first shot's 0.4 s load. At 0.3 s it is still held back; at
// 0.45 s the load is over and it has fired without a new press and without a further interval.
TEST_F(GameplayTest, ATouchThatStartsWhileABulletLoadsFiresWhenItEnds) {
    Start(0);
    Tap(kField);
    ASSERT_EQ(rec_.iShots, 1);
    Down(kField);
    Seconds(0.3f);
    EXPECT_EQ(rec_.iShots, 1);
    Seconds(0.15f);
    EXPECT_EQ(rec_.iShots, 2);
    Up();
    Frames(1);
}

// Follows a rifle whose five rounds are all it has: the last shot empties magazine and stock
// together, the soldier changes guns, and the reload that began can only finish once the rifle is
// in hand again.
TEST_F(GameplayTest, AStockSmallerThanTheMagazineAndAReloadWithAnEmptyStock) {
    PrepareRecord([](barricade::ThePlayerData& r) { Equip(r, WEAPON::ak47, 5); });
    Start(0);
    Key(eng::Key::Num2);
    Frames(1);
    ASSERT_EQ(Weapons().CURRENT_GUN_DATA->DATA().eWeapon, WEAPON::ak47);
    // Hand() gives the hand of the current gun, which changes when the rifle runs dry. The pointer
    // keeps hold of the rifle's hand while it is hidden.
    barricade::HandOfWeapon* ak = &Hand();
    EXPECT_EQ(ak->iAmmoInMagazine, 5) << "the magazine is a window onto the stock";
    for (int i = 0; i < 5; ++i) {
        Tap(kField);
        Seconds(0.3f);
    }
    EXPECT_EQ(rec_.iShots, 5);
    EXPECT_EQ(ak->iAmmoInMagazine, 0);
    EXPECT_EQ(barricade::TheWeaponManager::Instance->GetWeapon(WEAPON::ak47)->DATA().iCurrentAmmo, 0);
    EXPECT_EQ(rec_.iNoBullet, 1) << "said right after the shot that emptied the stock";
    // The soldier took up his first gun; the rifle's reload waits in its hidden hand.
    EXPECT_EQ(Weapons().CURRENT_GUN_DATA->DATA().eWeapon, WEAPON::colt_python);
    EXPECT_TRUE(ak->bLOADING_MAGAZINE());
    const float left = ak->_fTimeWaitToReloadMagazine;
    // Longer than the whole two-second reload: a countdown that ran on in the hidden hand would be
    // over by now.
    Seconds(3.f);
    EXPECT_FLOAT_EQ(ak->_fTimeWaitToReloadMagazine, left);

    Key(eng::Key::Num2);
    // Counted after the change of gun, so that the one sound expected below is that of the reload
    // ending. It plays even though no round was loaded.
    const int cannot = CountSound(SOUND::ui_cannot);
    ASSERT_TRUE(RunUntil([&] { return !ak->bLOADING_MAGAZINE(); }, 2.5f));
    EXPECT_EQ(CountSound(SOUND::ui_cannot), cannot + 1);
    EXPECT_EQ(ak->iAmmoInMagazine, 0) << "nothing to load from";
    // The next attempt finds no ammunition and goes back to the first gun.
    // (The hand was put away in the frame of its last shot, so its fire
    // countdown was not reset by that touch's release.)
    Down(kField);
    // Held instead of tapped, to give what is left of the fire countdown time to run out.
    Seconds(0.3f);
    Up();
    Frames(1);
    EXPECT_EQ(barricade::TheWeaponManager::Instance->GetWeapon(WEAPON::ak47)->DATA().iCurrentAmmo, 0);
    EXPECT_EQ(rec_.iNoBullet, 2);
    EXPECT_EQ(Weapons().CURRENT_GUN_DATA->DATA().eWeapon, WEAPON::colt_python);
}

// The eighth shot starts the reload by itself; no key is pressed. A tap during it is dropped and
// not kept for later.
TEST_F(GameplayTest, TheMagazineEmptiesAndReloadsForTwoSeconds) {
    Start(0);
    for (int i = 0; i < 8; ++i) {
        Tap(kField);
        Seconds(0.4f);
    }
    ASSERT_EQ(rec_.iShots, 8);
    EXPECT_TRUE(Hand().bLOADING_MAGAZINE());
    EXPECT_FLOAT_EQ(Game().m_WeaponShell.imaBar->fillAmount, 0.f);
    Tap(kField);
    EXPECT_EQ(rec_.iShots, 8) << "no shot while the magazine reloads";
    // The 0.4 s after the last shot already belong to the reload, so 2.1 s more is ample for a
    // two-second one.
    ASSERT_TRUE(RunUntil([&] { return !Hand().bLOADING_MAGAZINE(); }, 2.1f));
    EXPECT_EQ(Hand().iAmmoInMagazine, 8);
    EXPECT_FLOAT_EQ(Game().m_WeaponShell.imaBar->fillAmount, 1.f);
    // Rounds leave the stock when they are fired, not when the magazine is filled: it holds eight
    // again, yet the stock is down by just the eight shots.
    EXPECT_EQ(barricade::TheWeaponManager::Instance->GetWeapon(WEAPON::colt_python)->DATA().iCurrentAmmo, 999999 - 8);
}

TEST_F(GameplayTest, AFullMagazineOrAnEmptyStockRefusesTheReload) {
    PrepareRecord([](barricade::ThePlayerData& r) { Equip(r, WEAPON::ak47, 5); });
    Start(0);
    // The colt's magazine is full, as its bar shows: the reload says no and nothing starts.
    ASSERT_FLOAT_EQ(Game().m_WeaponShell.imaBar->fillAmount, 1.f);
    // A running tally of the refusal sound. It is raised inside the check where a sound is
    // expected and left alone where none should come, so an extra sound anywhere in between also
    // fails.
    int cannot = CountSound(SOUND::ui_cannot);
    Key(eng::Key::R);
    EXPECT_FALSE(Hand().bLOADING_MAGAZINE());
    EXPECT_EQ(CountSound(SOUND::ui_cannot), ++cannot);
    Tap(kField);
    EXPECT_EQ(rec_.iShots, 1);
    EXPECT_EQ(Hand().iAmmoInMagazine, 7) << "a refused reload leaves the gun as it was";

    // One round out: the reload runs, and a second press does not start it again.
    Key(eng::Key::R);
    EXPECT_TRUE(Hand().bLOADING_MAGAZINE());
    EXPECT_EQ(CountSound(SOUND::ui_cannot), cannot);
    Seconds(1.f);
    Key(eng::Key::R);
    EXPECT_EQ(CountSound(SOUND::ui_cannot), ++cannot);
    // One second of the reload has passed. The 1.1 s allowed cover the remaining second but not
    // the two that a restart by the second press would need.
    ASSERT_TRUE(RunUntil([&] { return !Hand().bLOADING_MAGAZINE(); }, 1.1f)) << "the first press's two seconds";
    EXPECT_EQ(Hand().iAmmoInMagazine, 8);
    ++cannot;  // a finished reload says so

    // The rifle's five rounds all sit in its magazine of thirty: nothing more to load.
    Key(eng::Key::Num2);
    Frames(1);
    ASSERT_EQ(Weapons().CURRENT_GUN_DATA->DATA().eWeapon, WEAPON::ak47);
    barricade::HandOfWeapon* ak = &Hand();
    ASSERT_EQ(ak->iAmmoInMagazine, 5);
    Key(eng::Key::R);
    EXPECT_FALSE(ak->bLOADING_MAGAZINE());
    EXPECT_EQ(CountSound(SOUND::ui_cannot), ++cannot);
    // Emptied: its own reload finds no stock, and the button then refuses too.
    for (int i = 0; i < 5; ++i) {
        Tap(kField);
        Seconds(0.3f);
    }
    ASSERT_EQ(barricade::TheWeaponManager::Instance->GetWeapon(WEAPON::ak47)->DATA().iCurrentAmmo, 0);
    // The empty rifle was put away with its reload pending, and that countdown stands still until
    // the rifle is taken up again.
    Key(eng::Key::Num2);
    ASSERT_TRUE(RunUntil([&] { return !ak->bLOADING_MAGAZINE(); }, 2.5f));
    ASSERT_EQ(&Hand(), ak);
    EXPECT_EQ(ak->iAmmoInMagazine, 0);
    // Counted afresh, since the reload that just ended made the same sound. From here only the
    // button's refusal can add one.
    cannot = CountSound(SOUND::ui_cannot);
    Key(eng::Key::R);
    EXPECT_FALSE(ak->bLOADING_MAGAZINE());
    EXPECT_EQ(CountSound(SOUND::ui_cannot), cannot + 1);
}

// The angle is that of the line from the hand to the touch, in degrees: 10 right and 10 up gives
// 45, 10 right and 10 down gives -45, level gives 0.
TEST_F(GameplayTest, TheGunTurnsTowardsTheTouch) {
    Start(0);
    const eng::Vector2 hand = Hand().GetPos();
    struct Case {
        eng::Vector2 at;
        float angle;
    };
    const Case cases[] = {{{hand.x + 10.f, hand.y}, 0.f},
                          {{hand.x + 10.f, hand.y + 10.f}, 45.f},
                          {{hand.x + 10.f, hand.y - 10.f}, -45.f}};
    for (const Case& c : cases) {
        Seconds(0.5f);  // the last shot's load
        Tap(c.at);
        // The soldier's breathing moves the shoulder by about a hundredth.
        EXPECT_NEAR(Hand()._angle, c.angle, 0.15f);
        EXPECT_NEAR(Hand().transform().rotation(), c.angle, 0.15f);
    }
    // Two equal points have no direction between them; the result is then a fixed -90, not 0.
    EXPECT_FLOAT_EQ(Hand().GetRoatateZ({1.f, 1.f}, {1.f, 1.f}), -90.f);

    // Behind the line the touch neither aims nor fires.
    const int shots = rec_.iShots;
    // Lets the last shot's load run out, so that the missing shot can only be due to where the
    // touch is.
    Seconds(0.5f);
    Tap({-6.5f, 3.f});
    EXPECT_EQ(rec_.iShots, shots);
    // Still the angle of the last case above: the ignored touch did not turn the gun.
    EXPECT_NEAR(Hand()._angle, -45.f, 0.15f);
}

TEST_F(GameplayTest, AHeldTouchWalksTheSoldierAfterASecond) {
    Start(0);
    barricade::Soldier& soldier = *barricade::Soldier::Instance;
    const float y0 = soldier.GetCurrentPos().y;
    // Only 0.6 above the soldier, so the walk is short: he stops within 0.5 of the touch, after
    // about 0.1, or ten steps of 0.01.
    Down({4.f, y0 + 0.6f});
    Seconds(0.98f);
    EXPECT_FLOAT_EQ(soldier.GetCurrentPos().y, y0);
    EXPECT_FALSE(soldier.IsMoving);
    Seconds(0.1f);
    EXPECT_TRUE(soldier.IsMoving);
    EXPECT_GT(soldier.GetCurrentPos().y, y0);
    // 0.01 a frame until the touch is no more than 0.5 away.
    Seconds(1.f);
    // The tolerance is one step and a little over, as rounding may end the walk a step early or
    // late.
    EXPECT_NEAR(soldier.GetCurrentPos().y, y0 + 0.1f, 0.0101f);
    EXPECT_FALSE(soldier.IsMoving);
    Up();
    Frames(1);

    // Far below the field: down to -0.8 and no lower, walking on.
    Down({4.f, -5.f});
    // One second goes on the wait before walking. The other three, at 0.01 a frame, are enough for
    // up to 1.8 of way.
    Seconds(4.f);
    EXPECT_NEAR(soldier.GetCurrentPos().y, -0.8f, 1e-4f);
    // The touch at -5 stays more than 0.5 away, so he keeps walking in place at the limit.
    EXPECT_TRUE(soldier.IsMoving);
    Up();
    Frames(1);
    EXPECT_FALSE(soldier.IsMoving);
    // Letting go puts the full second back, so the next held touch has to wait all of it again.
    EXPECT_FLOAT_EQ(Hand().fCountTimeToMove, 1.f);
}

TEST_F(GameplayTest, EachGunKindSendsItsOwnShot) {
    PrepareRecord([](barricade::ThePlayerData& r) {
        for (WEAPON k : {WEAPON::shotgun, WEAPON::m134, WEAPON::firegun, WEAPON::bazoka, WEAPON::stun_gun})
            Equip(r, k, 20);
    });
    struct Case {
        WEAPON gun;
        WEAPON reported;
        SOUND sound;
        POOL pool;  // bullet_fire for none: the bolt needs no pool
        bool pooled;
    };
    const Case cases[] = {
        {WEAPON::colt_python, WEAPON::colt_python, SOUND::sfx_gun_glock, POOL::bullet, true},
        {WEAPON::m134, WEAPON::m134, SOUND::sfx_gun_gunmachine, POOL::bullet, true},
        {WEAPON::shotgun, WEAPON::shotgun, SOUND::sfx_gun_shotgun, POOL::bullet_of_shotgun, true},
        {WEAPON::firegun, WEAPON::firegun, SOUND::sfx_gun_firegun, POOL::bullet_fire, true},
        {WEAPON::bazoka, WEAPON::bazoka, SOUND::sfx_gun_bazoka, POOL::bullet_of_bazoka, true},
        {WEAPON::stun_gun, WEAPON::stun_gun, SOUND::sfx_gun_electric, POOL::bullet, false},
    };
    Start(0);
    Landing landing;
    landing.world = world_.get();
    // The event keeps the address of this local, and the Unsubscribe after the loop names the same
    // object and method to end it.
    TheEventManager::OnBulletCompleted.Subscribe<&Landing::Hit>(&landing);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.gun)));
        Weapons().ChooseWeapon(c.gun);
        // Time for the previous case's shot to be over and done before the records are cleared; a
        // late landing would otherwise be taken for this gun's.
        Seconds(2.f);
        landing.hits.clear();
        Sounds().clear();
        const double shotAt = world_->time();
        Tap(kField);
        // The rocket is silent when it leaves and is heard by the time it lands; the other guns
        // sound with the shot.
        EXPECT_EQ(CountSound(c.sound), c.gun == WEAPON::bazoka ? 0 : 1);
        ASSERT_TRUE(RunUntil([&] { return !landing.hits.empty(); }, 3.f));
        EXPECT_EQ(CountSound(c.sound), 1);
        EXPECT_EQ(landing.hits.front().first, c.reported);
        const float miss = eng::Vector2::Distance(landing.hits.front().second, kField);
        if (c.gun == WEAPON::bazoka) {
            EXPECT_LT(miss, 1e-4f) << "a rocket lands on the touch";
        } else {
            EXPECT_LE(miss, barricade::GunKind::kSpread + 1e-4f);
        }
        if (!c.pooled) {
            // Within one frame of the tap; the tiny extra absorbs rounding in the subtraction of
            // times. Pooled shots have to fly first and so land later than that.
            EXPECT_LE(landing.firstAt - shotAt, 1.0 / 60.0 + 1e-9) << "the bolt hits at once";
        } else {
            EXPECT_GT(landing.firstAt - shotAt, 1.0 / 60.0);
        }
        auto* pool = barricade::TheObjectPoolingManager::Instance->GetObjectPooling(c.pool);
        int flying = 0;
        for (eng::GameObject* o : pool->LIST_POOL) flying += o->activeInHierarchy();
        if (c.pooled) {
            EXPECT_EQ(flying, 0) << "a landed shot is back in its pool";
        }
    }
    TheEventManager::OnBulletCompleted.Unsubscribe<&Landing::Hit>(&landing);
}

// With a stock of one the magazine holds one round, so each shot is followed by a reload. An
// ordinary gun would be out after the first; the default gun fires three times and still owns its
// round.
TEST_F(GameplayTest, ADefaultShotgunNeverSpendsItsStock) {
    PrepareRecord([](barricade::ThePlayerData& r) {
        Equip(r, WEAPON::shotgun, 1);
        r.GetWeapon(WEAPON::shotgun)->bIsDefaultGun = true;
    });
    Start(0);
    Weapons().ChooseWeapon(WEAPON::shotgun);
    Frames(2);
    const barricade::GunData& gun = *barricade::TheWeaponManager::Instance->GetWeapon(WEAPON::shotgun);
    EXPECT_EQ(Hand().iAmmoInMagazine, 1);
    for (int i = 0; i < 3; ++i) {
        Tap(kField);
        // Both loads must be over, or the next tap would be dropped and the count fall short.
        ASSERT_TRUE(RunUntil([&] { return !Hand().bLOADING_MAGAZINE() && !Hand().bLOADING_BULLET(); }, 3.5f));
    }
    EXPECT_EQ(rec_.iShots, 3) << "the magazine empties and reloads, the stock stays";
    EXPECT_EQ(gun.DATA().iCurrentAmmo, 1);
    EXPECT_EQ(rec_.iNoBullet, 0);
}

TEST_F(GameplayTest, TheRocketPathFollowsTheTargetsDistance) {
    PrepareRecord([](barricade::ThePlayerData& r) { Equip(r, WEAPON::bazoka, 5); });
    Start(0);
    Weapons().ChooseWeapon(WEAPON::bazoka);
    Frames(2);
    // The path members belong to the rocket gun's own class, and the cast also proves that the
    // right hand was taken up.
    auto* rocket = dynamic_cast<barricade::Gun_Bazoka*>(&Hand());
    ASSERT_NE(rocket, nullptr);
    EXPECT_EQ(rocket->iTotalFar, 6);
    EXPECT_EQ(rocket->iTotalNear, 5);
    EXPECT_EQ(rocket->iTotalCloser, 4);
    struct Case {
        float x;
        int points;
    };
    // The cases close in on the two limits from both sides: 0.2 gives four points and 0.5 five,
    // 5.7 still five and 6 six.
    for (const Case c : {Case{6.f, 6}, Case{0.2f, 4}, Case{0.5f, 5}, Case{5.7f, 5}}) {
        SCOPED_TRACE(c.x);
        // Called directly, without a shot. The path is built anew each time; points added to the
        // old ones would fail the size check from the second case on.
        rocket->UpdateRoad({c.x, -1.f});
        ASSERT_EQ(static_cast<int>(rocket->LIST_PATH.size()), c.points);
        EXPECT_EQ(rocket->LIST_PATH.back(), (eng::Vector2{c.x, -1.f}));
        EXPECT_LT(rocket->LIST_PATH.front().x, -5.f) << "it leaves from the gun";
    }
}

TEST_F(GameplayTest, FlyingShotsStandStillUnderAPopup) {
    PrepareRecord([](barricade::ThePlayerData& r) { Equip(r, WEAPON::bazoka, 5); });
    Start(0);
    Weapons().ChooseWeapon(WEAPON::bazoka);
    Frames(2);
    Tap({8.f, -3.f});
    // Long enough for the rocket to be under way, short enough that it has not landed.
    Frames(6);
    auto* pool = barricade::TheObjectPoolingManager::Instance->GetObjectPooling(POOL::bullet_of_bazoka);
    eng::GameObject* flying = nullptr;
    for (eng::GameObject* o : pool->LIST_POOL)
        if (o->activeInHierarchy()) flying = o;
    ASSERT_NE(flying, nullptr);
    TheUiManager::Instance->ShowPopup(POP_UP::note);
    const eng::Vector3 at = flying->transform().position();
    Seconds(1.f);
    // Compared exactly, as even a slight drift under the popup would be movement.
    EXPECT_EQ(flying->transform().position(), at);
    EXPECT_TRUE(flying->activeInHierarchy());
    TheUiManager::Instance->HidePopup(POP_UP::note);
    Frames(2);
    EXPECT_NE(flying->transform().position(), at);
}

// The stroke index goes from 1 to 2 with the first bolt and back to 1 with the second, so two
// shots show the full cycle.
TEST_F(GameplayTest, ConsecutiveBoltsAlternateTheirStrokes) {
    PrepareRecord([](barricade::ThePlayerData& r) { Equip(r, WEAPON::stun_gun, 5); });
    Start(0);
    Weapons().ChooseWeapon(WEAPON::stun_gun);
    Frames(2);
    auto* gun = dynamic_cast<barricade::Gun_Electric*>(&Hand());
    ASSERT_NE(gun, nullptr);
    ASSERT_NE(gun->line_renderer, nullptr);
    barricade::ElectricLine& bolt = *gun->line_renderer;
    EXPECT_EQ(bolt.iIndexOfMaterial, 1);
    Tap(kField);
    EXPECT_EQ(bolt.iIndexOfMaterial, 2);
    EXPECT_TRUE(bolt.line_renderer->enabled());
    EXPECT_FLOAT_EQ(bolt.line_renderer->positions.at(0).z, -40.f);
    Seconds(0.1f);
    EXPECT_FALSE(bolt.line_renderer->enabled()) << "shown for 0.05 s";
    // Waits out the gun's load, so that the second tap really fires.
    Seconds(0.5f);
    Tap(kField);
    EXPECT_EQ(bolt.iIndexOfMaterial, 1);
}

}  // namespace
}  // namespace battle2_test
