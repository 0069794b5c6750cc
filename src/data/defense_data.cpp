/*
 * Works out a defence's strength and upgrade price, and ties it to its entry in the player's
 * record. After Init, data_ and the record share one object, so an unlock made here changes the
 * record directly. The static overloads compute from their arguments alone, while the member
 * versions gather those arguments from the managers.
 */
#include "data/defense_data.h"

#include <algorithm>

#include "data/the_data_manager.h"
#include "data/the_upgrade_manager.h"
#include "data/unlock_announcement.h"
#include "data/wallet.h"

namespace barricade {

using E = TheEnumManager;

// The home defence has no unlock reward, so it falls through to nullopt.
std::optional<E::REWARD> DefenseData::UnlockReward(E::DEFENSE defense) {
    switch (defense) {
        case E::DEFENSE::metal:
            return E::REWARD::unlock_defense_metal;
        case E::DEFENSE::thorn:
            return E::REWARD::unlock_defense_thorn;
        case E::DEFENSE::home:
            break;
    }
    return std::nullopt;
}

void DefenseData::bUNLOCKED(bool value) {
    // Must run before the assignment: only the change from locked to unlocked is announced, and
    // setting true again stays silent.
    if (!data_->bUnlocked && value) UnlockAnnouncement::Announce(UnlockReward(data_->eDefense));
    data_->bUnlocked = value;
}

int DefenseData::GetDefense(E::DEFENSE kind, int baseDefense, E::ITEM_LEVEL level, bool upgrade15, bool upgrade25) {
    int step = 0;
    switch (kind) {
        case E::DEFENSE::home:
            step = 20;
            break;
        case E::DEFENSE::metal:
            step = 35;
            break;
        case E::DEFENSE::thorn:
            step = 30;
            break;
        default:
            return 0;
    }
    // The two bonuses multiply, and the fraction is dropped only at the end. Metal with base 100
    // at a level of value 2 gives 170, then 195.5, then 244.375, so 244.
    float v = static_cast<float>(baseDefense + static_cast<int>(level) * step);
    if (upgrade15) v *= 1.15f;
    if (upgrade25) v *= 1.25f;
    return static_cast<int>(v);
}

int DefenseData::GetDefense(E::ITEM_LEVEL level) const {
    // Each kind has its own pair of upgrades; IsEquipped then decides which of the two bonuses
    // apply.
    E::KIND_OF_UPGRADE up15{}, up25{};
    switch (data_->eDefense) {
        case E::DEFENSE::home:
            up15 = E::KIND_OF_UPGRADE::home_defense15, up25 = E::KIND_OF_UPGRADE::home_defense25;
            break;
        case E::DEFENSE::metal:
            up15 = E::KIND_OF_UPGRADE::metal_defense15, up25 = E::KIND_OF_UPGRADE::metal_defense25;
            break;
        case E::DEFENSE::thorn:
            up15 = E::KIND_OF_UPGRADE::thorn_defense15, up25 = E::KIND_OF_UPGRADE::thorn_defense25;
            break;
        default:
            return 0;
    }
    return GetDefense(data_->eDefense, iBaseDefense, level, TheUpgradeManager::IsEquipped(up15),
                      TheUpgradeManager::IsEquipped(up25));
}

int DefenseData::GetPriceToUpgrade(E::ITEM_LEVEL level, float unitPrice, int defense) {
    // level_7 has no price. Otherwise the price follows the strength: 0.5 gems per point at 244
    // points costs 122.
    if (level == E::ITEM_LEVEL::level_7) return 0;
    return static_cast<int>(unitPrice * static_cast<float>(defense));
}

int DefenseData::GetPriceToUpgrade(E::ITEM_LEVEL level) const {
    if (level == E::ITEM_LEVEL::level_7) return 0;
    const auto* dm = TheDataManager::Instance.get();
    // Without a data manager the unit price is 0, and so is the result.
    return GetPriceToUpgrade(level, dm ? dm->PRICE_CONFIG.fUnitPriceGem_Defense : 0.f, GetDefense(level));
}

void DefenseData::CheckUnlockWithLevel() {
    auto* dm = TheDataManager::Instance.get();
    if (!dm || data_->bUnlocked || bIsOnlyCoinUnlock) return;
    // Reaching iLevelToUnlock exactly is enough; the unlock then goes through the wallet at a
    // price of 0.
    if (dm->THE_DATA_PLAYER().GetTotalPlayerLevel() < iLevelToUnlock) return;
    WalletOf(*dm).Unlock(*this, 0);
}

void DefenseData::Init(ThePlayerData& record) {
    // A copy, so that changes to the player's entry never reach ORIGINAL_DATA.
    auto fresh = std::make_shared<DeData>(ORIGINAL_DATA);
    data_ = fresh;
    auto it = std::find_if(record.LIST_DEFENSE.begin(), record.LIST_DEFENSE.end(),
                           [&](const auto& e) { return e && e->eDefense == fresh->eDefense; });
    // An existing entry wins and the fresh copy is dropped; otherwise the copy joins the record.
    // The search skips null entries.
    if (it != record.LIST_DEFENSE.end())
        data_ = *it;
    else
        record.LIST_DEFENSE.push_back(fresh);
}

}  // namespace barricade
