#pragma once
// One zombie kind: its template and base values, and the formulas that turn
// them into a released zombie's hit points, speed and damage for the current
// difficulty, level, wave and star upgrades. Authored in
// `assets/zombies/<kind>.json`, loaded by path as `Zombies/<kind>`.
//
// All arithmetic is single precision; float-to-int conversions truncate.
#include <memory>
#include <string>

#include "data/the_enum_manager.h"
#include "engine/core/world.h"

namespace barricade {

class ZombieData {
public:
    static constexpr float BienThien_EASY = 2.0f;
    static constexpr float BienThien_NORMAL = 3.0f;
    static constexpr float BienThien_HARD = 5.0f;
    static constexpr float fDistanceBaseHp_Easy = 1.0f;
    static constexpr float fDistanceBaseHp_Normal = 1.5f;
    static constexpr float fDistanceBaseHp_Nightmare = 2.0f;

    std::string strName;
    TheEnumManager::ZOMBIE eZombie = TheEnumManager::ZOMBIE::zombie_1;
    bool bIsFlying = false;
    /// The kind's template, copied into the pools (bound by the battle content).
    eng::Template objPrefab;
    bool bIsBoss = false;
    bool bCanShot = false;
    int iHpBase = 0;
    float fSpeed = 0.f;
    float fDamage = 0.f;
    float fReloadAttackTime = 1.f;
    /// Overwritten by every GetHp of a non-boss (and of a boss at an unlisted difficulty).
    float fBienThien = BienThien_EASY;
    float fDistanceBaseHp = fDistanceBaseHp_Easy;

    /// Hit points at the player record's current difficulty. `_currenLevel` is
    /// 1-based; `_currentWave` is the caller's wave index.
    int GetHp(int _currenLevel, int _currentWave);
    int GetHp(int _currenLevel, int _currentWave, TheEnumManager::DIFFICUFT difficulty);
    /// World units per second, with the zombie speed upgrades.
    float GetSpeed() const;
    /// One attack's damage, with the zombie damage upgrade.
    float GetDamage() const;
};

/// The difficulty of the live player record (easy without one).
TheEnumManager::DIFFICUFT CurrentDifficulty();
/// The player record's 0-based current level (0 without one).
int CurrentLevelIndex();
/// Whether a star upgrade is found and equipped.
bool IsUpgradeEquipped(TheEnumManager::KIND_OF_UPGRADE kind);

/// Reads one kind from JSON text. `file` names the source in the error,
/// which reads "<file>: field '<field>': <problem>". Returns false on bad data and
/// leaves `out` untouched.
bool ParseZombieData(const std::string& text, const std::string& file, ZombieData& out, std::string& error);
/// Reads `assets/zombies/<kind name>.json`; nullptr (with `error`) when missing or bad.
std::shared_ptr<ZombieData> LoadZombieData(TheEnumManager::ZOMBIE kind, std::string& error);
/// Makes `Resources::Load<ZombieData>("Zombies/<kind name>")` read the asset.
void RegisterZombieDataLoader();

}  // namespace barricade
