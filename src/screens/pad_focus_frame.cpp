/*
 * Checks the focus on every late update and keeps a single frame on the focused button. An
 * unchanged focus leaves the frame alone, while a changed or lost one destroys it.
 */
#include "screens/pad_focus_frame.h"

#include "engine/core/world.h"
#include "engine/ui/pad_navigation.h"
#include "engine/ui/ui.h"

namespace barricade {

void PadFocusFrame::LateUpdate() {
    eng::ui::Button* b = eng::ui::PadNavigation::Of(world()).focused(world());
    eng::GameObject* target = b ? &b->gameObject() : nullptr;
    eng::GameObject* f = frame_.get();
    if (f && on_.get() != target) {
        // Moves with the focus: a new frame on the new button.
        world().Destroy(f);
        // Cleared at once so that the code below can build the replacement in this same pass.
        frame_ = nullptr;
        f = nullptr;
    }
    if (!target || f) return;
    const auto* w = target->GetComponent<eng::ui::Widget>();
    if (!w) return;
    f = world().CreateObject("PadFocus", target);
    auto* image = f->AddComponent<eng::ui::Image>();
    image->sprite = sprite;
    image->type = eng::ui::Image::Type::Sliced;
    image->raycastTarget = false;
    image->color = {1.f, 0.92f, 0.3f, 1.f};
    image->size = {w->size.x + 2.f * margin, w->size.y + 2.f * margin};
    // Offsets the frame to the button's centre: 200 wide with pivot.x 0 gives +100, with 0.5 gives
    // 0.
    f->transform().SetLocalPosition({(0.5f - w->pivot.x) * w->size.x, (0.5f - w->pivot.y) * w->size.y, 0.f});
    frame_ = f;
    on_ = target;
}

}  // namespace barricade
