#pragma once
// The `victory` popup: stores the level's stars, reveals them one by one in
// real time (game time is stopped under the popup), then opens the reward
// popup with the victory gems of the difficulty played. After every fourth
// level the first continue offers the rating prompt.
#include <array>

#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace eng {
class Transform;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace eng

namespace barricade {

class Victory final : public eng::Component {
public:
    /// Usable only while its face is white (after the star show).
    eng::ui::Button* buContinue = nullptr;
    eng::ui::Button* buRate = nullptr;
    eng::ui::Text* txtLevel = nullptr;
    std::array<eng::ui::Image*, 3> LIST_STAR{};
    eng::Transform* m_tranOfRay = nullptr;
    eng::Vector3 vEuler{};
    bool bShowRate = false;

    void SetButton(eng::ui::Button* _bu);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    eng::Routine IeWin();
};

}  // namespace barricade
