#pragma once
// Everything the designers author for the game data, as loaded from
// `assets/data/*.json`: guns, defences, supports, star upgrades, price units,
// rewards, game information and the item and support sprite tables.
// Loading is all or nothing: a missing or malformed value fails the whole
// load with one message naming the file and the field.
#include <memory>
#include <string>
#include <vector>

#include "data/catalog_records.h"
#include "data/defense_data.h"
#include "data/gun_data.h"
#include "data/support_data.h"
#include "data/upgrade_data.h"

namespace barricade {

struct HatItemForZombie {
    TheEnumManager::HAT_OF_ZOMBIE eHat = TheEnumManager::HAT_OF_ZOMBIE::NO_HAT;
    std::string sprSprite;
};
struct WeaponItemForZombie {
    TheEnumManager::WEAPON_OF_ZOMBIE eWeapon = TheEnumManager::WEAPON_OF_ZOMBIE::NO_WEAPON;
    std::string sprSprite;
};
struct ShieldItemForZombie {
    TheEnumManager::SHIELD_OF_ZOMBIE eShield = TheEnumManager::SHIELD_OF_ZOMBIE::NO_SHIELD;
    std::string sprSprite;
};
struct SpriteOfSupport {
    TheEnumManager::SUPPORT eSupport = TheEnumManager::SUPPORT::grenade;
    std::string spriSprite;
};

struct ItemsForZombie {
    std::vector<HatItemForZombie> LIST_HAT_FOR_ZOMBIE;
    std::vector<WeaponItemForZombie> LIST_WEAPON_FOR_ZOMBIE;
    std::vector<ShieldItemForZombie> LIST_SHIELD_FOR_ZOMBIE;

    // First pair of that kind, or nullptr.
    const HatItemForZombie* GetHat(TheEnumManager::HAT_OF_ZOMBIE kind) const;
    const WeaponItemForZombie* GetWeapon(TheEnumManager::WEAPON_OF_ZOMBIE kind) const;
    const ShieldItemForZombie* GetShield(TheEnumManager::SHIELD_OF_ZOMBIE kind) const;
};

struct GameCatalog {
    // Owned here for the whole run; the managers list them by pointer.
    std::vector<std::unique_ptr<GunData>> guns;  // armory order
    std::vector<std::unique_ptr<DefenseData>> defenses;
    std::vector<std::unique_ptr<SupportData>> supports;
    std::vector<std::unique_ptr<UpgradeData>> upgrades;  // upgrade screen order
    PriceUnitConfig priceConfig;
    std::vector<RewardData> rewards;
    std::vector<InfoGame> infoGames;
    int totalLevelInGame = 0;
    ItemsForZombie itemsForZombie;
    std::vector<SpriteOfSupport> spritesOfSupport;
};

/// Reads the catalog from the assets directory's `data/` files. On failure
/// returns nullptr and `error` holds one line:
/// "data/<file>: field '<path>': <problem>".
std::shared_ptr<GameCatalog> LoadGameCatalog(std::string& error);

/// Same, from JSON texts already in memory (tests, tools). Keys are the file
/// names: guns, defenses, supports, upgrades, price_config, rewards,
/// game_info, sprites.
struct CatalogTexts {
    std::string guns, defenses, supports, upgrades, priceConfig, rewards, gameInfo, sprites;
};
std::shared_ptr<GameCatalog> ParseGameCatalog(const CatalogTexts& texts, std::string& error);

}  // namespace barricade
