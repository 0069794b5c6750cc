#pragma once
// The per-item entries of the player record. Each is bound to its catalog
// definition at start-up, so the definition's live entry and the record's
// entry are one shared object and a change through either is a change of
// the record.
#include "data/the_enum_manager.h"

namespace barricade {

/// State of one gun (also reachable as GunData::WeData).
struct WeData {
    TheEnumManager::WEAPON eWeapon = TheEnumManager::WEAPON::colt_python;
    TheEnumManager::ITEM_LEVEL eLevel = TheEnumManager::ITEM_LEVEL::level_1;
    bool bUnlocked = false;
    bool bEquiped = false;
    int iCurrentAmmo = 0;
    int iCurrentAmmoInMagazin = 0;
    bool bIsDefaultGun = false;
    bool operator==(const WeData&) const = default;
};

/// State of one defence.
struct DeData {
    TheEnumManager::DEFENSE eDefense = TheEnumManager::DEFENSE::home;
    TheEnumManager::ITEM_LEVEL eLevel = TheEnumManager::ITEM_LEVEL::level_1;
    bool bDefault = false;
    bool bUnlocked = false;
    bool bEquiped = false;
    bool operator==(const DeData&) const = default;
};

/// State of one star upgrade.
struct Updata {
    TheEnumManager::KIND_OF_UPGRADE eUpgrade = TheEnumManager::KIND_OF_UPGRADE::freeze_time50;
    bool bEquiped = false;
    bool operator==(const Updata&) const = default;
};

/// Stock of one support.
struct SuData {
    TheEnumManager::SUPPORT _support = TheEnumManager::SUPPORT::grenade;
    int iCurrentValue = 0;
    bool operator==(const SuData&) const = default;
};

}  // namespace barricade
