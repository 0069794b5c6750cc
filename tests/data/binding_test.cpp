/*
 * Starts the data world through Start() and checks how the weapon, defence, support and upgrade
 * managers attach to the player record, and what reaches the save file. State that must exist at
 * binding time, such as an earlier save, a changed catalog or the counting file system, is put in
 * place before Start(). Afterwards the tests act through the manager singletons and compare
 * against record() or a fresh read from disk. Guns, defences and supports share their data object
 * with the record, while an upgrade holds its own entry and passes the equipped flag through.
 */
#include <gtest/gtest.h>

#include "data/player_data_xml.h"
#include "data/save_file.h"
#include "data/the_sprite_manager.h"
#include "data/the_upgrade_manager.h"
#include "data/the_weapon_manager.h"
#include "data_env.h"

namespace {

using barricade::SaveFileSystem;
using barricade::SaveStore;
using barricade::ThePlayerData;
using barricade::TheUpgradeManager;
using barricade::TheWeaponManager;
using E = barricade::TheEnumManager;
namespace fs = std::filesystem;

// The search resumes one character after each hit, so overlapping matches count too: "aa" in "aaa"
// gives 2. The tags searched for here cannot overlap, so the result is the number of elements.
int Count(const std::string& text, const std::string& needle) {
    int n = 0;
    for (size_t p = text.find(needle); p != std::string::npos; p = text.find(needle, p + 1)) ++n;
    return n;
}

// Counts completed saves: renames onto the save path.
class CountingFileSystem final : public SaveFileSystem {
public:
    SaveFileSystem& real = SaveFileSystem::Posix();
    // Compared as an exact string with the rename target, so a test has to set it before Start()
    // for the starting saves to be counted.
    std::string savePath;
    int saves = 0;
    bool Exists(const std::string& p) override { return real.Exists(p); }
    bool ReadAll(const std::string& p, std::string& out) override { return real.ReadAll(p, out); }
    bool WriteDurably(const std::string& p, std::string_view b) override { return real.WriteDurably(p, b); }
    bool Link(const std::string& a, const std::string& b) override { return real.Link(a, b); }
    bool Rename(const std::string& a, const std::string& b) override {
        // The comparison adds 1 for the save path and 0 for another target, so other renames leave
        // the count alone.
        saves += b == savePath;
        return real.Rename(a, b);
    }
    bool Remove(const std::string& p) override { return real.Remove(p); }
    bool SyncDirectory(const std::string& d) override { return real.SyncDirectory(d); }
};

class Binding : public data_test::ManagersTest {
protected:
    CountingFileSystem counting;  // outlives the world, which saves when it goes

