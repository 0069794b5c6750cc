#pragma once
// The gun, defence and support catalog, and the guns taken into battle.
// Single instance for the whole run (it lives on the data manager's object).
#include <memory>
#include <vector>

#include "data/defense_data.h"
#include "data/gun_data.h"
#include "data/support_data.h"
#include "engine/core/component.h"
#include "engine/core/instance_slot.h"

namespace barricade {

struct GameCatalog;

class TheWeaponManager : public eng::Component {
public:
    static inline eng::InstanceSlot<TheWeaponManager> Instance;

    std::vector<GunData*> LIST_WEAPON;  // armory order
    /// The guns taken into battle, in the order they were equipped.
    std::vector<GunData*> LIST_EQUIPED_WEAPON;
    std::vector<DefenseData*> LIST_DEFENSE;
    std::vector<SupportData*> LIST_SUPPORT;

    /// Fills the three catalog lists from a loaded catalog (what the editor would hold).
    void Wire(std::shared_ptr<GameCatalog> catalog);

    /// Binds every gun (refilling LIST_EQUIPED_WEAPON in catalog order),
    /// defence and support to the live record, then saves.
    void Init();

    // First definition with that key, or nullptr.
    GunData* GetWeapon(TheEnumManager::WEAPON key) const;
    DefenseData* GetDefense(TheEnumManager::DEFENSE key) const;
    SupportData* GetSupport(TheEnumManager::SUPPORT key) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<GameCatalog> catalog_;
};

}  // namespace barricade
