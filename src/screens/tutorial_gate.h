#pragma once
// What the progression screens ask of the tutorial. There is no tutorial
// manager yet; until one plugs itself in here, no touch is refused and no
// tutorial is pending.
#include <functional>

namespace barricade {

struct TutorialGate {
    struct Hooks {
        /// True while a tutorial runs and refuses the touch that pressed a button.
        std::function<bool()> refuseInput;
        /// True while a tutorial runs whose `weapon` step is not completed.
        std::function<bool()> weaponTutorialPending;
    };
    static Hooks& hooks() {
        static Hooks h;
        return h;
    }
    static bool Refuses() { return hooks().refuseInput && hooks().refuseInput(); }
    static bool WeaponTutorialPending() { return hooks().weaponTutorialPending && hooks().weaponTutorialPending(); }
};

}  // namespace barricade
