#pragma once
// The long-lived "DataManager" object: TheDataManager, TheWeaponManager,
// TheUpgradeManager and TheSpriteManager, wired to the catalog of
// assets/data. Every scene builder calls AddCoreManagers first; the first
// object survives scene changes and a later copy removes itself.
#include <memory>

#include "engine/core/world.h"

namespace barricade {

struct GameCatalog;

/// Loads the catalog once per run. When an asset is bad it logs one line
/// naming the file and field, asks the game to quit, and builds nothing.
void AddCoreManagers(eng::World& world);
/// The same with a given catalog (tests).
eng::GameObject* AddCoreManagers(eng::World& world, std::shared_ptr<GameCatalog> catalog);

/// The shipped catalog, loaded on first use; nullptr (with `error`) when bad.
std::shared_ptr<GameCatalog> SharedGameCatalog(std::string* error = nullptr);

}  // namespace barricade
