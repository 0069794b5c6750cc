#pragma once
// The unlock notice of a gun or a defence. Once the popup manager exists,
// the screens set `Show` to open popup `reward` and hand the record to
// VictoryReward::SetReward; the record is nullptr for an item without a
// notice (the home defence), which SetReward ignores. Until then it does nothing.
#include <functional>
#include <optional>

#include "data/catalog_records.h"

namespace barricade {

struct UnlockAnnouncement {
    static inline std::function<void(RewardData*)> Show;

    /// Looks the reward up (GetReward of the data manager) and shows it.
    static void Announce(std::optional<TheEnumManager::REWARD> reward);
};

}  // namespace barricade
