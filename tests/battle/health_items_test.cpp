// Zombie health and items: the shield, then the hat, then the body; damage
// numbers; falling items; items reset at every release.
#include "battle/remove_item.h"
#include "battle/text_value.h"
#include "battle/the_level.h"
#include "battle_env.h"
#include "data/zombie_data.h"
#include "engine/render/renderer.h"

namespace battle_test {
namespace {

using barricade::Zombie;
using HAT = TheEnumManager::HAT_OF_ZOMBIE;
using WEAPON_OF = TheEnumManager::WEAPON_OF_ZOMBIE;
using SHIELD = TheEnumManager::SHIELD_OF_ZOMBIE;

// Checks how a hit drains a zombie's points and what the player sees of it: the health bar, the
// damage number and the items that fall. The tests release a zombie through the scene, hit it with
// ReduceHp, then read its points and item state and search the shared pools for what is showing.
// Zombies, numbers and fallen items are pooled copies, so a test that hits repeatedly has to let
// earlier effects end before it counts again. Build has to run before a release, and pictures are
// packed before Build.
class HealthTest : public BattleTest {
protected:
    // Level 1, wave 0, easy, base 10: body 18, hat 5, shield 9 (total 32).
    Zombie* Armoured() {
        Zombie* z = scene_.Release(ZK::zombie_1, {2.f, 0.f}, false, HAT::Hat_MuThep, WEAPON_OF::NO_WEAPON,
                                   SHIELD::shield_steel);
        // With no speed it stays where it was released, even in tests that run frames.
        z->fSpeedMove = 0.f;
        return z;
    }
    // The bar is drawn by its horizontal scale, so this is the share of points left: 1 when full,
    // 12 / 32 = 0.375 after a hit of 20.
    float Bar(Zombie* z) const { return z->_tranOfHpBar->localScale().x; }
    // Gives the texts in pool order, skipping hidden copies. A number left over from an earlier
    // hit would be listed too.
    std::vector<std::string> NumbersShown() const {
        std::vector<std::string> out;
        for (eng::GameObject* o :
             barricade::TheObjectPoolingManager::Instance->GetObjectPooling(POOL::text_blood)->LIST_POOL)
            if (o->activeSelf()) out.push_back(o->GetComponent<barricade::TextValue>()->m_TextMesh->text);
        return out;
    }
};

TEST_F(HealthTest, PointsAtReleaseFromKindLevelWaveAndItems) {
    Build();
    // The figures below hold for a base of 10, so other data stops the test here instead of
    // failing on each sum.
    ASSERT_EQ(scene_.Kind(ZK::zombie_1)->iHpBase, 10);
    Zombie* z = Armoured();
    EXPECT_FLOAT_EQ(z->HEALTH->iHP, 18.f);
    EXPECT_FLOAT_EQ(z->HEALTH->iItemHat_Hp, 5.f);
    EXPECT_FLOAT_EQ(z->HEALTH->iItemShield_Hp, 9.f);
    // The original total covers the items: 18 + 5 + 9 = 32.
    EXPECT_FLOAT_EQ(z->HEALTH->iOriginalHp, 32.f);
    EXPECT_FLOAT_EQ(z->HEALTH->iCurrentTotalHeath, 32.f);
    EXPECT_FLOAT_EQ(Bar(z), 1.f);

    // Later waves add two points each on easy.
    scene_.level->iCurrentWave = 3;
    // The wave has to be set before the release that should feel it. Wave 3 gives 18 + 3 x 2 = 24,
    // and with no items the total equals the body.
    Zombie* later = scene_.Release(ZK::zombie_1, {2.f, 1.f});
    EXPECT_FLOAT_EQ(later->HEALTH->iHP, 24.f);
    EXPECT_FLOAT_EQ(later->HEALTH->iItemHat_Hp, 0.f);
    EXPECT_FLOAT_EQ(later->HEALTH->iOriginalHp, 24.f);
}

// One hit on a fresh armoured zombie; shield, hat and body are the points left afterwards, not the
// points taken.
struct HitCase {
    float hit;
    const char* shown;
    float shield, hat, body;
    bool shieldOff, hatOff;
};

TEST_F(HealthTest, ShieldThenHatThenBody) {
    Build();
    // Each layer passes on what it could not absorb: of 20, the shield takes 9 and the hat 5, so
    // the body falls from 18 to 12.
    const HitCase cases[] = {
        {20.f, "-20", 0.f, 0.f, 12.f, true, true},    // breaks both, 6 reach the body
        {9.f, "-9", 0.f, 5.f, 18.f, true, false},     // exactly the shield
        {8.f, "-8", 1.f, 5.f, 18.f, false, false},    // dents the shield only
        {14.f, "-14", 0.f, 0.f, 18.f, true, true},    // shield and hat exactly
        {0.f, "-0", 9.f, 5.f, 18.f, false, false},    // a hit of nothing still shows
        {2.7f, "-2", 6.3f, 5.f, 18.f, false, false},  // shown truncated, taken in full
    };
    for (const HitCase& c : cases) {
        Seconds(1.f);  // earlier numbers and falling items are gone
        Zombie* z = Armoured();
        z->HEALTH->ReduceHp(c.hit);
        EXPECT_EQ(NumbersShown(), std::vector<std::string>{c.shown});
        // A tolerance is needed because 9 - 2.7 is not exact in floating point.
        EXPECT_NEAR(z->HEALTH->iItemShield_Hp, c.shield, 1e-5f) << c.hit;
        EXPECT_NEAR(z->HEALTH->iItemHat_Hp, c.hat, 1e-5f) << c.hit;
        EXPECT_NEAR(z->HEALTH->iHP, c.body, 1e-5f) << c.hit;
        EXPECT_NEAR(Bar(z), (c.shield + c.hat + c.body) / 32.f, 1e-5f);
        EXPECT_EQ(z->ITEM_SYSTEM->eShield == SHIELD::NO_SHIELD, c.shieldOff);
        EXPECT_EQ(z->ITEM_SYSTEM->eHat == HAT::NO_HAT, c.hatOff);
        EXPECT_EQ(z->sprItem_Shield->gameObject().activeSelf(), !c.shieldOff);
        EXPECT_EQ(z->sprItem_Hat->gameObject().activeSelf(), !c.hatOff);
        // Each broken item drops one falling copy, so the count runs from 0 to 2.
        EXPECT_EQ(Showing(POOL::remove_item), int(c.shieldOff) + int(c.hatOff));
        EXPECT_TRUE(z->ALIVE);
        // Kills it so that its copy can be released again. This blow shows a number and may drop
        // items too, which the wait at the top of the next case clears.
        z->HEALTH->ReduceHp(1e6f);
    }
}

TEST_F(HealthTest, TheNumberAppearsAtTheCentreAndTheBodyAtZeroKills) {
    Build();
    Zombie* z = Armoured();
    const eng::Vector3 centre = z->_tranOfCenter->position();
    // 31 of 32 points: 9 from the shield, 5 from the hat and 17 from the body, which leaves
    // exactly 1.
    z->HEALTH->ReduceHp(31.f);
    EXPECT_TRUE(z->ALIVE);
    EXPECT_FLOAT_EQ(z->HEALTH->iHP, 1.f);
    for (eng::GameObject* o :
         barricade::TheObjectPoolingManager::Instance->GetObjectPooling(POOL::text_blood)->LIST_POOL)
        if (o->activeSelf()) {
            EXPECT_EQ(o->transform().position(), centre);
        }
    // Reaching exactly zero is already death; the points need not go below it.
    z->HEALTH->ReduceHp(1.f);
    EXPECT_FALSE(z->ALIVE);
    EXPECT_FLOAT_EQ(z->HEALTH->iHP, 0.f);
}

TEST_F(HealthTest, FallingItemCarriesTheItemsPicture) {
    PackStandIns({"item/hat_muthep", "item/shield_steel"});
    Build(true);
    Zombie* z = Armoured();
    // Picture and position are read while the hat is still worn, because losing it hides this
    // renderer.
    const eng::Sprite* hatPicture = z->sprItem_Hat->sprite;
    ASSERT_EQ(hatPicture, eng::SpriteAtlas::Get("item/hat_muthep"));
    ASSERT_NE(hatPicture, nullptr);
    const eng::Vector3 hatAt = z->sprItem_Hat->transform().position();
    z->HEALTH->ReduceHp(9.f);  // the shield goes first
    z->HEALTH->ReduceHp(5.f);  // then the hat
    // The shield's and the hat's falling copies show together, so the hat's is told apart by its
    // place. Exact equality works because no frame has run since the position was read.
    eng::GameObject* falling = nullptr;
    for (eng::GameObject* o :
         barricade::TheObjectPoolingManager::Instance->GetObjectPooling(POOL::remove_item)->LIST_POOL)
        if (o->activeSelf() && o->transform().position() == hatAt) falling = o;
    ASSERT_NE(falling, nullptr);
    EXPECT_EQ(falling->GetComponent<barricade::RemoveItem>()->sprItems->sprite, hatPicture);
    Seconds(1.f);
    EXPECT_FALSE(falling->activeSelf());
}

TEST_F(HealthTest, WeaponRaisesTheBiteByHalfAndStays) {
    Build();
    // Set before either release, so the expected bites are plain: 10 x 1.5 = 15 armed and 10 bare.
    scene_.Kind(ZK::zombie_4)->fDamage = 10.f;
    Zombie* armed = scene_.Release(ZK::zombie_4, {2.f, 0.f}, false, HAT::NO_HAT, WEAPON_OF::Weapon_Cole);
    EXPECT_FLOAT_EQ(armed->HEALTH->GetDamage(), 15.f);
    EXPECT_TRUE(armed->sprItem_Weapon->gameObject().activeSelf());
    // Leaves one body point: a weapon, unlike a shield or hat, is not knocked off by damage.
    armed->HEALTH->ReduceHp(armed->HEALTH->iHP - 1.f);
    EXPECT_EQ(armed->ITEM_SYSTEM->eWeapon, WEAPON_OF::Weapon_Cole);
    // The armed zombie is still alive, so this also shows that its bonus did not change the figure
    // shared by the kind.
    Zombie* bare = scene_.Release(ZK::zombie_4, {2.f, 1.f});
    EXPECT_FLOAT_EQ(bare->HEALTH->GetDamage(), 10.f);
}

TEST_F(HealthTest, KindsWithoutItemRenderersCarryNothing) {
    Build();
    Zombie* dog =
        scene_.Release(ZK::dog, {2.f, 0.f}, false, HAT::Hat_Viking, WEAPON_OF::weapon_GayGo, SHIELD::shield_wood);
    EXPECT_EQ(dog->ITEM_SYSTEM->eHat, HAT::NO_HAT);
    EXPECT_EQ(dog->ITEM_SYSTEM->eWeapon, WEAPON_OF::NO_WEAPON);
    EXPECT_EQ(dog->ITEM_SYSTEM->eShield, SHIELD::NO_SHIELD);
    // Equal totals mean that the refused hat and shield added no hidden points.
    EXPECT_FLOAT_EQ(dog->HEALTH->iOriginalHp, dog->HEALTH->iHP);
    EXPECT_FLOAT_EQ(dog->HEALTH->GetDamage(), scene_.Kind(ZK::dog)->GetDamage());
}

TEST_F(HealthTest, AReleaseWithoutItemsAfterALifeWithThemShowsNone) {
    PackStandIns({"item/hat_muthep", "item/shield_steel"});
    Build(true);
    Zombie* z = Armoured();
    EXPECT_TRUE(z->sprItem_Hat->gameObject().activeSelf());
    z->HEALTH->ReduceHp(1e6f);
    Zombie* again = scene_.Release(ZK::zombie_1, {2.f, 0.f});
    // The checks below mean something only if the pool handed back the very copy that wore the
    // items.
    ASSERT_EQ(again, z);
    EXPECT_EQ(z->ITEM_SYSTEM->eHat, HAT::NO_HAT);
    EXPECT_FALSE(z->sprItem_Hat->gameObject().activeSelf());
    EXPECT_FALSE(z->sprItem_Shield->gameObject().activeSelf());
    // Back to the bare body of 18; a total of 32 would mean that the old hat and shield were still
    // counted.
    EXPECT_FLOAT_EQ(z->HEALTH->iOriginalHp, 18.f);
    EXPECT_FLOAT_EQ(Bar(z), 1.f);
}

}  // namespace
}  // namespace battle_test
