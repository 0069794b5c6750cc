/*
 * Holds the rules of a single gun: unlocking it, its damage and upgrade price per level, and its
 * tie to the player record. Init must run before changes to the live entry can reach the record,
 * because until then data_ is an entry of the gun's own. Later reads and writes go through data_,
 * which the gun shares with the record.
 */
#include "data/gun_data.h"

#include <algorithm>

#include "data/the_data_manager.h"
#include "data/the_upgrade_manager.h"
#include "data/unlock_announcement.h"
#include "data/wallet.h"
#include "engine/diag/log.h"

namespace barricade {

using E = TheEnumManager;

std::optional<E::REWARD> GunData::UnlockReward(E::WEAPON gun) {
    switch (gun) {
        case E::WEAPON::colt_python:
            return E::REWARD::unlock_gun_glock;
        case E::WEAPON::shotgun:
            return E::REWARD::unlock_gun_shotgun;
        case E::WEAPON::shotgun2barrel:
            return E::REWARD::unlock_gun_double_shotgun;
        case E::WEAPON::fn_p90:
            return E::REWARD::unlock_gun_ar15;
        case E::WEAPON::ak47:
            return E::REWARD::unlock_gun_ak47;
        case E::WEAPON::m16:
            return E::REWARD::unlock_gun_m16;
        case E::WEAPON::m134:
            return E::REWARD::unlock_gun_minigun;
        case E::WEAPON::firegun:
            return E::REWARD::unlock_gun_firegun;
        case E::WEAPON::bazoka:
            return E::REWARD::unlock_gun_bazoka;
        case E::WEAPON::stun_gun:
            return E::REWARD::unlock_gun_electric;
    }
    // Reached by a value outside the listed guns; the empty result means no reward belongs to it.
    return std::nullopt;
}

void GunData::bUNLOCKED(bool value) {
    // Announced only on the change from locked to unlocked, so setting true again stays silent.
    // The test must precede the assignment below, which erases the old state.
    if (!data_->bUnlocked && value) UnlockAnnouncement::Announce(UnlockReward(data_->eWeapon));
    data_->bUnlocked = value;
}

int GunData::GetDamage(E::ITEM_LEVEL level) const {
    const auto i = static_cast<size_t>(level);
    // Guards the index: an unlisted level, or a list too short for it, gives 0 damage.
    if (!IsListed(level) || i >= LIST_DAMAGE.size()) return 0;
    int d = LIST_DAMAGE[i];
    // The two upgrades stack, and each product is cut to an integer before the next. A base of 19
    // becomes 19.95, cut to 19, then 20.9, cut to 20; a single cut at the end would give 21.
    if (TheUpgradeManager::IsEquipped(E::KIND_OF_UPGRADE::weapon_damage5))
        d = static_cast<int>(static_cast<float>(d) * 1.05f);
    if (TheUpgradeManager::IsEquipped(E::KIND_OF_UPGRADE::weapon_damage_10))
        d = static_cast<int>(static_cast<float>(d) * 1.1f);
    eng::Debug::Logf("DAMAGE: %d", d);
    return d;
}

int GunData::GetPriceToUpgrade(E::ITEM_LEVEL level) const {
    if (level == E::ITEM_LEVEL::level_7) return 0;
    // The index is the level being left, so the first entry is the price of the first step up.
    const auto i = static_cast<size_t>(level);
    return IsListed(level) && i < LIST_UPGRADE_PRICE.size() ? LIST_UPGRADE_PRICE[i] : 0;
}

void GunData::CheckUnlockWithLevel() {
    auto* dm = TheDataManager::Instance.get();
    if (!dm || data_->bUnlocked || bIsOnlyCoinUnlock) return;
    if (dm->THE_DATA_PLAYER().GetTotalPlayerLevel() < iLevelToUnlock) return;
    // The price is 0 because reaching the level is what pays for the gun.
    WalletOf(*dm).Unlock(*this, 0);
}

void GunData::Init(ThePlayerData& record, std::vector<GunData*>& equipped) {
    auto fresh = std::make_shared<WeData>(ORIGINAL_DATA);
    fresh->iCurrentAmmoInMagazin = 0;
    data_ = fresh;
    // Null entries in the record are skipped, and the gun is matched by kind, not by position.
    auto it = std::find_if(record.LIST_WEAPON.begin(), record.LIST_WEAPON.end(),
                           [&](const auto& e) { return e && e->eWeapon == fresh->eWeapon; });
    // A saved entry wins over the fresh one, so progress is kept. Either way data_ and the record
    // end up holding the same object.
    if (it != record.LIST_WEAPON.end())
        data_ = *it;
    else
        record.LIST_WEAPON.push_back(fresh);
    // The search by address keeps a gun from being listed twice when Init runs again with the same
    // list.
    if (data_->bEquiped && std::find(equipped.begin(), equipped.end(), this) == equipped.end())
        equipped.push_back(this);
}

}  // namespace barricade
