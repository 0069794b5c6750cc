#include "data/zombie_data.h"

#include <nlohmann/json.hpp>

#include "data/the_data_manager.h"
#include "data/the_upgrade_manager.h"
#include "engine/diag/log.h"
#include "engine/resources/resources.h"

namespace barricade {

using DIFF = TheEnumManager::DIFFICUFT;
using UP = TheEnumManager::KIND_OF_UPGRADE;

TheEnumManager::DIFFICUFT CurrentDifficulty() {
    return TheDataManager::Instance ? TheDataManager::Instance->THE_DATA_PLAYER().CURRENT_DIFFICUFT : DIFF::easy;
}

int CurrentLevelIndex() { return TheDataManager::Instance ? TheDataManager::Instance->THE_DATA_PLAYER().iCurrentLevel : 0; }

bool IsUpgradeEquipped(TheEnumManager::KIND_OF_UPGRADE kind) {
    const UpgradeData* u = TheUpgradeManager::Instance ? TheUpgradeManager::Instance->GetUpgrade(kind) : nullptr;
    return u && u->bEQUIPED();
}

int ZombieData::GetHp(int _currenLevel, int _currentWave) { return GetHp(_currenLevel, _currentWave, CurrentDifficulty()); }

int ZombieData::GetHp(int _currenLevel, int _currentWave, DIFF difficulty) {
    if (bIsBoss) {
        switch (difficulty) {
            case DIFF::easy: return iHpBase;
            case DIFF::normal: return static_cast<int>(static_cast<float>(iHpBase) * 1.5f);
            case DIFF::nightmare: return iHpBase * 2;
        }
    }
    switch (difficulty) {
        case DIFF::easy: fBienThien = BienThien_EASY; fDistanceBaseHp = fDistanceBaseHp_Easy; break;
        case DIFF::normal: fBienThien = BienThien_NORMAL; fDistanceBaseHp = fDistanceBaseHp_Normal; break;
        case DIFF::nightmare: fBienThien = BienThien_HARD; fDistanceBaseHp = fDistanceBaseHp_Nightmare; break;
    }
    const float growth = fBienThien * static_cast<float>(_currentWave) + static_cast<float>(_currenLevel * 8);
    const float hp = growth + fDistanceBaseHp * static_cast<float>(iHpBase);
    return static_cast<int>(hp);
}

float ZombieData::GetSpeed() const {
    float s = fSpeed;
    if (IsUpgradeEquipped(UP::zombie_all_speed10)) s = s * 0.9f;
    if (IsUpgradeEquipped(bIsFlying ? UP::zombie_airforce_speed20 : UP::zombie_infantry_speed20)) s = s * 0.8f;
    return s;
}

float ZombieData::GetDamage() const { return IsUpgradeEquipped(UP::zombie_damage20) ? fDamage * 0.8f : fDamage; }

namespace {

using nlohmann::json;

struct Reader {
    const json& j;
    const std::string& file;
    std::string& error;

    bool Fail(const std::string& field, const std::string& problem) {
        error = file + ": " + field + ": " + problem;
        return false;
    }
    bool Number(const char* field, float& out, bool required, float minimum, bool exclusive) {
        auto it = j.find(field);
        if (it == j.end()) return !required || Fail(field, "missing");
        if (!it->is_number()) return Fail(field, "expected a number");
        const float v = it->get<float>();
        if (exclusive ? !(v > minimum) : !(v >= minimum))
            return Fail(field, std::string("must be ") + (exclusive ? "above " : "at least ") + std::to_string(minimum));
        out = v;
        return true;
    }
    bool Integer(const char* field, int& out, int minimum) {
        auto it = j.find(field);
        if (it == j.end()) return Fail(field, "missing");
        if (!it->is_number_integer()) return Fail(field, "expected a whole number");
        const long long v = it->get<long long>();
        if (v < minimum || v > 1000000000) return Fail(field, "out of range");
        out = static_cast<int>(v);
        return true;
    }
    bool Bool(const char* field, bool& out) {
        auto it = j.find(field);
        if (it == j.end()) return Fail(field, "missing");
        if (!it->is_boolean()) return Fail(field, "expected true or false");
        out = it->get<bool>();
        return true;
    }
    bool Text(const char* field, std::string& out) {
        auto it = j.find(field);
        if (it == j.end()) return true;
        if (!it->is_string()) return Fail(field, "expected a text");
        out = it->get<std::string>();
        return true;
    }
};

}  // namespace

bool ParseZombieData(const std::string& text, const std::string& file, ZombieData& out, std::string& error) {
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = file + ": not valid JSON";
        return false;
    }
    if (!j.is_object()) {
        error = file + ": expected an object";
        return false;
    }
    Reader r{j, file, error};
    ZombieData d;
    auto kind = j.find("eZombie");
    if (kind == j.end()) return r.Fail("eZombie", "missing");
    if (!kind->is_string()) return r.Fail("eZombie", "expected a zombie kind name");
    const auto e = EnumFromName<TheEnumManager::ZOMBIE>(kind->get<std::string>());
    if (!e) return r.Fail("eZombie", "unknown kind '" + kind->get<std::string>() + "'");
    d.eZombie = *e;
    if (!r.Text("strName", d.strName) || !r.Bool("bIsFlying", d.bIsFlying) || !r.Bool("bIsBoss", d.bIsBoss) ||
        !r.Bool("bCanShot", d.bCanShot) || !r.Integer("iHpBase", d.iHpBase, 1) ||
        !r.Number("fSpeed", d.fSpeed, true, 0.f, false) || !r.Number("fDamage", d.fDamage, true, 0.f, false) ||
        !r.Number("fReloadAttackTime", d.fReloadAttackTime, true, 0.f, true) ||
        !r.Number("fBienThien", d.fBienThien, false, 0.f, false) ||
        !r.Number("fDistanceBaseHp", d.fDistanceBaseHp, false, 0.f, false))
        return false;
    d.objPrefab = out.objPrefab;
    out = std::move(d);
    return true;
}

std::shared_ptr<ZombieData> LoadZombieData(TheEnumManager::ZOMBIE kind, std::string& error) {
    const std::string name(NameOf(kind));
    const std::string file = "zombies/" + name + ".json";
    std::string text;
    if (!eng::Resources::ReadAssetText(file, text)) {
        error = "assets/" + file + ": missing";
        return nullptr;
    }
    auto data = std::make_shared<ZombieData>();
    if (!ParseZombieData(text, "assets/" + file, *data, error)) return nullptr;
    if (data->eZombie != kind) {
        error = "assets/" + file + ": eZombie: names '" + std::string(NameOf(data->eZombie)) + "', expected '" + name + "'";
        return nullptr;
    }
    return data;
}

void RegisterZombieDataLoader() {
    eng::Resources::RegisterLoader<ZombieData>("Zombies/", [](const std::string& path) -> std::shared_ptr<ZombieData> {
        const auto kind = EnumFromName<TheEnumManager::ZOMBIE>(path.substr(8));
        if (!kind) return nullptr;
        std::string error;
        auto data = LoadZombieData(*kind, error);
        if (!data) eng::Debug::Log(error);
        return data;
    });
}

}  // namespace barricade
