#pragma once
// The darkening layer of a popup. A popup alone dims what is under it; one
// opened over another popup dims harder, so the one below (its ribbon, its
// buttons) recedes instead of reading as a second row of the front one.
#include "engine/core/component.h"
#include "engine/ui/ui.h"

namespace barricade {

class PopupDim final : public eng::Component {
public:
    float alone = 0.62f;   // opacity over a screen
    float stacked = 0.9f;  // opacity over another popup

    void Apply(bool overAnotherPopup) {
        if (auto* img = gameObject().GetComponent<eng::ui::Image>()) img->color.a = overAnotherPopup ? stacked : alone;
    }
};

}  // namespace barricade