    // A save left by an earlier session of this installation.
    void WriteExistingSave(const ThePlayerData& r) {
        // The flag is stored together with the save file, so both traces of an earlier session are
        // on disk before Start() runs.
        eng::Settings::SetInt("firsttime", 1);
        eng::Settings::Save();
        ASSERT_TRUE(SaveStore(SaveFileSystem::Posix()).Write(SavePath(), r));
    }
    // Reads the file through the real file system, so it shows what was written and not what the
    // managers hold in memory. A failed read is reported with its reason, but the function still
    // returns, because a gtest ASSERT cannot be used where a value is returned.
    std::string SavedXml() {
        std::string xml, why;
        EXPECT_TRUE(SaveStore(SaveFileSystem::Posix()).DecryptFile(SavePath(), xml, why)) << why;
        return xml;
    }
};

TEST_F(Binding, NewPlayerGetsEveryDefinitionAndOneSaveAfterBinding) {
    counting.savePath = SavePath();
    barricade::TheDataManager::SetFileSystem(&counting);
    Start();
    EXPECT_EQ(counting.saves, 2) << "the new record, then the bound one";

    auto* wm = TheWeaponManager::Instance.get();
    // Stops the test on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(record().LIST_WEAPON.size(), wm->LIST_WEAPON.size());
    for (size_t i = 0; i < wm->LIST_WEAPON.size(); ++i)
        EXPECT_EQ(record().LIST_WEAPON[i], wm->LIST_WEAPON[i]->DATA_ENTRY()) << "same object, catalog order";
    // Addresses are compared, not contents, so an equal copy in the record would fail.
    for (auto* d : wm->LIST_DEFENSE) EXPECT_EQ(record().GetDefense(d->DATA().eDefense), &d->DATA());
    for (auto* s : wm->LIST_SUPPORT) EXPECT_EQ(record().GetSupport(s->DATA()._support), &s->DATA());
    std::vector<E::WEAPON> equipped;
    for (auto* g : wm->LIST_EQUIPED_WEAPON) equipped.push_back(g->DATA().eWeapon);
    EXPECT_EQ(equipped, std::vector<E::WEAPON>{E::WEAPON::colt_python});

    const std::string xml = SavedXml();
    // Opening tags are counted, one for each entry, so the numbers equal the catalog's 10 guns, 3
    // defences, 20 upgrades and 4 supports.
    EXPECT_EQ(Count(xml, "<WeData>"), 10);
    EXPECT_EQ(Count(xml, "<DeData>"), 3);
    EXPECT_EQ(Count(xml, "<Updata>"), 20);
    EXPECT_EQ(Count(xml, "<SuData>"), 4);
    EXPECT_NE(xml.find("<iGem>200</iGem>"), std::string::npos);
}

TEST_F(Binding, ReturningPlayerKeepsTheRecordsEntries) {
    ThePlayerData saved;
    // The P90 goes in before the pistol, the reverse of catalog order, so the checks below can
    // tell the two orders apart. Only two of ten guns and one of twenty upgrades are stored, which
    // leaves the rest to be filled in by binding.
    saved.LIST_WEAPON.push_back(std::make_shared<barricade::WeData>(
        barricade::WeData{E::WEAPON::fn_p90, E::ITEM_LEVEL::level_3, true, true, 77, 0, false}));
    saved.LIST_WEAPON.push_back(std::make_shared<barricade::WeData>(
        barricade::WeData{E::WEAPON::colt_python, E::ITEM_LEVEL::level_1, true, true, 5, 0, true}));
    saved.LIST_UPGRADE.push_back(
        std::make_shared<barricade::Updata>(barricade::Updata{E::KIND_OF_UPGRADE::zombie_damage20, true}));
    saved.LIST_STAR = {1, 1};
    WriteExistingSave(saved);
    // Changing a definition's initial state does not touch an existing record.
    for (auto& g : catalog_->guns)
        if (g->ORIGINAL_DATA.eWeapon == E::WEAPON::fn_p90) g->ORIGINAL_DATA.iCurrentAmmo = 1;
    Start();

    auto* wm = TheWeaponManager::Instance.get();
    auto* p90 = wm->GetWeapon(E::WEAPON::fn_p90);
    // The saved 77 must win; reading 1 here would mean that the catalog's initial state had
    // replaced the record's entry.
    EXPECT_EQ(p90->DATA().iCurrentAmmo, 77);
    EXPECT_EQ(p90->DATA().eLevel, E::ITEM_LEVEL::level_3);
    // Equipped guns follow catalog order, not record order.
    std::vector<E::WEAPON> equipped;
    for (auto* g : wm->LIST_EQUIPED_WEAPON) equipped.push_back(g->DATA().eWeapon);
    EXPECT_EQ(equipped, (std::vector<E::WEAPON>{E::WEAPON::colt_python, E::WEAPON::fn_p90}));
    // Missing entries were appended after the stored ones.
    ASSERT_EQ(record().LIST_WEAPON.size(), 10u);
    EXPECT_EQ(record().LIST_WEAPON[0]->eWeapon, E::WEAPON::fn_p90);
    // One object: a change through the definition is a change of the record.
    p90->DATA().iCurrentAmmo = 12;
    EXPECT_EQ(record().GetWeapon(E::WEAPON::fn_p90)->iCurrentAmmo, 12);

    // Upgrades keep their own entry but read and write the record's flag.
    auto* up = TheUpgradeManager::Instance->GetUpgrade(E::KIND_OF_UPGRADE::zombie_damage20);
    EXPECT_TRUE(up->bEQUIPED());
    EXPECT_NE(&up->DATA(), record().GetUpgarde(E::KIND_OF_UPGRADE::zombie_damage20));
    up->Remove();
    // Read from the record and not through the upgrade, which shows that Remove() wrote the flag
    // through.
    EXPECT_FALSE(record().GetUpgarde(E::KIND_OF_UPGRADE::zombie_damage20)->bEquiped);
    // One stored entry plus nineteen added ones; a duplicate of the stored upgrade would make it
    // 21.
    EXPECT_EQ(record().LIST_UPGRADE.size(), 20u);
}

TEST_F(Binding, StarsReservedByEquippedUpgrades) {
    Start();
    auto* um = TheUpgradeManager::Instance.get();
    EXPECT_EQ(um->GetTotalStarEquied(), 0);
    auto* a = um->GetUpgrade(E::KIND_OF_UPGRADE::zombie_damage20);
    auto* b = um->GetUpgrade(E::KIND_OF_UPGRADE::grenade_range25);
    a->Upgrade();
    b->Upgrade();
    // The expected sum comes from the definitions, so new star costs in the catalog don't break
    // the test. With costs of 2 and 3, the total would be 5 here and 3 once the first upgrade is
    // removed.
    EXPECT_EQ(um->GetTotalStarEquied(), a->iStar + b->iStar);
    a->Remove();
    EXPECT_EQ(um->GetTotalStarEquied(), b->iStar);
}

TEST_F(Binding, UnlockByProgressAnnouncesOnceAndSaves) {
    std::vector<barricade::RewardData*> shown;
    // Takes the place of the popup and keeps the reward pointers in order, so later checks can
    // tell how many notices came and which they were.
    barricade::UnlockAnnouncement::Show = [&](barricade::RewardData* r) { shown.push_back(r); };
    Start();
    auto* wm = TheWeaponManager::Instance.get();
    auto* shotgun = wm->GetWeapon(E::WEAPON::shotgun);
    // Both conditions are set by hand, so the outcome does not depend on the shipped unlock level.
    shotgun->iLevelToUnlock = 3;
    shotgun->bIsOnlyCoinUnlock = false;
    record().LIST_STAR = {1, 1};
    shotgun->CheckUnlockWithLevel();
    EXPECT_FALSE(shotgun->bUNLOCKED());
    EXPECT_TRUE(shown.empty());

    // The third entry brings the list to the level the gun asks for, so the same call that did
    // nothing with two entries now unlocks it.
    record().LIST_STAR.push_back(2);
    shotgun->CheckUnlockWithLevel();
    EXPECT_TRUE(shotgun->bUNLOCKED());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], dm().GetReward(E::REWARD::unlock_gun_shotgun));
    std::string why;
    // The test never asks for a save, so finding the unlock on disk proves that unlocking wrote
    // it.
    auto onDisk = SaveStore(SaveFileSystem::Posix()).ReadOne(SavePath(), why);
    ASSERT_NE(onDisk, nullptr) << why;
    EXPECT_TRUE(onDisk->GetWeapon(E::WEAPON::shotgun)->bUnlocked);

    // Already unlocked: no second notice.
    shotgun->bUNLOCKED(true);
    // The setter and the progress check are separate routes to an unlock, so both are repeated.
    shotgun->CheckUnlockWithLevel();
    EXPECT_EQ(shown.size(), 1u);

    // Gem-only guns never unlock by progress.
    auto* stun = wm->GetWeapon(E::WEAPON::stun_gun);
    stun->bIsOnlyCoinUnlock = true;
    // Level 0 is already reached, which leaves the gem-only flag as the one thing holding the gun
    // back.
    stun->iLevelToUnlock = 0;
    stun->CheckUnlockWithLevel();
    EXPECT_FALSE(stun->bUNLOCKED());

    // Defences: metal has its notice, home has none but the popup still opens.
    wm->GetDefense(E::DEFENSE::metal)->bUNLOCKED(true);
    auto* home = wm->GetDefense(E::DEFENSE::home);
    // Locked first so that the next call is a real change; setting true on an unlocked item gives
    // no notice, as the shotgun showed.
    home->bUNLOCKED(false);
    home->bUNLOCKED(true);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1], dm().GetReward(E::REWARD::unlock_defense_metal));
    // A handler for Show has to accept a null reward, since an item without a notice still
    // triggers the call.
    EXPECT_EQ(shown[2], nullptr);
}

