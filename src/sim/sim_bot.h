#pragma once
// The simulator's player. It plays through the input a player has (touches,
// and the desktop keys 1-9 and R) and looks only at what the screen shows:
// where zombies and the start target are, the gun buttons' ammunition
// labels and selection, the magazine bar, the defence bar, the support
// buttons' counts and the buttons of the popups. It comes in two profiles.
//
// `expert` plays with machine precision. Each frame it does one of these,
// in this order:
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
//
// `casual` plays like a person new to the game, on a phone. It presses only
// what is on the screen (no keys) and is slower and less exact:
//   - reaction: a zombie that walks into view is first shot 0.3 to 0.5 s
//     later; turning to another zombie takes another 0.1 to 0.25 s;
//   - target: the zombie nearest to the line, kept while it lives unless
//     another one is a full unit nearer; bosses get no preference;
//   - aim: every touch lands off the target by a normal scatter of 3.7 % of
//     the screen's height in each direction (about 2.5 mm of a 6-inch phone
//     held sideways, a thumb's error);
//   - fire: it taps guns that fire slower than four times a second, one
//     tap every 0.25 to 0.4 s, and no two touches of any kind (buttons
//     included) come closer than 0.25 s; faster guns it holds the finger on,
//     sliding it after the target at a thumb's pace (the game's held fire
//     is half as fast as tapping, which a newcomer does not know);
//   - guns: it notices an empty gun, or that a better one it owns is not in
//     hand, 0.8 to 1.5 s late and then presses that gun's button; it never
//     reloads by hand (the magazine reloads itself when empty);
//   - supports: only when the line is in trouble (a zombie bites the line
//     and the defence bar is under half, or three bite at once) and a
//     support shows a count: the first support of the panel that has one,
//     on the zombie nearest to the line, each step of the panel 0.3 to
//     0.6 s after the last, at most one every 8 s;
//   - popups: the reward's "receive" is pressed about a second after it
//     shows.
// Its noise comes from its own generator, seeded with the battle's seed, so
// a seeded run repeats and the game's own random draws are untouched.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/world.h"
#include "engine/math/random.h"
#include "engine/math/vec.h"

namespace barricade {
class Zombie;
}

namespace barricade::sim {

enum class BotProfile { expert, casual };

/// "expert" or "casual"; nothing for another name.
std::optional<BotProfile> BotProfileFromName(std::string_view name);
const char* NameOf(BotProfile profile);

class SimBot {
public:
    explicit SimBot(BotProfile profile = BotProfile::expert, uint64_t seed = 1);

    /// Feeds this frame's input. Call once before each frame.
    void Feed(eng::World& world);

    BotProfile Profile() const { return profile_; }

    /// Presses of the speed key (Tab) still to make once the battle is in
    /// play, one every other frame so that each is a press of its own.
    int iSpeedPresses = 0;
    int iTaps = 0;
    int iSupportThrows = 0;
    int iGunSwitches = 0;
    bool bReceivedReward = false;

private:
    struct Target {
        eng::Vector2 pos{};
        bool boss = false;
        int crowd = 0;
    };
    bool FindTarget(eng::World& world, Target& out, float& nearestX);
    /// The zombie a live component is, or nullptr: a type test per component
    /// once while the world's objects stay the same (no component made or
    /// freed, so no address taken by another one), not per frame.
    const Zombie* AsZombie(const eng::World& world, const eng::Component* c);
    bool TapScreen(eng::Input& in, eng::Vector2 screen);
    bool Release(eng::Input& in);
    void FeedExpert(eng::World& world);
    void FeedCasual(eng::World& world);
    /// The casual player's target this frame (one he has seen long enough); nullptr: none.
    const Zombie* CasualTarget(eng::World& world, int& biting);
    eng::Vector2 Scatter(eng::Vector2 screen, const eng::Input& in);
    bool Press(eng::Input& in, eng::Vector2 screen, double now);

    BotProfile profile_;
    bool down_ = false;
    int supportStep_ = 0;
    int supportIndex_ = 0;
    eng::Vector2 supportAt_{};
    double lastSupport_ = -100.0;
    int keyCooldown_ = 0;
    std::unordered_map<const eng::Component*, const Zombie*> zombieOf_;
    const eng::World* zombieOfWorld_ = nullptr;
    uint64_t zombieOfVersion_ = 0;

    // The casual player's state; times are the battle's game time.
    eng::RandomStream rng_;
    std::unordered_map<const Zombie*, double> readyAt_;  // when each zombie in view may first be shot
    const Zombie* target_ = nullptr;
    double nextShotAt_ = 0.0;
    double nextStepAt_ = 0.0;  // the next step of a support sequence, or of the reward popup
    double switchAt_ = -1.0;   // a gun change noticed: when the button is pressed
    int switchTo_ = -1;
    bool holding_ = false;  // the finger rests on the battlefield (automatic guns)
    eng::Vector2 finger_{};
    eng::Vector2 aimOffset_{};
    double aimRedrawAt_ = 0.0;
    double lastPress_ = -100.0;
};

}  // namespace barricade::sim
