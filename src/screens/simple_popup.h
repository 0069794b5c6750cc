#pragma once
// A popup that only knows how to close itself. The popups whose contents
// come with later screens (pause, victory, defeat, gifts, rewards, check-in)
// carry it until their own controllers take over.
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
