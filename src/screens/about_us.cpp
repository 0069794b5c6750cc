/*
 * Wires the popup's buttons to one handler and fills in the logo and contact text once, at Start.
 * SetButton tells the buttons apart by pointer, and absent widgets or managers are skipped.
 */
#include "screens/about_us.h"

#include "data/the_data_manager.h"
#include "engine/render/atlas.h"
#include "engine/ui/ui.h"
#include "events/ports.h"
#include "screens/note.h"
#include "screens/the_ui_manager.h"

namespace barricade {

namespace {
void Click(SOUND s) {
    if (ISoundEffects::Instance) ISoundEffects::Instance->PlaySound(s);
}
}  // namespace

void AboutUs::Start() {
    for (eng::ui::Button* bu : {buBack, buResetGame, buMoregame})
        if (bu) bu->AddListener([this, bu] { SetButton(bu); });
    // The buttons are wired before this check, so they respond even without game info.
    const InfoGame* info = TheDataManager::Instance ? TheDataManager::Instance->GAME_INFO() : nullptr;
    if (!info) return;
    if (imaLogo) imaLogo->SetSprite(eng::SpriteAtlas::Get(info->sprLogoPNG));
    if (txtContent) txtContent->text = "Add: " + info->strAddress + "\n Email: " + info->strEmailReport;
}

void AboutUs::SetButton(eng::ui::Button* _bu) {
    TheUiManager* ui = TheUiManager::Instance;
    if (_bu == buBack) {
        Click(SOUND::ui_click_back);
        if (ui) ui->HidePopup(TheUiManager::POP_UP::about_us);
    } else if (_bu == buResetGame) {
        Click(SOUND::ui_click_next);
        // Nothing is reset here: the popup is shown, then Note is told which question it carries.
        if (ui) ui->ShowPopup(TheUiManager::POP_UP::note);
        Note::SetNote("reset_game");
    } else if (_bu == buMoregame) {
        Click(SOUND::ui_click_next);
    }
}

}  // namespace barricade
