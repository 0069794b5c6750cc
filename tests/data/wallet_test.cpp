// The wallet: purchases refused when short, credits that stop at the ceiling
// instead of wrapping, negative amounts refused, an unlock that reaches the
// file as one save holding both the flag and the gems, and one board update
// per change (none for a refusal).
#include "data/wallet.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>

#include "data/catalog_records.h"
#include "data/gun_data.h"
#include "data/save_file.h"
#include "data/the_player_data.h"
#include "data/the_weapon_manager.h"
#include "data/unlock_announcement.h"
#include "data_env.h"

namespace {

using barricade::RewardData;
using barricade::ThePlayerData;
using barricade::Wallet;
using E = barricade::TheEnumManager;
using SUPPORT = E::SUPPORT;

constexpr int kMax = Wallet::kMaxGems;

/// A record with one grenade entry (no freeze entry), and what the wallet
/// tells the outside world: saves and changes.
struct Probe {
    // The record comes before the wallet because members are built in declared order and the
    // wallet is handed the record.
    ThePlayerData record;
    int saves = 0, changes = 0;
    std::function<void()> onSave;
    // Both callbacks capture this, so a Probe has to stay where it was built: a copy's wallet
    // would still count into the first one. The wallet works on this very record, which is why
    // tests can fill it after construction and read the results from it.
    Wallet wallet{record,
                  [this] {
                      ++saves;
                      // Calling an empty std::function throws, and only the unlock test sets
                      // onSave.
                      if (onSave) onSave();
                  },
                  [this] { ++changes; }};

