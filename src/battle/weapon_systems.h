#pragma once
// The guns the soldier carries into the battle: one hand per equipped gun,
// of which exactly one is shown at a time. Built once per battle by the
// soldier; the current gun changes only through ChooseWeapon.
#include <vector>

#include "battle/soldier.h"

namespace eng {
class World;
}

namespace barricade {

class GunData;
class HandOfWeapon;

class WeaponSystems final : public IWeaponSet {
public:
    struct Weapon {
        GunData* GUN_DATA = nullptr;
        eng::GameObject* objHandWeapon = nullptr;
    };

    explicit WeaponSystems(eng::World& world) : world_(world) {}

    GunData* CURRENT_GUN_DATA = nullptr;
    HandOfWeapon* CURRENT_WEAPON = nullptr;
    std::vector<Weapon> LIST_WEAPON;

    /// A hidden hand per gun, in order, each fixed to the soldier's body. No
    /// gun is chosen here.
    void Init(const std::vector<GunData*>& guns) override;
    /// Shows the hand of that kind (hiding the others), makes it current and
    /// copies the gun's fire values into it.
    void ChooseWeapon(TheEnumManager::WEAPON kind) override;
    eng::GameObject* CurrentHand() const override;

private:
    eng::World& world_;
};

}  // namespace barricade
