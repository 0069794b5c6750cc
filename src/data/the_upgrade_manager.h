#pragma once
// The twenty star upgrades, in the order the upgrade screen shows them.
#include <memory>
#include <vector>

#include "data/upgrade_data.h"
#include "engine/core/component.h"
#include "engine/core/instance_slot.h"

namespace barricade {

struct GameCatalog;

class TheUpgradeManager : public eng::Component {
public:
    static inline eng::InstanceSlot<TheUpgradeManager> Instance;

    std::vector<UpgradeData*> LIST_UPGRADE_IN_GAME;

    void Wire(std::shared_ptr<GameCatalog> catalog);
    /// Binds every upgrade to the live record (no save).
    void Init();
    UpgradeData* GetUpgrade(TheEnumManager::KIND_OF_UPGRADE key) const;
    /// Stars reserved by the equipped upgrades.
    int GetTotalStarEquied() const;
    /// What the formulas ask: the upgrade is in the live manager's list and
    /// its record entry is equipped.
    static bool IsEquipped(TheEnumManager::KIND_OF_UPGRADE kind);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<GameCatalog> catalog_;
};

}  // namespace barricade
