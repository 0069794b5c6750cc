#include "screens/simple_popup.h"

#include "engine/ui/ui.h"
#include "sound/the_sound_manager.h"

namespace barricade {

void SimplePopup::Start() {
    if (buClose) buClose->AddListener([this] { SetButton(buClose); });
}

void SimplePopup::SetButton(eng::ui::Button* _bu) {
    if (_bu != buClose) return;
    if (TheSoundManager::Instance) TheSoundManager::Instance->PlaySound(TheSoundManager::SOUND::ui_click_back);
    if (TheUiManager::Instance) TheUiManager::Instance->HidePopup(ePopup);
}

}  // namespace barricade
