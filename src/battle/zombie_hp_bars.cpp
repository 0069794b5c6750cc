/*
 * Decides each frame which hurt zombies' bars are shown. LateUpdate() gathers living, active, hurt
 * zombies in hurt_ and their bar places in spots_ under the same index, ChooseHpBars() fills
 * shown_ by that index, and the result goes back to each zombie. The choice is greedy, from the
 * nearest bar to the farthest.
 */
#include "battle/zombie_hp_bars.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "battle/the_zombie_manager.h"
#include "battle/zombie.h"
#include "engine/core/game_object.h"

namespace barricade {

std::vector<bool> ChooseHpBars(const std::vector<HpBarSpot>& spots, float minGapY) {
    std::vector<bool> shown;
    HpBarScratch scratch;
    ChooseHpBars(spots, minGapY, shown, scratch);
    return shown;
}

void ChooseHpBars(const std::vector<HpBarSpot>& spots, float minGapY, std::vector<bool>& shown, HpBarScratch& scratch) {
    std::vector<size_t>& order = scratch.order;
    std::vector<size_t>& placed = scratch.placed;
    order.resize(spots.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Ties keep their list order; a plain sort with the index as tie-break
    // asks for no buffer, which stable_sort would.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return spots[a].depth < spots[b].depth || (spots[a].depth == spots[b].depth && a < b);
    });
    shown.assign(spots.size(), false);
    placed.clear();
    for (size_t i : order) {
        const HpBarSpot& s = spots[i];
        // Only bars already chosen to show are compared, so a hidden one hides nobody: with equal
        // bars 0.14 high at heights 0, 0.5 and 1.0 from the front, the second is hidden and the
        // third shows.
        const bool crowded = std::any_of(placed.begin(), placed.end(), [&](size_t j) {
            const HpBarSpot& p = spots[j];
            const bool across = s.leftMid.x < p.leftMid.x + p.size.x && p.leftMid.x < s.leftMid.x + s.size.x;
            // Half of each height plus the gap: two bars 0.14 high with a gap of 0.5 need their
            // middles at least 0.64 apart.
            const float reach = (s.size.y + p.size.y) * 0.5f + minGapY;
            return across && std::fabs(s.leftMid.y - p.leftMid.y) < reach;
        });
        if (crowded) continue;
        shown[i] = true;
        placed.push_back(i);
    }
}

void ZombieHpBars::LateUpdate() {
    TheZombieManager* zm = TheZombieManager::Instance;
    // Without a manager the bars stay as the last pass left them.
    if (!zm) return;
    hurt_.clear();
    spots_.clear();
    for (TheZombieManager::UnitZombie& pool : zm->LIST_POOL_OF_ZOMBIE)
        for (Zombie* z : pool.LIST) {
            HpBarSpot spot;
            if (!z->ALIVE || !z->gameObject().activeInHierarchy() || !z->HpBarSpotIfHurt(spot)) continue;
            hurt_.push_back(z);
            spots_.push_back(spot);
        }
    ChooseHpBars(spots_, kMinGapY, shown_, scratch_);
    for (size_t i = 0; i < hurt_.size(); ++i) hurt_[i]->SetHpBarShown(shown_[i]);
}

}  // namespace barricade
