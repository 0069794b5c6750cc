#pragma once
// Shows where the controller's focus is: a frame laid over the focused button
// (drawn as the button's last child, so above it), hidden whenever the
// focus does not show (the mouse or a finger was used last, or the battle
// aims with the reticle).
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace eng {
struct Sprite;
}

namespace barricade {

class PadFocusFrame final : public eng::Component {
public:
    const eng::Sprite* sprite = nullptr;
    /// Canvas units the frame stands out of the button on each side.
    float margin = 10.f;
    /// The frame object while it shows (it goes with its button).
    eng::GameObject* frame() const { return frame_.get(); }

protected:
    void LateUpdate() override;

private:
    eng::ObjectRef frame_;
    eng::ObjectRef on_;
};

}  // namespace barricade
