#include "data/level_data.h"

#include <nlohmann/json.hpp>

#include "engine/math/random.h"
#include "engine/render/atlas.h"

namespace barricade {

namespace {

template <class E>
bool Roll(E item, float chance, float& randomValue) {
    if (item == E{}) return false;
    if (chance == 1.0f) return true;
    randomValue = eng::Random::value();
    return randomValue <= chance;
}

}  // namespace

bool LevelData::Zombie::IsHat() { return Roll(eHat, fPercent_HasHat, _randomValue); }
bool LevelData::Zombie::IsWeapon() { return Roll(eWeapon, fPercent_HasWeapon, _randomValue); }
bool LevelData::Zombie::IsShield() { return Roll(eShield, fPercent_HasShield, _randomValue); }

LevelData::Zombie* LevelData::GetZombie(TheEnumManager::ZOMBIE kind) {
    for (auto& z : LIST_ZOMBIE_IN_LEVEL)
        if (z.ZOMBIE == kind) return &z;
    return nullptr;
}

namespace {

using nlohmann::json;

struct Reader {
    const std::string& file;
    std::string& error;

    bool Fail(const std::string& field, const std::string& problem) {
        error = file + ": " + field + ": " + problem;
        return false;
    }
    template <class E>
    bool Enum(const json& j, const char* key, const std::string& field, E& out, bool required) {
        auto it = j.find(key);
        if (it == j.end()) return !required || Fail(field, "missing");
        if (!it->is_string()) return Fail(field, "expected a name");
        const auto e = EnumFromName<E>(it->template get<std::string>());
        if (!e) return Fail(field, "unknown name '" + it->template get<std::string>() + "'");
        out = *e;
        return true;
    }
    bool Chance(const json& j, const char* key, const std::string& field, float& out) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_number()) return Fail(field, "expected a number");
        const float v = it->get<float>();
        if (v < 0.f || v > 1.f) return Fail(field, "must be a probability from 0 to 1");
        out = v;
        return true;
    }
};

}  // namespace

bool ParseLevelData(const std::string& text, const std::string& file, LevelData& out, std::string& error) {
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = file + ": not a JSON object";
        return false;
    }
    Reader r{file, error};
    LevelData d;
    auto waves = j.find("iTotalWave");
    if (waves == j.end()) return r.Fail("iTotalWave", "missing");
    if (!waves->is_number_integer() || waves->get<long long>() < 1 || waves->get<long long>() > 1000)
        return r.Fail("iTotalWave", "expected a whole number from 1");
    d.iTotalWave = waves->get<int>();
    if (auto it = j.find("iConfigSpecialStatus"); it != j.end()) {
        if (!it->is_number()) return r.Fail("iConfigSpecialStatus", "expected a number");
        d.iConfigSpecialStatus = it->get<float>();
    }
    for (auto [key, dst] : {std::pair{"sprBackground", &d.strBackground}, std::pair{"sprBackgroundFrame", &d.strBackgroundFrame}}) {
        auto it = j.find(key);
        if (it == j.end()) continue;
        if (!it->is_string()) return r.Fail(key, "expected a sprite name");
        *dst = it->get<std::string>();
    }
    if (auto it = j.find("prefabBoss"); it != j.end() && !it->is_null()) {
        TheEnumManager::ZOMBIE boss{};
        if (!r.Enum(j, "prefabBoss", "prefabBoss", boss, true)) return false;
        d.eBoss = boss;
    }
    auto list = j.find("LIST_ZOMBIE_IN_LEVEL");
    if (list == j.end()) return r.Fail("LIST_ZOMBIE_IN_LEVEL", "missing");
    if (!list->is_array() || list->empty()) return r.Fail("LIST_ZOMBIE_IN_LEVEL", "expected a list of at least one kind");
    for (size_t i = 0; i < list->size(); ++i) {
        const json& e = (*list)[i];
        const std::string at = "LIST_ZOMBIE_IN_LEVEL[" + std::to_string(i) + "]";
        if (!e.is_object()) return r.Fail(at, "expected an object");
        LevelData::Zombie z;
        if (!r.Enum(e, "ZOMBIE", at + ".ZOMBIE", z.ZOMBIE, true) || !r.Enum(e, "eHat", at + ".eHat", z.eHat, false) ||
            !r.Chance(e, "fPercent_HasHat", at + ".fPercent_HasHat", z.fPercent_HasHat) ||
            !r.Enum(e, "eWeapon", at + ".eWeapon", z.eWeapon, false) ||
            !r.Chance(e, "fPercent_HasWeapon", at + ".fPercent_HasWeapon", z.fPercent_HasWeapon) ||
            !r.Enum(e, "eShield", at + ".eShield", z.eShield, false) ||
            !r.Chance(e, "fPercent_HasShield", at + ".fPercent_HasShield", z.fPercent_HasShield))
            return false;
        d.LIST_ZOMBIE_IN_LEVEL.push_back(z);
    }
    if (!d.strBackground.empty()) d.sprBackground = eng::SpriteAtlas::Get(d.strBackground);
    if (!d.strBackgroundFrame.empty()) d.sprBackgroundFrame = eng::SpriteAtlas::Get(d.strBackgroundFrame);
    out = std::move(d);
    return true;
}

}  // namespace barricade
