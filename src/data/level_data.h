#pragma once
// One level's configuration: waves, background, boss, the zombie kinds that
// may appear with their item chances, and the chance of the special status.
// Authored as JSON (`Levels/Configs/Level_<n>`); the boss template is bound
// from the zombie catalog by whoever loads the level.
#include <optional>
#include <string>
#include <vector>

#include "data/the_enum_manager.h"
#include "engine/core/world.h"

namespace eng {
struct Sprite;
}

namespace barricade {

class LevelData {
public:
    /// One kind that may appear in the level. The three chances are
    /// probabilities in [0, 1] despite their names.
    struct Zombie {
        TheEnumManager::ZOMBIE ZOMBIE = TheEnumManager::ZOMBIE::zombie_1;
        TheEnumManager::HAT_OF_ZOMBIE eHat = TheEnumManager::HAT_OF_ZOMBIE::NO_HAT;
        float fPercent_HasHat = 0.f;
        TheEnumManager::WEAPON_OF_ZOMBIE eWeapon = TheEnumManager::WEAPON_OF_ZOMBIE::NO_WEAPON;
        float fPercent_HasWeapon = 0.f;
        TheEnumManager::SHIELD_OF_ZOMBIE eShield = TheEnumManager::SHIELD_OF_ZOMBIE::NO_SHIELD;
        float fPercent_HasShield = 0.f;
        /// The last value drawn by one of the rolls.
        float _randomValue = 0.f;
        char bSpace = 0;

        // One roll each: never with the "no item" value, always (without a
        // draw) at a chance of exactly 1, else a draw in [0, 1] <= chance.
        bool IsHat();
        bool IsWeapon();
        bool IsShield();
    };

    const eng::Sprite* sprBackgroundFrame = nullptr;
    const eng::Sprite* sprBackground = nullptr;
    int iTotalWave = 1;
    /// The boss of the last wave; an invalid template means no boss.
    eng::Template prefabBoss;
    std::vector<Zombie> LIST_ZOMBIE_IN_LEVEL;
    /// Percent, compared with a random integer 0 ... 99.
    float iConfigSpecialStatus = 0.f;

    // As authored, for the loader to bind.
    std::string strBackgroundFrame, strBackground;
    std::optional<TheEnumManager::ZOMBIE> eBoss;

    /// The first entry of that kind, or nullptr.
    Zombie* GetZombie(TheEnumManager::ZOMBIE kind);
};

/// Reads a level configuration from JSON; sprites are looked up in the atlas
/// by name. False with "<file>: field '<path>': <problem>" in `error` on bad data.
bool ParseLevelData(const std::string& text, const std::string& file, LevelData& out, std::string& error);

}  // namespace barricade
