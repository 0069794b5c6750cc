#pragma once
// The `gameover` popup: back to the level map, or the same battle again.
#include "engine/core/component.h"

namespace eng::ui {
class Button;
}

namespace barricade {

class Gameover final : public eng::Component {
public:
    eng::ui::Button* buLevelSelection = nullptr;
    eng::ui::Button* buReplay = nullptr;

    void SetButton(eng::ui::Button* _bu);

protected:
    void Start() override;
    void OnEnable() override;
};

}  // namespace barricade
