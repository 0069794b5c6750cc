#pragma once
// The `about_us` popup: the game's logo, postal address and contact e-mail,
// and a full reset of the game behind a `note` confirmation.
#include "engine/core/component.h"

namespace eng::ui {
class Button;
class Image;
class Text;
}  // namespace eng::ui

namespace barricade {

class AboutUs final : public eng::Component {
public:
    eng::ui::Button* buBack = nullptr;
    eng::ui::Button* buResetGame = nullptr;
    eng::ui::Button* buMoregame = nullptr;
    eng::ui::Text* txtContent = nullptr;
    eng::ui::Image* imaLogo = nullptr;

    void SetButton(eng::ui::Button* _bu);

protected:
    void Start() override;
};

}  // namespace barricade
