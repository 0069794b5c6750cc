#pragma once
// The level map's controller. For now the map only opens the settings and
// the store page and leads back to the title; the levels and difficulties
// join it with the level-selection screen.
#include "engine/core/component.h"

namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui

namespace barricade {

class MainCode_LevelSelection final : public eng::Component {
public:
    static inline MainCode_LevelSelection* Instance = nullptr;

    eng::ui::Button* buSetting = nullptr;
    eng::ui::Button* buBugReport = nullptr;
    /// Back to the title screen.
    eng::ui::Button* buBack = nullptr;
    eng::ui::Text* txtTotalStar = nullptr;

    void SetButton(eng::ui::Button* _bu);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace barricade
