#pragma once
// The unlock notice of a gun or a defence. The reward popup's builder sets
// `Show` to VictoryReward::ShowUnlock, which opens popup `reward` and hands it
// the record; the record is nullptr for an item without a notice (the home
// defence): the popup still opens and SetReward ignores it. Without a popup
// canvas (data tools and tests) it does nothing.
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
