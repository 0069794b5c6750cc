#pragma once
// One gun of the catalog: fixed design values plus the live entry bound to
// the player record (Init).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/player_entries.h"
#include "engine/core/world.h"
#include "engine/math/vec.h"

namespace barricade {

class ThePlayerData;

class GunData {
public:
    using WeData = barricade::WeData;
    GunData() = default;
    GunData(const GunData&) = delete;
    GunData& operator=(const GunData&) = delete;

    /// State for a new player. The live entry starts as a copy of it.
    WeData ORIGINAL_DATA;
    std::string strNAME;
    /// The gun as held by the soldier; filled by the battle's builders.
    eng::Template objPrefabHand;
    std::string sprIcon;
    std::string sprIcon_gray;
    std::string spriteOfWeaponShell;
    std::string sprBullet;
    eng::Vector2 vScaleOfBullet{1.f, 1.f};
    float fRangeOfBullet = 0.f;
    float fTimeloadOrBullet = 1.f;
    std::vector<int> LIST_DAMAGE;  // one per ITEM_LEVEL
    int iMaxAmmo = 0;
    int iAmmoToBuy = 0;
    int iAmmoInMagazine = 0;
    int iPriceToBuyAmmo = 0;
    bool bIsOnlyCoinUnlock = false;
    int iLevelToUnlock = 0;
    int iPriceToUnlock = 0;
    std::vector<int> LIST_UPGRADE_PRICE;  // one per level below level_7

    WeData& DATA() const { return *data_; }
    void DATA(std::shared_ptr<WeData> entry) { data_ = std::move(entry); }
    const std::shared_ptr<WeData>& DATA_ENTRY() const { return data_; }

    bool bUNLOCKED() const { return data_->bUnlocked; }
    /// Setting true on a locked gun shows its unlock notice first.
    void bUNLOCKED(bool value);

    /// Damage of one bullet at a level, with the weapon star upgrades
    /// (single precision, truncated at each step); logs "DAMAGE: d".
    int GetDamage(TheEnumManager::ITEM_LEVEL level) const;
    /// Gems to go up from `level`; 0 at level_7.
    int GetPriceToUpgrade(TheEnumManager::ITEM_LEVEL level) const;
    /// Unlocks (and saves) when the player level reaches iLevelToUnlock,
    /// unless the gun is gem-only.
    void CheckUnlockWithLevel();
    /// Binds the live entry to the record's (appending a fresh one when the
    /// record has none) and appends an equipped gun to `equipped`.
    void Init(ThePlayerData& record, std::vector<GunData*>& equipped);

    static std::optional<TheEnumManager::REWARD> UnlockReward(TheEnumManager::WEAPON gun);

private:
    std::shared_ptr<WeData> data_ = std::make_shared<WeData>();
};

}  // namespace barricade
