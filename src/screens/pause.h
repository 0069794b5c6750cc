#pragma once
// The battle's `pause` popup: resume, replay, or leave for the level map.
#include "engine/core/component.h"

namespace eng::ui {
class Button;
}

namespace barricade {

class Pause final : public eng::Component {
public:
    /// Resume.
    eng::ui::Button* buBack = nullptr;
    eng::ui::Button* buReplay = nullptr;
    eng::ui::Button* buLevelSelection = nullptr;

    void SetButton(eng::ui::Button* _bu);

protected:
    void Start() override;
    void OnEnable() override;
};

}  // namespace barricade
