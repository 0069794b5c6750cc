#pragma once
// The gem counter shown wherever gems change (level map, armory, upgrades):
// it redraws whenever gems are paid or granted (OnUpdatedBoard). Pressing it
// offers the free gifts.
#include <cstdint>

#include "engine/core/component.h"

namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui

namespace barricade {

class Board final : public eng::Component {
public:
    enum class TYPE : int32_t { gem = 0 };

    TYPE eType = TYPE::gem;
    eng::ui::Button* buButtonThis = nullptr;
    eng::ui::Text* txtValue = nullptr;

    void ShowValue();

protected:
    void Awake() override;
    void OnEnable() override;
    /// Again once the scene has started: a game opened straight at this
    /// screen loads the save only then.
    void Start() override;
    void OnDisable() override;
};

}  // namespace barricade
