#pragma once
// The `setting` popup: music and sound switches, links to the store page,
// the report action and the about page, and the way to the accessibility
// options.
#include <array>

#include "engine/core/component.h"

namespace eng {
struct Sprite;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace eng

namespace barricade {

class Setting final : public eng::Component {
public:
    eng::ui::Button* buBack = nullptr;
    eng::ui::Button* buMusic = nullptr;
    eng::ui::Button* buSound = nullptr;
    eng::ui::Button* buFacebook = nullptr;
    eng::ui::Button* buLikeUs = nullptr;
    eng::ui::Button* buReport = nullptr;
    eng::ui::Button* buAbout = nullptr;
    eng::ui::Button* buMoregame = nullptr;
    eng::ui::Button* buAccessibility = nullptr;
    /// Index 0: face of a muted channel; 1: of a playing one.
    std::array<const eng::Sprite*, 2> sound{};
    std::array<const eng::Sprite*, 2> music{};
    /// The labels inside the two switches.
    eng::ui::Text* txtMusic = nullptr;
    eng::ui::Text* txtSound = nullptr;

    /// Shows the current music and sound state.
    void Init();
    void SetButton(eng::ui::Button* _bu);

protected:
    void OnEnable() override { Init(); }
    void Start() override;
};

}  // namespace barricade
