#pragma once
// A player made of scripted touches, for headless battles (tests, benchmarks,
// the simulator): it shoots the start target, then keeps tapping at the
// zombie nearest the defence line. It only feeds the world's touch input,
// once per frame before the frame runs, as a finger would.
#include <vector>

#include "engine/core/world.h"
#include "engine/math/vec.h"

namespace barricade {

class Zombie;

namespace content {

class AimAtNearestBot {
public:
    AimAtNearestBot();
    ~AimAtNearestBot();
    AimAtNearestBot(const AimAtNearestBot&) = delete;
    AimAtNearestBot& operator=(const AimAtNearestBot&) = delete;

    /// Feeds this frame's touch. Taps: down on one frame, up on the next.
    void Feed(eng::World& world);

    /// Where the last touch went, in world units (valid once it touched).
    eng::Vector2 lastAim{};
    int iTaps = 0;

    /// Listener of OnZombieBorn: every zombie that came, the boss included.
    void HandleZombieBorn(Zombie* z);

private:
    bool Target(eng::Vector2& out) const;
    std::vector<Zombie*> seen_;
    bool down_ = false;
};

}  // namespace content
}  // namespace barricade
