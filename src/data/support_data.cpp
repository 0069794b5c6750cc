/*
 * Works out a support's effective time, range and damage from its base values and the equipped
 * star upgrades, and binds the support to its entry in the player record. The getters read the
 * kind through data_, which Init sets. Upgrades are looked up on each call and results are not
 * stored, so factors do not pile up.
 */
#include "data/support_data.h"

#include <algorithm>

#include "data/the_player_data.h"
#include "data/the_upgrade_manager.h"

namespace barricade {

using E = TheEnumManager;
using U = E::KIND_OF_UPGRADE;

namespace {
float Scaled(float v, U kind, float factor) { return TheUpgradeManager::IsEquipped(kind) ? v * factor : v; }
// The fraction is dropped: 25 x 1.25 = 31.25 gives 31.
int Scaled(int v, U kind, float factor) {
    return TheUpgradeManager::IsEquipped(kind) ? static_cast<int>(static_cast<float>(v) * factor) : v;
}
}  // namespace

float SupportData::GetTime() const {
    switch (data_->_support) {
        case E::SUPPORT::freeze:
            return Scaled(fEffectTime, U::freeze_time50, 1.5f);
        case E::SUPPORT::poison:
            return Scaled(fEffectTime, U::poision_time25, 1.25f);
        default:
            return fEffectTime;
    }
}

// big_bomb has no range upgrade and takes the default branch.
float SupportData::GetRange() const {
    switch (data_->_support) {
        case E::SUPPORT::grenade:
            return Scaled(fRange, U::grenade_range25, 1.25f);
        case E::SUPPORT::freeze:
            return Scaled(fRange, U::freeze_range25, 1.25f);
        case E::SUPPORT::poison:
            return Scaled(fRange, U::posion_range25, 1.25f);
        default:
            return fRange;
    }
}

int SupportData::GetDamage() const {
    switch (data_->_support) {
        case E::SUPPORT::grenade:
            return Scaled(iDamage, U::grenade_damage25, 1.25f);
        case E::SUPPORT::poison:
            return Scaled(iDamage, U::posion_damage50, 1.5f);
        case E::SUPPORT::big_bomb:
            return Scaled(iDamage, U::bigbom_damage25, 1.25f);
        default:
            return iDamage;
    }
}

// A saved entry wins over the starting values. Sharing its pointer makes later stock changes part
// of the record.
void SupportData::Init(ThePlayerData& record) {
    // A copy, so play does not alter ORIGINAL_DATA.
    auto fresh = std::make_shared<SuData>(ORIGINAL_DATA);
    data_ = fresh;
    auto it = std::find_if(record.LIST_SUPPORT.begin(), record.LIST_SUPPORT.end(),
                           [&](const auto& e) { return e && e->_support == fresh->_support; });
    // Without a match the fresh entry joins the record and is written with the next save.
    if (it != record.LIST_SUPPORT.end())
        data_ = *it;
    else
        record.LIST_SUPPORT.push_back(fresh);
}

}  // namespace barricade
