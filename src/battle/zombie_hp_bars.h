#pragma once
// The small bars over the zombies' heads, kept readable in a crowd. A bar
// shows only once its zombie is hurt (Zombie::ShowHpBar), and every frame
// this pass hides the bars that would crowd the bar of a zombie nearer the
// viewer: a pack at the wall shows one bar per head that can be seen, not a
// tower of bars. Bosses carry their bar on the battle's top bar instead.
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace barricade {

class Zombie;

/// Where one bar would be drawn, in world units: its left end's middle, its
/// size, and its zombie's depth (lower is nearer the viewer, drawn in front).
struct HpBarSpot {
    eng::Vector2 leftMid;
    eng::Vector2 size;
    float depth = 0.f;
};

/// Which of the bars show. Nearer bars are placed first; a bar is hidden when
/// it overlaps a placed one across and comes closer than `minGapY` to it up
/// or down.
std::vector<bool> ChooseHpBars(const std::vector<HpBarSpot>& spots, float minGapY);

/// The working lists of a choice, kept from frame to frame so the pass allocates nothing.
struct HpBarScratch {
    std::vector<size_t> order;
    std::vector<size_t> placed;
};
/// The same choice into `shown`, through lists that keep their room.
void ChooseHpBars(const std::vector<HpBarSpot>& spots, float minGapY, std::vector<bool>& shown, HpBarScratch& scratch);

class ZombieHpBars final : public eng::Component {
public:
    /// Bars closer than this up or down (world units, about a head) crowd each other.
    static constexpr float kMinGapY = 0.5f;

protected:
    void LateUpdate() override;

private:
    std::vector<Zombie*> hurt_;
    std::vector<HpBarSpot> spots_;
    std::vector<bool> shown_;
    HpBarScratch scratch_;
};

}  // namespace barricade
