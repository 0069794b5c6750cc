#pragma once
// The tutorial of a first-time player. Five short tutorials, each a group of
// overlay steps that point at one control at a time; while a step is on
// screen every tutorial-aware button refuses a touch off its target, and a
// tap on the target (pressed and released over it) moves on. Tutorials start
// on game moments heard on the event bus. The data manager creates the
// system at start-up for a player without stars; it survives scene changes
// and removes itself at the first scene change after its last tutorial.
#include <vector>

#include "data/the_enum_manager.h"
#include "data/ui_vocabulary.h"
#include "engine/core/component.h"
#include "engine/core/instance_slot.h"
#include "engine/physics2d/physics2d.h"
#include "engine/time/scheduler.h"
#include "events/ports.h"

namespace barricade {

class TheTutorialManager;

/// One step of a tutorial. Its object is shown when the step is reached;
/// becoming enabled makes it the manager's current step. Its target is a 2D
/// collider tagged `isTutorial` that its content places over the control.
class StepTutorial final : public eng::Component {
public:
    static constexpr const char* kTargetTag = "isTutorial";

    TUTORIAL eTutorial = TUTORIAL::none;
    /// Seconds of game time between the previous step going and this one appearing.
    float fTimeDelay = 0.f;
    /// What the last pointer test found.
    eng::RaycastHit2D _ray;

    /// The pointer is over a collider tagged `isTutorial` (read through the main camera).
    bool IsRightInputPos();

protected:
    void OnEnable() override;
};

class TheTutorialManager final : public eng::Component, public ITutorial {
public:
    using TUTORIAL = barricade::TUTORIAL;

    struct Tutorial {
        TUTORIAL eTutorial = TUTORIAL::none;
        /// The overlay group; visible until the tutorial is completed.
        eng::GameObject* objGroup = nullptr;
        bool bCompleted = false;
        std::vector<StepTutorial*> LIST_STEP;
        /// The step shown last; -1 before the tutorial starts.
        int iCurrentStepIndex = -1;

        /// Shows the next step after its delay and hides the others, or
        /// completes the tutorial after its last step.
        void NextStep(TheTutorialManager& manager);
        void SetCompleted(bool _completed);
    };

    static inline eng::InstanceSlot<TheTutorialManager> Instance;

    /// The step on screen (it stays current until the next one appears), or nullptr.
    StepTutorial* CURRENT_STEP_TUTORIAL = nullptr;
    /// The tutorials; the last one's completion ends the tutorial system.
    std::vector<Tutorial> LIST_TUTORIAL;

    /// The gate of every tutorial-aware button: true with no step on screen,
    /// else whether the touch is on the step's target.
    bool IsCheckRightInput() override;
    bool IsTutorialCompleted(TUTORIAL tutorial) const override;
    bool IsConducting() const { return CURRENT_STEP_TUTORIAL != nullptr; }
    /// The last tutorial is completed.
    bool IsCompleted() const;
    Tutorial* GetTutorial(TUTORIAL _tut);
    const Tutorial* GetTutorial(TUTORIAL _tut) const;
    /// Cuts short the running tutorial and hides every step of the others.
    void Skip();
    /// Shows or hides `_obj` after `_timedelay` seconds of game time (at once for 0).
    void SetActive(eng::GameObject* _obj, bool _active, float _timedelay);
    /// Skip, then the tutorial's next step; only Skip when it is not listed.
    void StartTutorial(TUTORIAL _tut);

    void HandleShowPopup(POP_UP _popup);
    void HandleHidePopup(POP_UP _popup);
    void HandleGetReward(TheEnumManager::REWARD _reward);
    void HandeStartNewScene();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    bool Claim();
    /// Whether the game knows of no star yet (no data manager: none).
    bool NoStarYet() const;
    /// Appearances waiting for their delay; Skip drops them, so a step it hid stays hidden.
    std::vector<eng::TaskHandle> pending_;
    /// The touch in progress went down on the current step's target.
    bool pressOnTarget_ = false;
};

}  // namespace barricade
