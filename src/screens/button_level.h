#pragma once
// One level button of the level map: its face shows the level's stars, an
// open level without stars, or a lock.
#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui

namespace barricade {

class ButtonLevel final : public eng::Component {
public:
    eng::ui::Button* buButtonLevel = nullptr;
    eng::ui::Text* txtLevel = nullptr;
    bool Unlock = false;
    int iLevel = 0;
    /// As the record gives it: -1 for a level without a star entry.
    int iStar = -1;

    /// Lays the button out for a level (from 0).
    void Init(int _level);
    /// The press.
    void SetButton();

protected:
    void Awake() override;
};

}  // namespace barricade
