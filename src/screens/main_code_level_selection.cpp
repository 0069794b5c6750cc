#include "screens/main_code_level_selection.h"

#include <string>

#include "data/the_data_manager.h"
#include "engine/core/single_instance.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"
#include "screens/the_ui_manager.h"
#include "services/store_links.h"
#include "sound/the_sound_manager.h"

namespace barricade {

namespace {
void Click(TheSoundManager::SOUND s) {
    if (TheSoundManager::Instance) TheSoundManager::Instance->PlaySound(s);
}
}  // namespace

void MainCode_LevelSelection::Awake() { eng::ClaimInstance(Instance, this, false); }

void MainCode_LevelSelection::OnDestroy() { eng::ReleaseInstance(Instance, this); }

void MainCode_LevelSelection::Start() {
    if (TheUiManager::Instance) TheUiManager::Instance->SetCameraForPopupCanvas(eng::Camera::main());
    for (eng::ui::Button* bu : {buSetting, buBugReport, buBack})
        if (bu) bu->AddListener([this, bu] { SetButton(bu); });
    if (txtTotalStar && TheDataManager::Instance)
        txtTotalStar->text = std::to_string(TheDataManager::Instance->THE_DATA_PLAYER().GetTotalStar());
}

void MainCode_LevelSelection::SetButton(eng::ui::Button* _bu) {
    TheUiManager* ui = TheUiManager::Instance;
    if (_bu == buSetting) {
        Click(TheSoundManager::SOUND::ui_click_next);
        if (ui) ui->ShowPopup(TheUiManager::POP_UP::setting);
    } else if (_bu == buBugReport) {
        Click(TheSoundManager::SOUND::ui_click_next);
        StoreLinks::RateMyGame();
    } else if (_bu == buBack) {
        Click(TheSoundManager::SOUND::ui_click_back);
        if (ui) ui->LoadScene(TheUiManager::SCENE::Menu);
    }
}

}  // namespace barricade
