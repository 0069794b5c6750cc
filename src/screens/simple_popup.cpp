/*
 * Closes one popup: Start routes the close button to SetButton, which plays the back sound and
 * hides whichever popup ePopup names.
 */
#include "screens/simple_popup.h"

#include "engine/ui/ui.h"
#include "events/ports.h"

namespace barricade {

void SimplePopup::Start() {
    if (buClose) buClose->AddListener([this] { SetButton(buClose); });
}

void SimplePopup::SetButton(eng::ui::Button* _bu) {
    if (_bu != buClose) return;
    if (ISoundEffects::Instance) ISoundEffects::Instance->PlaySound(SOUND::ui_click_back);
    if (TheUiManager::Instance) TheUiManager::Instance->HidePopup(ePopup);
}

}  // namespace barricade
