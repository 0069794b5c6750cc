#pragma once
// The `accessibility` popup, opened from the settings popup: one switch per
// comfort option (screen shake, flashes, damage numbers, large HUD text),
// each showing its state in its label, and the close button back to the
// settings.
#include <array>

#include "data/accessibility.h"
#include "engine/core/component.h"

namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui

namespace barricade {

class AccessibilityPanel final : public eng::Component {
public:
    static constexpr size_t kOptions = std::size(AccessibilityOptions::kAll);
    eng::ui::Button* buBack = nullptr;
    /// In the order of AccessibilityOptions::kAll.
    std::array<eng::ui::Button*, kOptions> buOption{};
    std::array<eng::ui::Text*, kOptions> txtOption{};

    /// "SCREEN SHAKE: ON" and the like.
    static std::string LabelOf(AccessibilityOptions::OPTION o, bool on);
    /// Shows every option's state.
    void Init();
    void SetButton(eng::ui::Button* bu);

protected:
    void OnEnable() override { Init(); }
    void Start() override;
};

}  // namespace barricade
