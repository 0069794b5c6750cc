#pragma once
// The defence line: the equipped defences as one pool of points that every
// zombie attack (OnZombieAttack) wears down, first defence in catalog order
// first. Shows its points on the battle screen's bar, sets the house on fire
// in three stages as they fall and asks for game over when they reach zero.
// Once the battle is won or lost (BattleController::IsOver) it takes no more
// damage: a shot that lands after the end changes nothing.
#include <string>
#include <vector>

#include "data/the_enum_manager.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace barricade {

struct UnitDefense {
    TheEnumManager::DEFENSE _defense = TheEnumManager::DEFENSE::home;
    float fDefenseValue = 0.f;
    /// The created visual; none for a default defence (its visual is in the scene).
    eng::GameObject* objDefense = nullptr;
};

class DefenseSystems {
public:
    explicit DefenseSystems(eng::World& world) : world_(world) {}

    int iTotalDefenseUnit = 0;
    std::vector<UnitDefense> LIST_DEFENSE;
    int iIndexOfFireOfHome = 1;
    float fTotalDefense = 0.f;
    float fCurrentDefense = 0.f;

    /// Builds a unit per equipped defence of the catalog and shows the full bar.
    void Init();
    void Reduce(float damage);
    /// Listener of OnZombieAttack: reduces the line of the live soldier.
    void HandleZombieAttack(float damage);
    float GetCurrentDefense();
    float GetFactorDefense() const { return fCurrentDefense / fTotalDefense; }
    UnitDefense* GetDefense(TheEnumManager::DEFENSE kind);

    /// The bar text: current and total points, each cut to a whole number ("160/500").
    static std::string HpText(float current, float total);

private:
    void ShowBar();
    eng::World& world_;
};

}  // namespace barricade
