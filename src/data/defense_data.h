#pragma once
// One defence of the catalog: fixed design values plus the live entry bound
// to the player record (Init).
#include <memory>
#include <optional>
#include <string>

#include "data/player_entries.h"
#include "engine/core/world.h"

namespace barricade {

class ThePlayerData;

class DefenseData {
public:
    using DeData = barricade::DeData;
    DefenseData() = default;
    DefenseData(const DefenseData&) = delete;
    DefenseData& operator=(const DefenseData&) = delete;

    DeData ORIGINAL_DATA;
    std::string strName;
    /// The defence as placed in battle; filled by the battle's builders.
    eng::Template bjPrefab;
    std::string sprIcon;
    int iBaseDefense = 0;
    bool bIsOnlyCoinUnlock = false;
    int iLevelToUnlock = 0;
    int iPriteToUnlock = 0;

    DeData& DATA() const { return *data_; }
    void DATA(std::shared_ptr<DeData> entry) { data_ = std::move(entry); }
    const std::shared_ptr<DeData>& DATA_ENTRY() const { return data_; }

    bool bUNLOCKED() const { return data_->bUnlocked; }
    /// Setting true on a locked defence shows its unlock notice first.
    void bUNLOCKED(bool value);

    /// iBaseDefense + level number x the kind's step (home 20, metal 35,
    /// thorn 30), then x1.15 and x1.25 for the kind's star upgrades, in
    /// single precision, truncated once at the end; 0 for an unknown kind.
    int GetDefense(TheEnumManager::ITEM_LEVEL level) const;
    /// The same from its inputs: whether the kind's 15 % and 25 % upgrades
    /// are equipped is given rather than asked of the upgrade manager.
    static int GetDefense(TheEnumManager::DEFENSE kind, int baseDefense, TheEnumManager::ITEM_LEVEL level,
                          bool upgrade15, bool upgrade25);
    /// fUnitPriceGem_Defense x GetDefense(level), truncated; 0 at level_7.
    int GetPriceToUpgrade(TheEnumManager::ITEM_LEVEL level) const;
    /// The same from its inputs: gems per point and the points at `level`.
    static int GetPriceToUpgrade(TheEnumManager::ITEM_LEVEL level, float unitPrice, int defense);
    void CheckUnlockWithLevel();
    void Init(ThePlayerData& record);

    static std::optional<TheEnumManager::REWARD> UnlockReward(TheEnumManager::DEFENSE defense);

private:
    std::shared_ptr<DeData> data_ = std::make_shared<DeData>();
};

}  // namespace barricade