// No Show handler is assigned in this test, so the record must change even when nobody is there to
// announce it.
TEST_F(Binding, UnlockWithoutAPopupManagerIsQuiet) {
    Start();
    auto* gun = TheWeaponManager::Instance->GetWeapon(E::WEAPON::bazoka);
    gun->bUNLOCKED(true);
    EXPECT_TRUE(record().GetWeapon(E::WEAPON::bazoka)->bUnlocked);
}

TEST_F(Binding, GunsMapToTheirUnlockNotices) {
    // The pairs are spelled out because the names don't always correspond: colt_python gives the
    // glock notice and fn_p90 the ar15 one. The mapping is static, so no Start() is needed.
    const std::pair<E::WEAPON, E::REWARD> cases[] = {
        {E::WEAPON::colt_python, E::REWARD::unlock_gun_glock},
        {E::WEAPON::shotgun, E::REWARD::unlock_gun_shotgun},
        {E::WEAPON::shotgun2barrel, E::REWARD::unlock_gun_double_shotgun},
        {E::WEAPON::fn_p90, E::REWARD::unlock_gun_ar15},
        {E::WEAPON::ak47, E::REWARD::unlock_gun_ak47},
        {E::WEAPON::m16, E::REWARD::unlock_gun_m16},
        {E::WEAPON::m134, E::REWARD::unlock_gun_minigun},
        {E::WEAPON::firegun, E::REWARD::unlock_gun_firegun},
        {E::WEAPON::bazoka, E::REWARD::unlock_gun_bazoka},
        {E::WEAPON::stun_gun, E::REWARD::unlock_gun_electric},
    };
    for (auto [gun, reward] : cases) EXPECT_EQ(barricade::GunData::UnlockReward(gun), reward) << NameOf(gun);
    // A number outside the table gives an empty optional, not some default notice.
    EXPECT_FALSE(barricade::GunData::UnlockReward(static_cast<E::WEAPON>(10)).has_value());
    EXPECT_EQ(barricade::DefenseData::UnlockReward(E::DEFENSE::thorn), E::REWARD::unlock_defense_thorn);
    EXPECT_FALSE(barricade::DefenseData::UnlockReward(E::DEFENSE::home).has_value());
}

