#pragma once
// The award panel: tells the player how many gems a gift link brought.
#include "engine/core/component.h"

namespace eng::ui {
class Text;
}

namespace barricade {

class AwardGiven final : public eng::Component {
public:
    eng::ui::Text* AwardText = nullptr;

    void UpdateAwardText(int awardAmount);
    void DeactivateThisPanel(eng::GameObject* panel);
};

}  // namespace barricade
