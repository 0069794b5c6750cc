/*
 * Keeps the points of the equipped defences and turns each hit into a lower bar, house fires and
 * finally game over. Init must run before the first hit, because it records the full total that
 * every later ratio is divided by. An attack event reaches Reduce through the live soldier's own
 * line, and Reduce ignores it once the battle is over.
 */
#include "battle/defense_systems.h"

#include <charconv>
#include <cmath>

#include "battle/battle_controller.h"
#include "battle/soldier.h"
#include "battle/the_object_pooling_manager.h"
#include "data/the_weapon_manager.h"
#include "engine/core/world.h"

namespace barricade {

// Each number is cut, not rounded, so 0.5 points left reads as 0 while the line still stands. The
// 15 characters given to the first number hold any 32-bit int.
std::string DefenseSystems::HpText(float current, float total) {
    char buf[32];
    char* p = std::to_chars(buf, buf + 15, static_cast<int>(current)).ptr;
    *p++ = '/';
    p = std::to_chars(p, buf + sizeof buf, static_cast<int>(total)).ptr;
    return std::string(buf, p);
}

void DefenseSystems::Init() {
    if (auto* wm = TheWeaponManager::Instance.get()) {
        for (DefenseData* def : wm->LIST_DEFENSE) {
            if (!def || !def->DATA().bEquiped) continue;
            UnitDefense unit;
            unit._defense = def->DATA().eDefense;
            unit.fDefenseValue = static_cast<float>(def->GetDefense(def->DATA().eLevel));
            if (!def->DATA().bDefault && def->bjPrefab.valid()) unit.objDefense = world_.Instantiate(def->bjPrefab);
            LIST_DEFENSE.push_back(unit);
        }
    }
    iTotalDefenseUnit = static_cast<int>(LIST_DEFENSE.size());
    fTotalDefense = GetCurrentDefense();
    ShowBar();
}

float DefenseSystems::GetCurrentDefense() {
    float sum = 0.f;
    for (const UnitDefense& u : LIST_DEFENSE) sum += u.fDefenseValue;
    fCurrentDefense = sum;
    return sum;
}

// The pointer goes into LIST_DEFENSE, so adding a unit to the list can invalidate it.
UnitDefense* DefenseSystems::GetDefense(TheEnumManager::DEFENSE kind) {
    for (UnitDefense& u : LIST_DEFENSE)
        if (u._defense == kind) return &u;
    return nullptr;
}

void DefenseSystems::ShowBar() {
    if (!BattleController::Instance) return;
    const float r = GetFactorDefense();
    // With no defence equipped the ratio is 0/0, which is not finite, and the bar is shown empty.
    BattleController::Instance->ShowHpBar(std::isfinite(r) ? r : 0.f, HpText(fCurrentDefense, fTotalDefense));
}

void DefenseSystems::Reduce(float damage) {
    // Once the battle is won or lost, what still lands (a shot in flight) does nothing.
    if (BattleController::IsOver()) return;
    // What one unit cannot absorb passes to the next: with units of 100 and 50, a hit of 120
    // empties the first and leaves the second at 30. Damage beyond the last unit is dropped.
    float d = damage;
    for (UnitDefense& u : LIST_DEFENSE) {
        float& v = u.fDefenseValue;
        if (v >= d) {
            v = v - d;
            d = 0.f;
        } else if (v > 0.f) {
            d = d - v;
            v = 0.f;
        }
    }
    GetCurrentDefense();
    if (!(fCurrentDefense > 0.f)) {
        fCurrentDefense = 0.f;
        if (BattleController::Instance)
            BattleController::Instance->SetGameStartus(BattleController::GAME_STATUS::gameover);
    }
    ShowBar();
    auto* pools = TheObjectPoolingManager::Instance.get();
    // The three checks run in sequence, so one hit from 0.7 down to 0.25 lights all three fires.
    // The index moves on even if a prefab is not valid, so no stage is tried twice.
    if (GetFactorDefense() < 0.6f && iIndexOfFireOfHome == 1) {
        if (pools && pools->preabFireOfHome_level1.valid()) world_.Instantiate(pools->preabFireOfHome_level1);
        iIndexOfFireOfHome = 2;
    }
    if (GetFactorDefense() < 0.4f && iIndexOfFireOfHome == 2) {
        if (pools && pools->preabFireOfHome_level2.valid()) world_.Instantiate(pools->preabFireOfHome_level2);
        iIndexOfFireOfHome = 3;
    }
    if (GetFactorDefense() < 0.3f && iIndexOfFireOfHome == 3) {
        if (pools && pools->preabFireOfHome_level3.valid()) world_.Instantiate(pools->preabFireOfHome_level3);
        iIndexOfFireOfHome = 4;
    }
}

void DefenseSystems::HandleZombieAttack(float damage) {
    if (Soldier::Instance && Soldier::Instance->DEFENSE_MANAGER) Soldier::Instance->DEFENSE_MANAGER->Reduce(damage);
}

}  // namespace barricade
