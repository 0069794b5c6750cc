#include "screens/gameover.h"

#include "engine/ui/ui.h"
#include "screens/the_ui_manager.h"
#include "screens/ui_helpers.h"
#include "sound/music_manager.h"

namespace barricade {

void Gameover::Start() {
    for (eng::ui::Button* bu : {buLevelSelection, buReplay})
        if (bu) bu->AddListener([this, bu] { SetButton(bu); });
}

void Gameover::OnEnable() {
    screens::Play(TheSoundManager::SOUND::ui_game_over);
    if (MusicManager::Instance) MusicManager::Instance->Stop();
}

void Gameover::SetButton(eng::ui::Button* _bu) {
    TheUiManager* ui = TheUiManager::Instance;
    if (_bu == buLevelSelection) {
        if (MusicManager::Instance) MusicManager::Instance->Play();
        screens::Play(TheSoundManager::SOUND::ui_click_next);
        if (ui) ui->LoadScene(TheUiManager::SCENE::LevelSelection);
    } else if (_bu == buReplay) {
        screens::Play(TheSoundManager::SOUND::ui_click_next);
        if (ui) ui->LoadScene(TheUiManager::SCENE::Gameplay);
    }
}

}  // namespace barricade
