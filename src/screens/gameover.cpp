/*
 * Stops the music and plays the defeat sound whenever the popup is enabled, then loads the level
 * map or the battle scene according to the button pressed.
 */
#include "screens/gameover.h"

#include "engine/ui/ui.h"
#include "events/ports.h"
#include "screens/the_ui_manager.h"
#include "screens/ui_helpers.h"

namespace barricade {

void Gameover::Start() {
    for (eng::ui::Button* bu : {buLevelSelection, buReplay})
        if (bu) bu->AddListener([this, bu] { SetButton(bu); });
}

void Gameover::OnEnable() {
    screens::Play(SOUND::ui_game_over);
    if (IMusic::Instance) IMusic::Instance->Stop();
}

void Gameover::SetButton(eng::ui::Button* _bu) {
    TheUiManager* ui = TheUiManager::Instance;
    if (_bu == buLevelSelection) {
        // OnEnable stopped the music, so it is started again here before the map loads.
        if (IMusic::Instance) IMusic::Instance->Play();
        screens::Play(SOUND::ui_click_next);
        if (ui) ui->LoadScene(TheUiManager::SCENE::LevelSelection);
    } else if (_bu == buReplay) {
        screens::Play(SOUND::ui_click_next);
        if (ui) ui->LoadScene(TheUiManager::SCENE::Gameplay);
    }
}

}  // namespace barricade
