#pragma once
// A tutorial manager stand-in for screen tests that only need the gate's
// answers: it registers in the world's tutorial slot while it lives.
#include "engine/core/component.h"
#include "engine/core/single_instance.h"
#include "events/ports.h"

namespace test_support {

class FakeTutorial final : public eng::Component, public barricade::ITutorial {
public:
    bool refuse = false;
    bool weaponPending = false;

    bool IsCheckRightInput() override { return !refuse; }
    bool IsTutorialCompleted(barricade::TUTORIAL t) const override {
        return !(weaponPending && t == barricade::TUTORIAL::weapon);
    }

protected:
    void Awake() override { eng::ClaimInstance(barricade::ITutorial::Instance, this, true); }
    void OnDestroy() override { eng::ReleaseInstance(barricade::ITutorial::Instance, this); }
};

/// Adds a stand-in to the world; it survives scene changes.
inline FakeTutorial* AddFakeTutorial(eng::World& world) {
    return world.CreateObject("FakeTutorial")->AddComponent<FakeTutorial>();
}

}  // namespace test_support
