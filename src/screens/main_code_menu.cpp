#include "screens/main_code_menu.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "engine/ui/ui.h"
#include "events/ports.h"
#include "screens/the_ui_manager.h"

namespace barricade {

void MainCode_Menu::Start() {
    if (buPlay) buPlay->AddListener([this] { SetButton(buPlay); });
    if (IMusic::Instance) IMusic::Instance->Play();
    if (TheUiManager::Instance) TheUiManager::Instance->SetCameraForPopupCanvas(eng::Camera::main());
    if (objLogoGame) objLogoGame->SetActive(false);
}

void MainCode_Menu::Update() {
    if (fCountTime >= fTimeToloading) return;
    fCountTime += eng::Time::deltaTime();
    if (imaLoadingRender) imaLoadingRender->fillAmount = fCountTime / fTimeToloading;
    if (fCountTime >= fTimeToloading) {
        if (objLoadingPopup) objLoadingPopup->SetActive(false);
        if (objLogoGame) objLogoGame->SetActive(true);
    }
}

void MainCode_Menu::SetButton(eng::ui::Button* _bu) {
    if (_bu != buPlay) return;
    if (ISoundEffects::Instance) ISoundEffects::Instance->PlaySound(SOUND::ui_click_next);
    if (TheUiManager::Instance) TheUiManager::Instance->LoadScene(TheUiManager::SCENE::LevelSelection);
}

}  // namespace barricade