    Probe(int gems, int grenades) {
        record.iGem = gems;
        record.LIST_SUPPORT.push_back(
            std::make_shared<barricade::SuData>(barricade::SuData{SUPPORT::grenade, grenades}));
    }
    // Dereferences without a check because the constructor adds the grenade entry.
    int Grenades() const { return record.GetSupport(SUPPORT::grenade)->iCurrentValue; }
};

struct MoneyCase {
    const char* what;
    int gems, grenades;
    std::function<bool(Wallet&)> op;
    // The value op returns, which is not the same as a change: spending 0 gems succeeds, yet moves
    // nothing and sends no board update.
    bool happened;
    int gemsAfter, grenadesAfter, changes;
};

TEST(Wallet, SpendsAndCreditsOnlyWhatItMayAndTellsTheBoardOncePerChange) {
    // The limits are tried from both sides. Crediting INT_MAX to kMax - 10 would overflow an int
    // if simply added, so it has to end at kMax; a balance already at INT_MAX stays there rather
    // than being cut down to the ceiling. Freeze has no entry in Probe, so those rows check
    // refusal, and trying to buy one must leave the 10 gems unspent.
    const MoneyCase cases[] = {
        {"spend short", 99, 0, [](Wallet& w) { return w.Spend(100); }, false, 99, 0, 0},
        {"spend all", 100, 0, [](Wallet& w) { return w.Spend(100); }, true, 0, 0, 1},
        {"spend nothing", 5, 0, [](Wallet& w) { return w.Spend(0); }, true, 5, 0, 0},
        {"spend negative", 5, 0, [](Wallet& w) { return w.Spend(-10); }, false, 5, 0, 0},
        {"spend from an edited negative save", -35, 0, [](Wallet& w) { return w.Spend(1); }, false, -35, 0, 0},
        {"credit", 200, 0, [](Wallet& w) { return w.Credit(50); }, true, 250, 0, 1},
        {"credit negative", 200, 0, [](Wallet& w) { return w.Credit(-50); }, false, 200, 0, 0},
        {"credit past the ceiling", kMax - 10, 0, [](Wallet& w) { return w.Credit(INT_MAX); }, true, kMax, 0, 1},
        {"credit at the ceiling", kMax, 0, [](Wallet& w) { return w.Credit(1); }, true, kMax, 0, 0},
        {"credit above the ceiling", INT_MAX, 0, [](Wallet& w) { return w.Credit(INT_MAX); }, true, INT_MAX, 0, 0},
        {"use a support", 0, 1, [](Wallet& w) { return w.SpendSupport(SUPPORT::grenade); }, true, 0, 0, 1},
        {"use a support at zero", 0, 0, [](Wallet& w) { return w.SpendSupport(SUPPORT::grenade); }, false, 0, 0, 0},
        {"use a support without entry", 0, 0, [](Wallet& w) { return w.SpendSupport(SUPPORT::freeze); }, false, 0, 0,
         0},
        {"credit supports", 0, 2, [](Wallet& w) { return w.CreditSupport(SUPPORT::grenade, 3); }, true, 0, 5, 1},
        {"credit supports negative", 0, 2, [](Wallet& w) { return w.CreditSupport(SUPPORT::grenade, -3); }, false, 0, 2,
         0},
        {"credit supports past the ceiling", 0, Wallet::kMaxSupports - 1,
         [](Wallet& w) { return w.CreditSupport(SUPPORT::grenade, INT_MAX); }, true, 0, Wallet::kMaxSupports, 1},
        {"credit supports without entry", 0, 0, [](Wallet& w) { return w.CreditSupport(SUPPORT::freeze, 1); }, false, 0,
         0, 0},
        {"buy a support", 10, 0, [](Wallet& w) { return w.BuySupport(SUPPORT::grenade, 10); }, true, 0, 1, 1},
        {"buy a support short", 9, 0, [](Wallet& w) { return w.BuySupport(SUPPORT::grenade, 10); }, false, 9, 0, 0},
        {"buy a support without entry", 10, 0, [](Wallet& w) { return w.BuySupport(SUPPORT::freeze, 10); }, false, 10,
         0, 0},
    };
    for (const MoneyCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new Probe for each row keeps balances and counters from carrying over.
        Probe p(c.gems, c.grenades);
        EXPECT_EQ(c.op(p.wallet), c.happened);
        EXPECT_EQ(p.record.iGem, c.gemsAfter);
        EXPECT_EQ(p.Grenades(), c.grenadesAfter);
        EXPECT_EQ(p.changes, c.changes);
        EXPECT_EQ(p.saves, 0);  // purchases are written when their screen closes
    }
}

class WalletUnlock : public data_test::DataDirTest {};

TEST_F(WalletUnlock, WritesTheFlagAndTheGemsInOneSaveOrNothing) {
    // What the file would get at each save, and when the notice showed.
    struct Seen {
        int gems;
        bool unlocked;
        int notices;
    };
    const struct {
        const char* what;
        int gems, price;
        // catalogForm picks the overload: true unlocks through a GunData, false through the bare
        // record entry. A price of 0 still counts as happened, with one save and one change,
        // because the flag flips even though no gems move.
        bool alreadyUnlocked, catalogForm, happened;
    } cases[] = {
        {"bought", 200, 150, false, true, true},
        {"bought with the last gem", 150, 150, false, true, true},
        {"earned by progress", 20, 0, false, true, true},
        {"short", 149, 150, false, true, false},
        {"already unlocked", 500, 150, true, true, false},
        {"negative price", 20, -5, false, true, false},
        {"record entry, bought", 200, 150, false, false, true},
        {"record entry, short", 149, 150, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Probe p(c.gems, 0);
        auto entry = std::make_shared<barricade::WeData>();
        entry->eWeapon = E::WEAPON::shotgun;
        entry->bUnlocked = c.alreadyUnlocked;
        p.record.LIST_WEAPON.push_back(entry);
        barricade::GunData gun;
        // The gun shares this entry, so an unlock made through the gun shows up in
        // entry->bUnlocked.
        gun.DATA(entry);
        int notices = 0;
        barricade::UnlockAnnouncement::Show = [&](RewardData*) { ++notices; };
        std::vector<Seen> seen;
        // Copies the state at the moment of saving. For 200 gems and a price of 150 the single
        // snapshot must read 50 gems and unlocked; paying or flipping the flag after the save
        // would show up as 200 or false.
        p.onSave = [&] { seen.push_back({p.record.iGem, entry->bUnlocked, notices}); };

        const bool happened = c.catalogForm ? p.wallet.Unlock(gun, c.price) : p.wallet.Unlock(*entry, c.price);
        EXPECT_EQ(happened, c.happened);
        if (c.happened) {
            // Stops before seen[0] is read when there was no save, and catches a second save too.
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_EQ(seen[0].gems, c.gems - c.price);
            EXPECT_TRUE(seen[0].unlocked);
            EXPECT_EQ(seen[0].notices, c.catalogForm ? 1 : 0);  // the catalog form announces before the save
            EXPECT_EQ(p.changes, 1);
        } else {
            EXPECT_TRUE(seen.empty());
            EXPECT_EQ(p.record.iGem, c.gems);
            // Compared with the starting flag, since in the already unlocked row it must stay
            // true.
            EXPECT_EQ(entry->bUnlocked, c.alreadyUnlocked);
            EXPECT_EQ(notices, 0);
            EXPECT_EQ(p.changes, 0);
        }
    }
}

class WalletOfTheDataManager : public data_test::ManagersTest {};

TEST_F(WalletOfTheDataManager, AnUnlockReachesTheSaveFileWithItsPrice) {
    Start();
    auto* shotgun = barricade::TheWeaponManager::Instance->GetWeapon(E::WEAPON::shotgun);
    ASSERT_NE(shotgun, nullptr);
    ASSERT_FALSE(shotgun->bUNLOCKED());
    // Price plus 7 leaves exactly 7 after payment, whatever the catalog price is.
    record().iGem = shotgun->iPriceToUnlock + 7;
    int changes = 0;
    ASSERT_TRUE(barricade::WalletOf(dm(), [&] { ++changes; }).Unlock(*shotgun, shotgun->iPriceToUnlock));
    EXPECT_EQ(changes, 1);
    std::string why;
    // Read back from disk through a separate store, so the record in memory can't stand in for
    // what was written; why is printed if no record comes back.
    auto onDisk = barricade::SaveStore(barricade::SaveFileSystem::Posix()).ReadOne(SavePath(), why);
    ASSERT_NE(onDisk, nullptr) << why;
    EXPECT_EQ(onDisk->iGem, 7);
    EXPECT_TRUE(onDisk->GetWeapon(E::WEAPON::shotgun)->bUnlocked);
}

TEST(WalletRewards, EachRewardIsOneChangeAndOneSave) {
    const struct {
        E::REWARD kind;
        // Does not set the amount for the gift pack: a value of 9 still gives 1 of each support.
        int value;
        // Scales the victory gems: 100 at 0.4 is 40, doubled 80. At 0.05 the result is 10 rather
        // than 5, so low values do not follow the plain product.
        float defenceLeft;
        bool doubled;
        int gems;                              // gained
        int grenade, freeze, poison, bigBomb;  // gained
        // The gift pack fills four supports and still counts as one change.
        int changes;
        bool credited;
    } cases[] = {
        {E::REWARD::ads_gift_pack_4, 9, 1.f, false, 0, 1, 1, 1, 1, 1, true},
        {E::REWARD::check_in_d7_grenade, 3, 1.f, false, 0, 3, 0, 0, 0, 1, true},
        {E::REWARD::check_in_d1_gem, 40, 1.f, false, 40, 0, 0, 0, 0, 1, true},
        {E::REWARD::unlock_gun_shotgun, 9, 1.f, false, 0, 0, 0, 0, 0, 0, false},
        {E::REWARD::victory_gem_normal, 100, 0.4f, true, 80, 0, 0, 0, 0, 1, true},
        {E::REWARD::victory_gem_normal, 100, 0.05f, false, 10, 0, 0, 0, 0, 1, true},
        // Doubling a huge amount stops at the ceiling rather than wrapping.
        {E::REWARD::victory_gem_easy, 2'000'000'000, 1.f, true, kMax, 0, 0, 0, 0, 1, true},
    };
    for (const auto& c : cases) {
        // The suffix tells the two victory_gem_normal rows apart in a failure message.
        SCOPED_TRACE(std::string(barricade::NameOf(c.kind)) + (c.doubled ? " doubled" : ""));
        Probe p(0, 0);
        // Probe brings only the grenade entry, and a support without an entry can't be credited,
        // so the other three are added at 0.
        for (SUPPORT s : {SUPPORT::freeze, SUPPORT::poison, SUPPORT::big_bomb})
            p.record.LIST_SUPPORT.push_back(std::make_shared<barricade::SuData>(barricade::SuData{s, 0}));
        RewardData reward;
        reward.eReward = c.kind;
        reward.iValue = c.value;
        EXPECT_EQ(reward.GetReward(p.wallet, c.defenceLeft, c.doubled), c.credited);
        EXPECT_EQ(p.record.iGem, c.gems);
        EXPECT_EQ(p.Grenades(), c.grenade);
        EXPECT_EQ(p.record.GetSupport(SUPPORT::freeze)->iCurrentValue, c.freeze);
        EXPECT_EQ(p.record.GetSupport(SUPPORT::poison)->iCurrentValue, c.poison);
        EXPECT_EQ(p.record.GetSupport(SUPPORT::big_bomb)->iCurrentValue, c.bigBomb);
        EXPECT_EQ(p.changes, c.changes);
        EXPECT_EQ(p.saves, 1);  // written even when nothing is credited
    }
}

}  // namespace
