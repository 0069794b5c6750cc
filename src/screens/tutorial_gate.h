#pragma once
// What the progression screens ask of the tutorial, through its port: with
// no tutorial manager in the world no touch is refused and no tutorial is
// pending.
#include "events/ports.h"

namespace barricade {

struct TutorialGate {
    /// True while a tutorial runs and refuses the touch that pressed a button.
    static bool Refuses() {
        ITutorial* t = ITutorial::Instance;
        return t && !t->IsCheckRightInput();
    }
    /// True while a tutorial manager exists whose `weapon` tutorial is not completed.
    static bool WeaponTutorialPending() {
        const ITutorial* t = ITutorial::Instance;
        return t && !t->IsTutorialCompleted(TUTORIAL::weapon);
    }
};

}  // namespace barricade