TEST_F(Binding, LookupsYieldNothingForUnknownKeys) {
    Start();
    auto* wm = TheWeaponManager::Instance.get();
    EXPECT_EQ(wm->GetWeapon(static_cast<E::WEAPON>(42)), nullptr);
    EXPECT_EQ(wm->GetSupport(static_cast<E::SUPPORT>(-1)), nullptr);
    // 20 here and 56 below equal the catalog's counts of upgrades and rewards, so a lookup using
    // the number as an index would step just past the end.
    EXPECT_EQ(TheUpgradeManager::Instance->GetUpgrade(static_cast<E::KIND_OF_UPGRADE>(20)), nullptr);
    EXPECT_EQ(dm().GetReward(static_cast<E::REWARD>(56)), nullptr);
    EXPECT_EQ(dm().GetInfoGame(static_cast<E::PLATFROM>(9)), nullptr);
    ASSERT_NE(dm().GAME_INFO(), nullptr);
    EXPECT_EQ(dm().GAME_INFO()->ePlatform, E::PLATFROM::android);
    EXPECT_EQ(dm().GetInfoGame(E::PLATFROM::ios)->ePlatform, E::PLATFROM::ios);
    auto* sprites = barricade::TheSpriteManager::Instance.get();
    ASSERT_NE(sprites, nullptr);
    EXPECT_EQ(sprites->GetSpriteOfSupport(E::SUPPORT::freeze)->spriSprite, "support/freeze");
    EXPECT_NE(sprites->ITEM_FOR_ZOMBIE.GetHat(E::HAT_OF_ZOMBIE::Hat_Viking), nullptr);
    // NO_HAT is a proper enum value but has no sprite, so callers must expect null for it.
    EXPECT_EQ(sprites->ITEM_FOR_ZOMBIE.GetHat(E::HAT_OF_ZOMBIE::NO_HAT), nullptr);
    EXPECT_NE(sprites->ITEM_FOR_ZOMBIE.GetShield(E::SHIELD_OF_ZOMBIE::shield_steel), nullptr);
    EXPECT_NE(sprites->ITEM_FOR_ZOMBIE.GetWeapon(E::WEAPON_OF_ZOMBIE::Weapon_Cole), nullptr);
}

}  // namespace
