#pragma once
// A popup that only knows how to close itself. A popup whose contents come
// with a later screen (the gift videos) carries it until its own controller
// takes over.
#include "engine/core/component.h"
#include "screens/the_ui_manager.h"

namespace eng::ui {
class Button;
}

namespace barricade {

class SimplePopup final : public eng::Component {
public:
    TheUiManager::POP_UP ePopup = TheUiManager::POP_UP::setting;
    eng::ui::Button* buClose = nullptr;

    void SetButton(eng::ui::Button* _bu);

protected:
    void Start() override;
};

}  // namespace barricade
