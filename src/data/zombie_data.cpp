/*
 * Turns a zombie kind's base values into battle figures and loads those values from JSON. Speed,
 * damage and the two-argument GetHp ask the live managers on each call, so a new difficulty or
 * upgrade shows in the next result. Loading runs from the registered path handler through
 * LoadZombieData, which reads the asset and checks its kind, to ParseZombieData, which reads the
 * fields.
 */
#include "data/zombie_data.h"

#include "data/the_data_manager.h"
#include "data/the_upgrade_manager.h"
#include "engine/diag/log.h"
#include "engine/resources/json_fields.h"
#include "engine/resources/resources.h"

namespace barricade {

using DIFF = TheEnumManager::DIFFICUFT;
using UP = TheEnumManager::KIND_OF_UPGRADE;

TheEnumManager::DIFFICUFT CurrentDifficulty() {
    return TheDataManager::Instance ? TheDataManager::Instance->THE_DATA_PLAYER().CURRENT_DIFFICUFT : DIFF::easy;
}

int CurrentLevelIndex() {
    return TheDataManager::Instance ? TheDataManager::Instance->THE_DATA_PLAYER().iCurrentLevel : 0;
}

bool IsUpgradeEquipped(TheEnumManager::KIND_OF_UPGRADE kind) {
    const UpgradeData* u = TheUpgradeManager::Instance ? TheUpgradeManager::Instance->GetUpgrade(kind) : nullptr;
    return u && u->bEQUIPED();
}

int ZombieData::GetHp(int _currenLevel, int _currentWave) {
    return GetHp(_currenLevel, _currentWave, CurrentDifficulty());
}

int ZombieData::GetHp(int _currenLevel, int _currentWave, DIFF difficulty) {
    // For the three listed difficulties a boss ignores level and wave. A base of 101 gives 151 on
    // normal, as 151.5 is truncated.
    if (bIsBoss) {
        switch (difficulty) {
            case DIFF::easy:
                return iHpBase;
            case DIFF::normal:
                return static_cast<int>(static_cast<float>(iHpBase) * 1.5f);
            case DIFF::nightmare:
                return iHpBase * 2;
        }
    }
    // A difficulty outside these cases keeps both factors as they stand, from the JSON or an
    // earlier call.
    switch (difficulty) {
        case DIFF::easy:
            fBienThien = BienThien_EASY;
            fDistanceBaseHp = fDistanceBaseHp_Easy;
            break;
        case DIFF::normal:
            fBienThien = BienThien_NORMAL;
            fDistanceBaseHp = fDistanceBaseHp_Normal;
            break;
        case DIFF::nightmare:
            fBienThien = BienThien_HARD;
            fDistanceBaseHp = fDistanceBaseHp_Nightmare;
            break;
    }
    // Each level adds 8 points at any difficulty, while the worth of a wave depends on it. On
    // normal, base 100, level 3 and wave 4 give 12 + 24 + 150 = 186.
    const float growth = fBienThien * static_cast<float>(_currentWave) + static_cast<float>(_currenLevel * 8);
    const float hp = growth + fDistanceBaseHp * static_cast<float>(iHpBase);
    return static_cast<int>(hp);
}

float ZombieData::GetSpeed() const {
    float s = fSpeed;
    // The cuts multiply: with both upgrades equipped, 0.9 * 0.8 leaves 72% of the base speed.
    if (IsUpgradeEquipped(UP::zombie_all_speed10)) s = s * 0.9f;
    if (IsUpgradeEquipped(bIsFlying ? UP::zombie_airforce_speed20 : UP::zombie_infantry_speed20)) s = s * 0.8f;
    return s;
}

float ZombieData::GetDamage() const { return IsUpgradeEquipped(UP::zombie_damage20) ? fDamage * 0.8f : fDamage; }

bool ParseZombieData(const std::string& text, const std::string& file, ZombieData& out, std::string& error) {
    using eng::FloatRange;
    try {
        const nlohmann::json doc = eng::ParseJson(text, file);
        eng::JsonFields j(doc, file);
        // Fields are read into a local object, so an exception halfway through cannot leave `out`
        // partly filled.
        ZombieData d;
        d.eZombie = j.Named("eZombie", EnumFromName<TheEnumManager::ZOMBIE>);
        d.strName = j.StringOr("strName", d.strName);
        d.bIsFlying = j.Bool("bIsFlying");
        d.bIsBoss = j.Bool("bIsBoss");
        d.bCanShot = j.Bool("bCanShot");
        // The upper bound keeps a nightmare boss's doubled base, 2,000,000,000, inside a 32-bit
        // int.
        d.iHpBase = j.Int("iHpBase", 1, 1000000000);
        d.fSpeed = j.Float("fSpeed", FloatRange::AtLeast(0.f));
        d.fDamage = j.Float("fDamage", FloatRange::AtLeast(0.f));
        d.fReloadAttackTime = j.Float("fReloadAttackTime", FloatRange::Above(0.f));
        d.fBienThien = j.FloatOr("fBienThien", d.fBienThien, FloatRange::AtLeast(0.f));
        d.fDistanceBaseHp = j.FloatOr("fDistanceBaseHp", d.fDistanceBaseHp, FloatRange::AtLeast(0.f));
        // The template does not come from the JSON, so it is carried over before `out` is
        // replaced; otherwise a second parse would drop it.
        d.objPrefab = out.objPrefab;
        out = std::move(d);
        return true;
    } catch (const eng::JsonError& e) {
        error = e.what();
        return false;
    }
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
    // File name and content must agree, or a copied file could serve one kind's values under
    // another's path.
    if (data->eZombie != kind) {
        error = eng::JsonErrorText("assets/" + file, "eZombie",
                                   "names '" + std::string(NameOf(data->eZombie)) + "', expected '" + name + "'");
        return nullptr;
    }
    return data;
}

void RegisterZombieDataLoader() {
    eng::Resources::RegisterLoader<ZombieData>("Zombies/", [](const std::string& path) -> std::shared_ptr<ZombieData> {
        // Eight is the length of "Zombies/". An unknown kind name returns nullptr silently, while
        // a failed load logs its reason.
        const auto kind = EnumFromName<TheEnumManager::ZOMBIE>(path.substr(8));
        if (!kind) return nullptr;
        std::string error;
        auto data = LoadZombieData(*kind, error);
        if (!data) eng::Debug::Log(error);
        return data;
    });
}

}  // namespace barricade
