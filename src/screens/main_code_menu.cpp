/*
 * Runs the title screen: a timed loading bar, the play button and the question before quitting.
 * Update advances the bar and, when it is full, swaps the loading popup for the logo and shows a
 * note that was held back meanwhile. Escape and the buttons meet in SetButton, so cancelling by
 * key or by press takes the same path.
 */
#include "screens/main_code_menu.h"

#include <utility>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "engine/ui/ui.h"
#include "events/ports.h"
#include "screens/the_ui_manager.h"

namespace barricade {

void MainCode_Menu::Start() {
    if (buPlay) buPlay->AddListener([this] { SetButton(buPlay); });
    if (buQuit) buQuit->AddListener([this] { SetButton(buQuit); });
    if (buCancel) buCancel->AddListener([this] { SetButton(buCancel); });
    if (objQuitPopup) objQuitPopup->SetActive(false);
    if (IMusic::Instance) IMusic::Instance->Play();
    if (TheUiManager::Instance) TheUiManager::Instance->SetCameraForPopupCanvas(eng::Camera::main());
    if (objLogoGame) objLogoGame->SetActive(false);
}

void MainCode_Menu::Update() {
    // Placed before the early return so that Escape is answered both during loading and after it.
    if (world().input().GetKeyDown(eng::Key::Escape)) AnswerEscape();
    // Once the time is reached this return keeps the finishing block below from running a second
    // time.
    if (fCountTime >= fTimeToloading) return;
    fCountTime += eng::Time::deltaTime();
    // One second into a four-second load fills a quarter of the bar.
    if (imaLoadingRender) imaLoadingRender->fillAmount = fCountTime / fTimeToloading;
    if (fCountTime >= fTimeToloading) {
        if (objLoadingPopup) objLoadingPopup->SetActive(false);
        if (objLogoGame) objLogoGame->SetActive(true);
        if (!pendingNote_.empty() && IScreens::Instance) IScreens::Instance->ShowNote(pendingNote_);
        pendingNote_.clear();
    }
}

// A note arriving before the bar is full waits for Update to show it. There is room for one key,
// so a later call replaces an earlier one.
void MainCode_Menu::TellWhenLoaded(std::string noteKey) {
    if (fCountTime >= fTimeToloading) {
        if (IScreens::Instance) IScreens::Instance->ShowNote(noteKey);
        return;
    }
    pendingNote_ = std::move(noteKey);
}

bool MainCode_Menu::IsAskingToQuit() const { return objQuitPopup && objQuitPopup->activeSelf(); }

void MainCode_Menu::AnswerEscape() {
    if (!objQuitPopup) return;
    // A second Escape closes the question, just as the cancel button does.
    if (IsAskingToQuit()) return SetButton(buCancel);
    // Not on the way out of the title, nor over a popup of the screen manager's.
    TheUiManager* ui = TheUiManager::Instance;
    if (ui && (ui->bLoadingScene || ui->isShowing())) return;
    if (ISoundEffects::Instance) ISoundEffects::Instance->PlaySound(SOUND::ui_click_next);
    objQuitPopup->SetActive(true);
}

void MainCode_Menu::SetButton(eng::ui::Button* _bu) {
    auto play = [](SOUND s) {
        if (ISoundEffects::Instance) ISoundEffects::Instance->PlaySound(s);
    };
    // Needed because the button fields may be null: a null argument would otherwise equal an
    // unassigned buPlay and start the game.
    if (!_bu) return;
    if (_bu == buPlay) {
        play(SOUND::ui_click_next);
        if (TheUiManager::Instance) TheUiManager::Instance->LoadScene(TheUiManager::SCENE::LevelSelection);
    } else if (_bu == buQuit) {
        play(SOUND::ui_click_next);
        eng::Application::Quit();
    } else if (_bu == buCancel) {
        play(SOUND::ui_click_back);
        if (objQuitPopup) objQuitPopup->SetActive(false);
    }
}

}  // namespace barricade
