#pragma once
// The simulator's player. It plays through the input a player has (touches,
// and the desktop keys 1-9 and R) and looks only at what the screen shows:
// where zombies and the start target are, the gun buttons' ammunition
// labels and selection, the magazine bar, the support buttons' counts and
// the buttons of the popups.
//
// Each frame it does one of these, in this order:
//   1. a popup offers "receive" (the victory reward): tap it;
//   2. a support sequence is under way: do its next step (open the support
//      panel, press the support's button, touch and lift on the target,
//      go back to the gun panel);
//   3. the start target stands: tap it;
//   4. a boss is the target or five zombies crowd within 1.8 units of it,
//      and a support button shows a count: start a support sequence (big
//      bomb, then grenade, then freeze when the target is near the line or
//      poison otherwise), at most one every 4 s;
//   5. the gun in hand shows 0 rounds, or a gun further down the row has
//      rounds: press its number key (the bot prefers the last gun with
//      rounds, which is the best one it bought);
//   6. the magazine bar is under a quarter and nothing is within 4 units of
//      the line: press R;
//   7. shoot: tap the most threatening zombie, the one with the least
//      ground left to the line, bosses first when nearly level. Taps beat
//      a held finger for every gun (a held touch loads and counts down the
//      fire interval back to back), so the bot always taps: down on one
//      frame, up on the next.
#include <string>

#include "engine/core/world.h"
#include "engine/math/vec.h"

namespace barricade::sim {

class SimBot {
public:
    /// Feeds this frame's input. Call once before each frame.
    void Feed(eng::World& world);

    /// Presses of the speed key (Tab) still to make once the battle is in
    /// play, one every other frame so that each is a press of its own.
    int iSpeedPresses = 0;
    int iTaps = 0;
    int iSupportThrows = 0;
    bool bReceivedReward = false;

private:
    struct Target {
        eng::Vector2 pos{};
        bool boss = false;
        int crowd = 0;
    };
    bool FindTarget(eng::World& world, Target& out, float& nearestX) const;
    bool TapScreen(eng::Input& in, eng::Vector2 screen);
    bool Release(eng::Input& in);

    bool down_ = false;
    int supportStep_ = 0;
    int supportIndex_ = 0;
    eng::Vector2 supportAt_{};
    double lastSupport_ = -100.0;
    int keyCooldown_ = 0;
};

}  // namespace barricade::sim
