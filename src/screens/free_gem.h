#pragma once
// The free-gem button: a rewarded video for the gems of `ads_free_gem`.
// The videos are free to watch, so after an earned one the button rests for
// a while (the advertising controller keeps the time) and shows how long.
#include "engine/core/component.h"

namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui

namespace barricade {

class FreeGem final : public eng::Component {
public:
    eng::ui::Button* buThis = nullptr;
    eng::ui::Text* txtValue = nullptr;

    void SetButton();
    /// The label: "+" and the gems, or the time left to wait.
    void ShowValue();

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    int iValue_ = 0;
    int shownWait_ = -1;
};

}  // namespace barricade
