/*
 * Silences the music whenever the popup is enabled and routes its buttons through SetButton.
 * Resuming and leaving for the level map start the music again; replay loads the battle without
 * doing so.
 */
#include "screens/pause.h"

#include "engine/ui/ui.h"
#include "events/ports.h"
#include "screens/the_ui_manager.h"
#include "screens/ui_helpers.h"

namespace barricade {

void Pause::Start() {
    // Each listener captures its own pointer by value, because SetButton tells the buttons apart
    // by comparing pointers. Unassigned buttons are skipped.
    for (eng::ui::Button* bu : {buBack, buReplay, buLevelSelection})
        if (bu) bu->AddListener([this, bu] { SetButton(bu); });
}

void Pause::OnEnable() {
    if (IMusic::Instance) IMusic::Instance->Stop();
}

void Pause::SetButton(eng::ui::Button* _bu) {
    TheUiManager* ui = TheUiManager::Instance;
    auto music = [] {
        if (IMusic::Instance) IMusic::Instance->Play();
    };
    if (_bu == buBack) {
        screens::Play(SOUND::ui_click_back);
        music();
        if (ui) ui->HidePopup(TheUiManager::POP_UP::pause);
    } else if (_bu == buReplay) {
        screens::Play(SOUND::ui_click_next);
        if (ui) ui->LoadScene(TheUiManager::SCENE::Gameplay);
    } else if (_bu == buLevelSelection) {
        screens::Play(SOUND::ui_click_next);
        music();
        if (ui) {
            ui->LoadScene(TheUiManager::SCENE::LevelSelection);
            ui->HidePopup(TheUiManager::POP_UP::pause);
        }
    }
}

}  // namespace barricade
