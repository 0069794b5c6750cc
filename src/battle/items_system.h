#pragma once
// The hat, weapon and shield a zombie carries in one life. Made once per
// zombie and reused for every life of a pooled zombie; every release sets all
// three slots. A hat or shield knocked off drops as a falling copy.
#include "data/the_enum_manager.h"

namespace eng {
class GameObject;
class SpriteRenderer;
}  // namespace eng

namespace barricade {

class Zombie;

class ItemsSystem {
public:
    explicit ItemsSystem(Zombie* zombie);

    Zombie* ZOMBIE = nullptr;
    TheEnumManager::HAT_OF_ZOMBIE eHat = TheEnumManager::HAT_OF_ZOMBIE::NO_HAT;
    TheEnumManager::WEAPON_OF_ZOMBIE eWeapon = TheEnumManager::WEAPON_OF_ZOMBIE::NO_WEAPON;
    TheEnumManager::SHIELD_OF_ZOMBIE eShield = TheEnumManager::SHIELD_OF_ZOMBIE::NO_SHIELD;
    // A kind without a renderer for a slot cannot carry that item.
    eng::SpriteRenderer* sprItem_Hat = nullptr;
    eng::SpriteRenderer* sprItem_Shield = nullptr;
    eng::SpriteRenderer* sprItem_Weapon = nullptr;

    void SetItem(TheEnumManager::HAT_OF_ZOMBIE item);
    void SetItem(TheEnumManager::WEAPON_OF_ZOMBIE item);
    void SetItem(TheEnumManager::SHIELD_OF_ZOMBIE item);
    void RemoveHat();
    void RemoveShield();

private:
    void DropCopy(eng::SpriteRenderer* renderer);
    eng::GameObject* _effect = nullptr;
};

}  // namespace barricade
