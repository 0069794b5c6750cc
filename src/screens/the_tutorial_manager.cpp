/*
 * Drives the tutorials as a chain: a game event reaches a handler, StartTutorial clears what was
 * running and NextStep schedules a step, whose OnEnable then makes it CURRENT_STEP_TUTORIAL. From
 * there Update watches for a full tap on the step's target and calls NextStep again until the list
 * runs out. Buttons elsewhere ask IsCheckRightInput, which tests the same target. The manager
 * takes its instance slots and event subscriptions on enable and gives both back on disable.
 */
#include "screens/the_tutorial_manager.h"

#include "data/the_data_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/single_instance.h"
#include "engine/core/world.h"
#include "engine/diag/log.h"
#include "engine/render/camera.h"
#include "events/the_event_manager.h"
#include "screens/the_ui_manager.h"

namespace barricade {

// ---- StepTutorial -------------------------------------------------------------

bool StepTutorial::IsRightInputPos() {
    // Cleared first so that a missing camera leaves no hit from an earlier test in _ray.
    _ray = {};
    eng::Camera* cam = eng::Camera::main(world());
    if (!cam) return false;
    const eng::Vector3 p = cam->ScreenToWorldPoint(world().input().touchPosition());
    // A ray of zero length tests the single world point under the touch. Only the collider
    // returned is checked for the tag, so if another one is reported there the answer is false.
    _ray = world().physics().Raycast({p.x, p.y}, {0.f, 0.f}, 0.f);
    return _ray && _ray.collider->gameObject().CompareTag(kTargetTag);
}

void StepTutorial::OnEnable() {
    // The step registers itself, so during its fTimeDelay the manager still holds the previous
    // step, or null when none has appeared.
    if (TheTutorialManager* manager = TheTutorialManager::Instance.in(world())) manager->CURRENT_STEP_TUTORIAL = this;
}

// ---- Tutorial -----------------------------------------------------------------

void TheTutorialManager::Tutorial::NextStep(TheTutorialManager& manager) {
    eng::Debug::Log("NEXT");
    // From -1 the first call gives step 0; with three steps the fourth call gives 3, which equals
    // the size and completes the tutorial.
    ++iCurrentStepIndex;
    if (iCurrentStepIndex >= static_cast<int>(LIST_STEP.size())) {
        // A finished tutorial started again stays finished.
        iCurrentStepIndex = static_cast<int>(LIST_STEP.size());
        bCompleted = true;
        // Without a current step IsCheckRightInput answers true, so this frees the buttons.
        manager.CURRENT_STEP_TUTORIAL = nullptr;
        if (objGroup) objGroup->SetActive(false);
        return;
    }
    // The finished step is hidden at once while the next one waits for its delay. It remains
    // CURRENT_STEP_TUTORIAL meanwhile, so the button gate stays in force through the gap.
    for (size_t i = 0; i < LIST_STEP.size(); ++i) {
        StepTutorial* step = LIST_STEP[i];
        if (!step) continue;
        if (static_cast<int>(i) == iCurrentStepIndex)
            manager.SetActive(&step->gameObject(), true, step->fTimeDelay);
        else
            step->gameObject().SetActive(false);
    }
}

void TheTutorialManager::Tutorial::SetCompleted(bool _completed) {
    bCompleted = _completed;
    if (objGroup) objGroup->SetActive(!_completed);
}

// ---- TheTutorialManager -------------------------------------------------------

bool TheTutorialManager::Claim() {
    // OnEnable calls this after Awake already has, so the holder must succeed without claiming
    // anew.
    if (Instance.in(world()) == this) return true;
    if (!eng::ClaimInstance(Instance, this, true)) return false;
    eng::ClaimInstance(ITutorial::Instance, this, true);
    return true;
}

void TheTutorialManager::Awake() { Claim(); }

void TheTutorialManager::OnEnable() {
    // OnDisable gave the slots up, so enabling again must claim them again. An object already
    // destroyed, or one that loses the claim, must not subscribe.
    if (gameObject().destroyed() || !Claim()) return;
    TheEventManager::OnShowPopup.Subscribe<&TheTutorialManager::HandleShowPopup>(this);
    TheEventManager::OnHidePopup.Subscribe<&TheTutorialManager::HandleHidePopup>(this);
    TheEventManager::OnGetReward.Subscribe<&TheTutorialManager::HandleGetReward>(this);
    TheEventManager::OnStartNewScene.Subscribe<&TheTutorialManager::HandeStartNewScene>(this);
}

void TheTutorialManager::OnDisable() {
    TheEventManager::OnShowPopup.Unsubscribe<&TheTutorialManager::HandleShowPopup>(this);
    TheEventManager::OnHidePopup.Unsubscribe<&TheTutorialManager::HandleHidePopup>(this);
    TheEventManager::OnGetReward.Unsubscribe<&TheTutorialManager::HandleGetReward>(this);
    TheEventManager::OnStartNewScene.Unsubscribe<&TheTutorialManager::HandeStartNewScene>(this);
    // A switched-off system gates nothing, and the reset builds its successor
    // before this one is freed.
    eng::ReleaseInstance(ITutorial::Instance, this);
    eng::ReleaseInstance(Instance, this);
}

void TheTutorialManager::OnDestroy() {
    eng::ReleaseInstance(ITutorial::Instance, this);
    eng::ReleaseInstance(Instance, this);
}

void TheTutorialManager::Update() {
    StepTutorial* step = CURRENT_STEP_TUTORIAL;
    if (!step) {
        pressOnTarget_ = false;
        return;
    }
    const eng::Input& in = world().input();
    if (in.GetTouchDown()) {
        // Kept until the release, as both ends of the tap must hit. A press on the target falls
        // through to the release test, so a press and release seen in one Update still count.
        pressOnTarget_ = step->IsRightInputPos();
        if (!pressOnTarget_) return;
    }
    if (!in.GetTouchUp()) return;
    // The control under the target only acts on a press that began on it, so
    // a release there after a press elsewhere must not move the tutorial on.
    const bool began = pressOnTarget_;
    pressOnTarget_ = false;
    if (began && step->IsRightInputPos())
        if (Tutorial* tutorial = GetTutorial(step->eTutorial)) tutorial->NextStep(*this);
}

bool TheTutorialManager::IsCheckRightInput() {
    if (!CURRENT_STEP_TUTORIAL) {
        eng::Debug::Log("NULL - TRUE");
        return true;
    }
    const bool right = CURRENT_STEP_TUTORIAL->IsRightInputPos();
    eng::Debug::Log(right ? "RIGHT POS" : "WRONG POS");
    return right;
}

bool TheTutorialManager::IsTutorialCompleted(TUTORIAL tutorial) const {
    const Tutorial* t = GetTutorial(tutorial);
    // An unlisted tutorial counts as completed.
    return !t || t->bCompleted;
}

// Looks at the last entry alone, so the list order matters; an empty list is not complete.
bool TheTutorialManager::IsCompleted() const { return !LIST_TUTORIAL.empty() && LIST_TUTORIAL.back().bCompleted; }

TheTutorialManager::Tutorial* TheTutorialManager::GetTutorial(TUTORIAL _tut) {
    for (Tutorial& t : LIST_TUTORIAL)
        if (t.eTutorial == _tut) return &t;
    return nullptr;
}

const TheTutorialManager::Tutorial* TheTutorialManager::GetTutorial(TUTORIAL _tut) const {
    for (const Tutorial& t : LIST_TUTORIAL)
        if (t.eTutorial == _tut) return &t;
    return nullptr;
}

void TheTutorialManager::Skip() {
    for (const eng::TaskHandle& h : pending_) CancelInvoke(h);
    pending_.clear();
    // The interrupted tutorial is marked completed, not merely hidden; SetCompleted also switches
    // off its group.
    if (CURRENT_STEP_TUTORIAL)
        if (Tutorial* t = GetTutorial(CURRENT_STEP_TUTORIAL->eTutorial)) t->SetCompleted(true);
    CURRENT_STEP_TUTORIAL = nullptr;
    pressOnTarget_ = false;
    for (Tutorial& t : LIST_TUTORIAL) {
        if (t.bCompleted) continue;
        for (StepTutorial* step : t.LIST_STEP)
            if (step) step->gameObject().SetActive(false);
    }
}

void TheTutorialManager::SetActive(eng::GameObject* _obj, bool _active, float _timedelay) {
    if (!_obj) return;
    if (_timedelay <= 0.f) {
        _obj->SetActive(_active);
        return;
    }
    // The object may be gone when the delay ends, so the task keeps an ObjectRef and looks it up
    // again instead of holding the raw pointer.
    eng::ObjectRef target(_obj);
    pending_.push_back(Invoke(
        [target, _active] {
            if (eng::GameObject* o = target.get()) o->SetActive(_active);
        },
        _timedelay));
}

void TheTutorialManager::StartTutorial(TUTORIAL _tut) {
    // If another tutorial has a step current, this marks that tutorial completed.
    Skip();
    if (Tutorial* t = GetTutorial(_tut)) t->NextStep(*this);
}

bool TheTutorialManager::NoStarYet() const {
    const TheDataManager* data = TheDataManager::Instance.in(world());
    // Without a data manager the answer is false, so tutorials that depend on it do not start.
    return data && data->THE_DATA_PLAYER().GetTotalStar() == 0;
}

namespace {
SCENE CurrentScene(const eng::World& w) {
    const TheUiManager* ui = TheUiManager::Instance.in(w);
    // Menu is the fallback without a UI manager; none of the scene tests below looks for Menu, so
    // no scene-bound tutorial starts then.
    return ui ? ui->CURRENT_SCENE : SCENE::Menu;
}
}  // namespace

void TheTutorialManager::HandleShowPopup(POP_UP _popup) {
    switch (_popup) {
        case POP_UP::victory:
        case POP_UP::gameover:
            Skip();
            break;
        case POP_UP::check_in: {
            const TheDataManager* data = TheDataManager::Instance.in(world());
            if (data && data->THE_DATA_PLAYER().iCurrentDay == 0) StartTutorial(TUTORIAL::check_in);
            break;
        }
        case POP_UP::reward:
            if (CurrentScene(world()) == SCENE::Weapon && NoStarYet()) StartTutorial(TUTORIAL::weapon);
            break;
        default:
            break;
    }
}

void TheTutorialManager::HandleHidePopup(POP_UP _popup) {
    if (_popup == POP_UP::reward && CurrentScene(world()) == SCENE::LevelSelection && NoStarYet())
        StartTutorial(TUTORIAL::level_selection);
}

void TheTutorialManager::HandleGetReward(TheEnumManager::REWARD _reward) {
    if (_reward == TheEnumManager::REWARD::unlock_gun_ar15) StartTutorial(TUTORIAL::equip_fn90);
}

void TheTutorialManager::HandeStartNewScene() {
    // TheUiManager sets CURRENT_SCENE before it posts this event, so the test sees the new scene.
    if (CurrentScene(world()) == SCENE::Gameplay && NoStarYet()) StartTutorial(TUTORIAL::gameplay);
    if (IsCompleted()) world().Destroy(&gameObject());
}

}  // namespace barricade
