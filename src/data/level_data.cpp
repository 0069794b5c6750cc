/*
 * Reads one level's JSON into a LevelData and answers questions about its zombies. Parsing stores,
 * for each zombie kind, the possible hat, weapon and shield with their chances; the Is methods
 * later roll those chances, and GetZombie finds the entry for a kind.
 */
#include "data/level_data.h"

#include "engine/math/random.h"
#include "engine/render/atlas.h"
#include "engine/resources/json_fields.h"

namespace barricade {

namespace {

// The enum's zero value stands for no item and fails without a draw, and a chance of exactly 1
// succeeds without one; in both cases randomValue keeps its old number. Otherwise a new number is
// drawn: with chance 0.3, a draw of 0.25 succeeds and 0.31 fails.
template <class E>
bool Roll(E item, float chance, float& randomValue) {
    if (item == E{}) return false;
    if (chance == 1.0f) return true;
    randomValue = eng::Random::value();
    return randomValue <= chance;
}

}  // namespace

// Each call may roll afresh, so two calls can disagree; keep the answer if it is needed twice. The
// three checks share _randomValue, which holds only the latest draw.
bool LevelData::Zombie::IsHat() { return Roll(eHat, fPercent_HasHat, _randomValue); }
bool LevelData::Zombie::IsWeapon() { return Roll(eWeapon, fPercent_HasWeapon, _randomValue); }
bool LevelData::Zombie::IsShield() { return Roll(eShield, fPercent_HasShield, _randomValue); }

// Returns the first entry of the kind, or nullptr. The pointer leads into the list itself, so
// writes through it change the level and it is invalid once the list reallocates.
LevelData::Zombie* LevelData::GetZombie(TheEnumManager::ZOMBIE kind) {
    for (auto& z : LIST_ZOMBIE_IN_LEVEL)
        if (z.ZOMBIE == kind) return &z;
    return nullptr;
}

bool ParseLevelData(const std::string& text, const std::string& file, LevelData& out, std::string& error) {
    using eng::FloatRange;
    using TK = TheEnumManager;
    const FloatRange chance = FloatRange::Between(0.f, 1.f);
    try {
        const nlohmann::json doc = eng::ParseJson(text, file);
        eng::JsonFields j(doc, file);
        // Built in a local so that `out` is untouched if any later field fails.
        LevelData d;
        d.iTotalWave = j.Int("iTotalWave", 1, 1000);
        // An optional key falls back to the member's own default, which keeps the defaults in
        // LevelData alone.
        d.iConfigSpecialStatus = j.FloatOr("iConfigSpecialStatus", d.iConfigSpecialStatus);
        d.strBackground = j.StringOr("sprBackground", d.strBackground);
        d.strBackgroundFrame = j.StringOr("sprBackgroundFrame", d.strBackgroundFrame);
        // null, like no key, is a level without a boss.
        if (const auto boss = j.Find("prefabBoss"); boss && !boss->IsNull())
            d.eBoss = boss->AsNamed(EnumFromName<TK::ZOMBIE>);
        // At least one zombie entry is required; an empty list fails the parse.
        for (const eng::JsonValue& v : j.List("LIST_ZOMBIE_IN_LEVEL", 1)) {
            eng::JsonFields e = v.AsObject();
            LevelData::Zombie z;
            z.ZOMBIE = e.Named("ZOMBIE", EnumFromName<TK::ZOMBIE>);
            if (const auto hat = e.Find("eHat")) z.eHat = hat->AsNamed(EnumFromName<TK::HAT_OF_ZOMBIE>);
            // Chances are limited to 0 through 1, the scale Roll compares its draw against.
            z.fPercent_HasHat = e.FloatOr("fPercent_HasHat", z.fPercent_HasHat, chance);
            if (const auto weapon = e.Find("eWeapon")) z.eWeapon = weapon->AsNamed(EnumFromName<TK::WEAPON_OF_ZOMBIE>);
            z.fPercent_HasWeapon = e.FloatOr("fPercent_HasWeapon", z.fPercent_HasWeapon, chance);
            if (const auto shield = e.Find("eShield")) z.eShield = shield->AsNamed(EnumFromName<TK::SHIELD_OF_ZOMBIE>);
            z.fPercent_HasShield = e.FloatOr("fPercent_HasShield", z.fPercent_HasShield, chance);
            d.LIST_ZOMBIE_IN_LEVEL.push_back(z);
        }
        // Sprites are looked up after all fields have passed, so a malformed level causes no atlas
        // lookups. An empty name skips its lookup.
        if (!d.strBackground.empty()) d.sprBackground = eng::SpriteAtlas::Get(d.strBackground);
        if (!d.strBackgroundFrame.empty()) d.sprBackgroundFrame = eng::SpriteAtlas::Get(d.strBackgroundFrame);
        out = std::move(d);
        return true;
    } catch (const eng::JsonError& e) {
        error = e.what();
        return false;
    }
}

}  // namespace barricade
