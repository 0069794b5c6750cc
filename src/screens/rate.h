#pragma once
// The `rate` popup: "Enjoying this game?" steers a yes towards a store
// rating and a no towards feedback; every second answer closes it.
#include <cstdint>

#include "engine/core/component.h"

namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui

namespace barricade {

class Rate final : public eng::Component {
public:
    enum class TYLE : int32_t { EnjoyingThisGame, WouldYouMindGivingUsSomeFeedback, HowAboutARating };

    TYLE eTyle = TYLE::EnjoyingThisGame;
    eng::ui::Button* buYes = nullptr;
    eng::ui::Button* buNot = nullptr;
    eng::ui::Text* txtContent = nullptr;
    /// The labels inside the two buttons.
    eng::ui::Text* txtYes = nullptr;
    eng::ui::Text* txtNot = nullptr;

    void ShowText();
    void ButtonYes();
    void ButtonNot();

protected:
    void OnEnable() override;
    void Start() override;
};

}  // namespace barricade
