/*
 * Builds the tutorial canvas and registers each tutorial, with its steps in list order, with the
 * manager. A step holds a finder, a function that looks its control up again on each call, so
 * steps can be built before the screens they point at exist. While a step is active, StepLook asks
 * the finder for a screen rectangle and converts it twice: into world units for the trigger box
 * and into canvas units for the overlay. A finder that returns false hides both until the control
 * turns up.
 */
#include "content/screens/tutorial_content.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "battle/main_code_gameplay.h"
#include "content/screens/ui_build.h"
#include "data/gun_data.h"
#include "engine/core/game_object.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "screens/button_level.h"
#include "screens/check_in.h"
#include "screens/main_code_level_selection.h"
#include "screens/main_code_weapon.h"
#include "screens/main_panel_weapon.h"
#include "screens/the_tutorial_manager.h"
#include "screens/the_ui_manager.h"
#include "screens/track_weapon.h"
#include "screens/victory_reward.h"

namespace barricade::content {

namespace {

using eng::Vector2;
namespace b = build;

/// A rectangle of screen pixels (top-left origin, as input reports them).
struct ScreenBox {
    // With y growing downwards, min.y is the upper edge. The finders sort their corners, so min
    // never exceeds max.
    Vector2 min, max;
};

/// Finds the control a step points at on the screen showing now; false when
/// it is not there (another screen, or not shown yet).
using TargetFinder = std::function<bool(eng::World&, ScreenBox&)>;

// Transforms all four corners and keeps the extremes, so a rotated or scaled widget still gets an
// upright box around it. A null, inactive or canvasless widget returns false and leaves `out`
// untouched.
bool BoxOfWidget(const eng::ui::Widget* w, ScreenBox& out) {
    if (!w || !w->isActiveAndEnabled() || !w->canvas()) return false;
    const eng::Affine2 m = w->ToScreen();
    // The pivot is a fraction of the size: a widget 200 wide with pivot 0.5 runs from -100 to 100
    // in its own space.
    const float x0 = -w->pivot.x * w->size.x, y0 = -w->pivot.y * w->size.y;
    // The bounds start inside out so that the first corner replaces both.
    out.min = {1e9f, 1e9f};
    out.max = {-1e9f, -1e9f};
    for (const Vector2 c : {Vector2{x0, y0}, Vector2{x0 + w->size.x, y0}, Vector2{x0, y0 + w->size.y},
                            Vector2{x0 + w->size.x, y0 + w->size.y}}) {
        const eng::Vector3 p = m.Apply({c.x, c.y, 0.f});
        out.min = {std::min(out.min.x, p.x), std::min(out.min.y, p.y)};
        out.max = {std::max(out.max.x, p.x), std::max(out.max.y, p.y)};
    }
    return true;
}

/// The face of a button: what the player sees and touches.
const eng::ui::Widget* FaceOf(const eng::ui::Button* bu) {
    // A null button stays null here, and BoxOfWidget turns that into "not found", so the finders
    // below need no checks of their own.
    if (!bu) return nullptr;
    if (bu->targetGraphic) return bu->targetGraphic;
    return bu->gameObject().GetComponent<eng::ui::Image>();
}

// `find` runs on every call, not when the step is built, so a screen that opens later is still
// picked up.
TargetFinder ButtonTarget(std::function<const eng::ui::Button*()> find) {
    return [find = std::move(find)](eng::World&, ScreenBox& out) { return BoxOfWidget(FaceOf(find()), out); };
}

/// An object of the battlefield, framed by a square of `side` world units.
TargetFinder WorldTarget(std::string name, float side) {
    return [name = std::move(name), side](eng::World& w, ScreenBox& out) {
        const eng::GameObject* obj = w.Find(name);
        eng::Camera* cam = eng::Camera::main(w);
        if (!obj || !cam) return false;
        const eng::Vector3 p = obj->transform().position();
        // World y and screen y run in opposite directions, so the two corners are sorted again
        // below. With side 2.4, an object at (3, 1) is framed from (1.8, -0.2) to (4.2, 2.2).
        const Vector2 a = cam->WorldToScreenPoint({p.x - side * 0.5f, p.y - side * 0.5f, 0.f});
        const Vector2 c = cam->WorldToScreenPoint({p.x + side * 0.5f, p.y + side * 0.5f, 0.f});
        out.min = {std::min(a.x, c.x), std::min(a.y, c.y)};
        out.max = {std::max(a.x, c.x), std::max(a.y, c.y)};
        return true;
    };
}

/// Draws the tutorial canvas with the camera the popups use, so it covers
/// the same 16:9 picture on every window shape.
class TutorialCanvasCamera final : public eng::Component {
public:
    // Set by BuildTutorialSystem straight after the component is added; while it is null,
    // LateUpdate does nothing.
    eng::ui::Canvas* canvas = nullptr;

protected:
    void LateUpdate() override {
        if (!canvas) return;
        eng::Camera* cam = nullptr;
        if (TheUiManager* ui = TheUiManager::Instance.in(world()); ui && ui->m_CanvasOfPopup)
            cam = ui->m_CanvasOfPopup->worldCamera;
        // A camera that is missing or no longer live in this world gives way to the main camera.
        // The choice is made anew each frame, so the canvas follows a change of either.
        if (!cam || !eng::Camera::IsLive(cam, world())) cam = eng::Camera::main(world());
        canvas->worldCamera = cam;
    }
};

/// The look of one step, laid over its control every frame: the rest of the
/// picture dimmed, a gold frame around the control, a pointing hand and one
/// line of text; and the step's target, a collider tagged `isTutorial` over
/// the same rectangle of the world.
class StepLook final : public eng::Component {
public:
    TargetFinder target;
    eng::ui::Image* dim[4] = {};
    eng::ui::Image* frame = nullptr;
    eng::ui::Image* hand = nullptr;
    eng::ui::Image* plate = nullptr;
    eng::ui::Text* text = nullptr;
    // Lives on a child object of its own, so moving it in world space leaves the overlay pictures
    // where they are.
    eng::BoxCollider2D* box = nullptr;

protected:
    // Placing on enable as well spares the step a first frame with its pictures at their
    // build-time positions.
    void OnEnable() override { Place(); }
    void LateUpdate() override { Place(); }

private:
    void Show(bool on) {
        // Switches the parts off rather than the whole object, so this component keeps running and
        // can bring the look back once the control appears. The null checks allow a call before
        // AddStep has filled in the parts.
        for (eng::ui::Widget* w :
             std::initializer_list<eng::ui::Widget*>{dim[0], dim[1], dim[2], dim[3], frame, hand, plate, text})
            if (w) w->SetEnabled(on);
        if (box) box->SetEnabled(on);
    }

    void Place() {
        ScreenBox sb;
        eng::ui::Canvas* canvas = frame ? frame->canvas() : nullptr;
        eng::Camera* cam = eng::Camera::main(world());
        // The finder comes last, so it runs only when there is a canvas and a camera to place the
        // look with; `sb` is valid only after it returns true.
        if (!target || !canvas || !cam || !target(world(), sb)) {
            Show(false);
            return;
        }
        // From here on the parts are used without null checks; AddStep has to set every one of
        // them.
        Show(true);
        // The target: the same rectangle, in the world the gate looks at.
        const eng::Vector3 w0 = cam->ScreenToWorldPoint(sb.min);
        const eng::Vector3 w1 = cam->ScreenToWorldPoint(sb.max);
        box->transform().SetPosition({(w0.x + w1.x) * 0.5f, (w0.y + w1.y) * 0.5f, 0.f});
        // The top of the screen is the larger world y, so w1.y - w0.y comes out negative and needs
        // fabs.
        box->size = {std::fabs(w1.x - w0.x), std::fabs(w1.y - w0.y)};

        // The overlay, in this canvas's units (y up).
        const Vector2 c0 = canvas->ScreenToCanvas(sb.min), c1 = canvas->ScreenToCanvas(sb.max);
        // kFar reaches past the canvas edges at 640 and 360, so the dimming leaves no gap at the
        // border. kPad widens the hole: a control from (-100, -40) to (100, 40) gives x0 = -112,
        // x1 = 112, y0 = -52, y1 = 52.
        constexpr float kPad = 12.f, kFar = 1000.f;
        const float x0 = std::min(c0.x, c1.x) - kPad, x1 = std::max(c0.x, c1.x) + kPad;
        const float y0 = std::min(c0.y, c1.y) - kPad, y1 = std::max(c0.y, c1.y) + kPad;
        // Places a picture by its lower left corner, which works only because AddStep gives the
        // dim pictures a pivot of (0, 0). A strip with no room left shrinks to zero instead of
        // going negative.
        auto rect = [](eng::ui::Image* img, float ax, float ay, float bx, float by) {
            img->transform().SetLocalPosition({ax, ay, 0.f});
            img->size = {std::max(0.f, bx - ax), std::max(0.f, by - ay)};
        };
        // The strips above and below take the full width, and the side strips only the height of
        // the hole. They never overlap, which would show as darker bands because the dim is
        // translucent.
        rect(dim[0], -kFar, y1, kFar, kFar);   // above
        rect(dim[1], -kFar, -kFar, kFar, y0);  // below
        rect(dim[2], -kFar, y0, x0, y1);       // left
        rect(dim[3], x1, y0, kFar, y1);        // right
        frame->transform().SetLocalPosition({(x0 + x1) * 0.5f, (y0 + y1) * 0.5f, 0.f});
        frame->size = {x1 - x0 + 28.f, y1 - y0 + 28.f};

        // The hand comes from the side with more room and bobs towards the control.
        const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
        // Only a control centred at -90 or lower gets the hand from above; there would be too
        // little room under it for the hand and the text.
        const bool fromBelow = cy > -90.f;
        // Swings between -10 and 10 about once a second (2 * pi / 6 = 1.05 s).
        const float bob = 10.f * std::sin(static_cast<float>(world().realtime()) * 6.f);
        const float h = y1 - y0;
        if (fromBelow) {
            // This places the hand's pivot, which lies near the top of its picture, so the hand
            // hangs below the point. With y0 = -52 and h = 104 it swings around -52 + 31.2 - 10 =
            // -30.8.
            hand->transform().SetLocalPosition({cx, y0 + h * 0.3f - 10.f + bob, 0.f});
            hand->transform().SetLocalEulerAngles({0.f, 0.f, 0.f});
        } else {
            hand->transform().SetLocalPosition({cx, y1 - h * 0.3f + 10.f - bob, 0.f});
            hand->transform().SetLocalEulerAngles({0.f, 0.f, 180.f});
        }
        // The text sits 190 units beyond the hole on the hand's side. The clamp keeps the 70 high
        // plate on the canvas: 320 + 35 = 355, under the edge at 360.
        const float ty = std::clamp(fromBelow ? y0 - 190.f : y1 + 190.f, -320.f, 320.f);
        // Half the plate's width is kept free at each side; at 760 wide, tx stays within -260 and
        // 260.
        const float tx = std::clamp(cx, -640.f + plate->size.x * 0.5f, 640.f - plate->size.x * 0.5f);
        plate->transform().SetLocalPosition({tx, ty, 0.f});
        text->transform().SetLocalPosition({tx, ty, 0.f});
    }
};

struct StepSpec {
    float delay;
    // Read only while the step is being built, when Label takes it as a string.
    const char* line;
    TargetFinder target;
};

// Builds one step as an inactive object and appends it to `record`, so the order of calls is the
// order of the steps. Object names count from 1 while `index` counts from 0.
void AddStep(eng::GameObject* group, TUTORIAL tutorial, int index, const StepSpec& spec,
             TheTutorialManager::Tutorial& record) {
    eng::GameObject* obj = b::Node(group, "Step_" + std::to_string(index + 1));
    auto* step = obj->AddComponent<StepTutorial>();
    step->eTutorial = tutorial;
    step->fTimeDelay = spec.delay;
    auto* look = obj->AddComponent<StepLook>();
    look->target = spec.target;
    for (int i = 0; i < 4; ++i) {
        // The 1 x 1 size is a placeholder that keeps Picture from taking the sprite's own size;
        // StepLook sets the real one.
        look->dim[i] = b::Picture(obj, "Dim", "ui/white", {}, {1.f, 1.f});
        look->dim[i]->pivot = {0.f, 0.f};
        look->dim[i]->color = {0.f, 0.f, 0.f, 0.7f};
        // None of the overlay pictures takes touches, so a tap on the control goes through to it.
        look->dim[i]->raycastTarget = false;
    }
    look->frame = b::Picture(obj, "Frame", "ui/tutorial_frame", {}, {120.f, 120.f}, true);
    look->frame->borderScale = 0.6f;
    look->frame->raycastTarget = false;
    look->hand = b::Picture(obj, "Hand", "ui/hand", {}, {104.f, 114.f});
    look->hand->pivot = {0.42f, 0.9f};
    look->hand->raycastTarget = false;
    look->plate = b::Picture(obj, "Plate", "ui/panel_dark", {}, {760.f, 70.f}, true);
    look->plate->color = {1.f, 1.f, 1.f, 0.85f};
    look->plate->raycastTarget = false;
    b::TextStyle st;
    st.size = 34.f;
    look->text = b::Label(obj, "Text", spec.line, {}, {740.f, 60.f}, st);

    eng::GameObject* targetObj = b::Node(obj, "Target");
    targetObj->SetTag(StepTutorial::kTargetTag);
    look->box = targetObj->AddComponent<eng::BoxCollider2D>();
    look->box->isTrigger = true;

    obj->SetActive(false);
    record.LIST_STEP.push_back(step);
}

void AddTutorial(TheTutorialManager& manager, eng::GameObject* canvas, TUTORIAL tutorial, const char* name,
                 const std::vector<StepSpec>& steps) {
    // The record is completed locally and moved into the list last, so the manager never holds a
    // tutorial with only some of its steps.
    TheTutorialManager::Tutorial record;
    record.eTutorial = tutorial;
    record.objGroup = b::Node(canvas, name);
    for (size_t i = 0; i < steps.size(); ++i) AddStep(record.objGroup, tutorial, static_cast<int>(i), steps[i], record);
    manager.LIST_TUTORIAL.push_back(std::move(record));
}

// ---- the controls the steps point at ----

const eng::ui::Button* TodaysCheckIn() {
    const CheckIn* c = CheckIn::Instance;
    if (!c) return nullptr;
    // No track for the current day ends in nullptr, which hides the step's look just as a missing
    // screen does.
    for (const CheckIn::Track& t : c->LIST_TRACK)
        if (t.iDay == c->iCurrentDay) return t.buGetReward;
    return nullptr;
}

// Shared by three tutorials, since the check-in, weapon and FN P90 lessons each have a step on the
// same reward popup.
const eng::ui::Button* ClaimReward() {
    const VictoryReward* r = VictoryReward::Instance;
    return r ? r->buReceive : nullptr;
}

const eng::ui::Button* FirstLevel() {
    const MainCode_LevelSelection* map = MainCode_LevelSelection::Instance;
    if (!map || !map->GROUP_LEVEL_BUTTONS) return nullptr;
    // Children without a ButtonLevel are skipped. Levels count from 0, so the first one is iLevel
    // 0 wherever it stands among the children.
    for (size_t i = 0; i < map->GROUP_LEVEL_BUTTONS->childCount(); ++i)
        if (const auto* level = map->GROUP_LEVEL_BUTTONS->child(i)->GetComponent<ButtonLevel>();
            level && level->iLevel == 0)
            return level->buButtonLevel;
    return nullptr;
}

const eng::ui::Button* StartOnTheMap() {
    const MainCode_LevelSelection* map = MainCode_LevelSelection::Instance;
    // The button is returned even while it is inactive; BoxOfWidget then rejects it, and the look
    // waits for it to show.
    return map ? map->m_DifficuftPopup.buStart : nullptr;
}

const eng::ui::Button* EquipFnP90() {
    const MainCode_Weapon* armory = MainCode_Weapon::Instance;
    if (!armory || !armory->m_MainPanelWeapon) return nullptr;
    // A track may have no gun data yet, so that is tested before DATA() is called.
    for (const TrackWeapon* t : armory->m_MainPanelWeapon->LIST_TRACK)
        if (t->GUN_DATA && t->GUN_DATA->DATA().eWeapon == TheEnumManager::WEAPON::fn_p90) return t->buEquip;
    return nullptr;
}

const eng::ui::Button* StartInTheArmory() {
    const MainCode_Weapon* armory = MainCode_Weapon::Instance;
    return armory ? armory->buStart : nullptr;
}

const eng::ui::Button* Reload() {
    const MainCode_Gameplay* g = MainCode_Gameplay::Instance;
    return g ? g->buResetGun : nullptr;
}

const eng::ui::Button* Supports() {
    const MainCode_Gameplay* g = MainCode_Gameplay::Instance;
    return g ? g->buCallSupport : nullptr;
}

// Adds the manager to the root and the canvas below it, then registers the tutorials one by one.
// Each AddTutorial call needs both to exist already.
void BuildTutorialSystem(eng::GameObject& root) {
    auto* manager = root.AddComponent<TheTutorialManager>();
    eng::GameObject* canvasObj = b::Node(&root, "CanvasOfTutorial");
    auto* canvas = canvasObj->AddComponent<eng::ui::Canvas>();
    canvas->sortingOrder = 300;  // over the popups
    canvasObj->AddComponent<TutorialCanvasCamera>()->canvas = canvas;

    using T = TUTORIAL;
    AddTutorial(*manager, canvasObj, T::check_in, "Tutorial_CheckIn",
                {{0.5f, "Take your first daily reward", ButtonTarget(TodaysCheckIn)},
                 {0.3f, "Claim it!", ButtonTarget(ClaimReward)}});
    AddTutorial(*manager, canvasObj, T::level_selection, "Tutorial_LevelSelection",
                {{0.4f, "Pick the first level", ButtonTarget(FirstLevel)},
                 {0.4f, "Start it on easy", ButtonTarget(StartOnTheMap)}});
    // The FN P90's unlock notice starts this and then the equip lesson at
    // once, which cuts it short; it is for a reward the armory shows otherwise.
    AddTutorial(*manager, canvasObj, T::weapon, "Tutorial_Weapon",
                {{0.3f, "Claim your reward", ButtonTarget(ClaimReward)}});
    AddTutorial(*manager, canvasObj, T::equip_fn90, "Tutorial_EquipFnP90",
                {{0.3f, "A new gun! Claim it", ButtonTarget(ClaimReward)},
                 {0.3f, "Equip the FN P90", ButtonTarget(EquipFnP90)},
                 {0.3f, "Now start the battle", ButtonTarget(StartInTheArmory)}});
    // Last: finishing the first battle's lesson ends the tutorial system.
    AddTutorial(*manager, canvasObj, T::gameplay, "Tutorial_Gameplay",
                {{1.0f, "Shoot the target to call the zombies", WorldTarget("StartLevel", 2.4f)},
                 {0.5f, "Tap here to reload", ButtonTarget(Reload)},
                 {0.5f, "Your supports are here", ButtonTarget(Supports)}});
}

}  // namespace

eng::Template TutorialSystemTemplate() { return eng::Template("TutorialSystem", &BuildTutorialSystem); }

}  // namespace barricade::content
