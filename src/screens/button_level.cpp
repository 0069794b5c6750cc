/*
 * Shows one level on the map as finished, current, locked or blank, and opens the difficulty popup
 * when it is pressed. Init works out the state from the saved stars and must run before presses
 * mean anything; SetButton then relies on the iLevel and Unlock it left.
 */
#include "screens/button_level.h"

#include <string>

#include "data/the_data_manager.h"
#include "engine/core/game_object.h"
#include "engine/diag/log.h"
#include "engine/ui/ui.h"
#include "screens/main_code_level_selection.h"
#include "screens/refusal_shake.h"
#include "screens/tutorial_gate.h"
#include "screens/ui_helpers.h"

namespace barricade {

void ButtonLevel::Awake() {
    if (!buButtonLevel) buButtonLevel = gameObject().GetComponent<eng::ui::Button>();
    if (!txtLevel) txtLevel = gameObject().GetComponentInChildren<eng::ui::Text>(true);
    if (buButtonLevel) buButtonLevel->AddListener([this] { SetButton(); });
}

void ButtonLevel::Init(int _level) {
    iLevel = _level;
    // Undoes the grey a previous Init may have left on a locked level.
    if (txtLevel) txtLevel->color = eng::Color::white();
    TheDataManager* dm = TheDataManager::Instance;
    MainCode_LevelSelection* map = MainCode_LevelSelection::Instance;
    // iLevel counts from 0: with 30 levels in the game, 29 is shown as "30" and 30 is left blank.
    if (!dm || iLevel + 1 > dm->TOTAL_LEVEL_IN_GAME) {
        Unlock = false;
        if (txtLevel) txtLevel->text.clear();
        return;
    }
    if (txtLevel) txtLevel->text = std::to_string(iLevel + 1);
    const ThePlayerData& record = dm->THE_DATA_PLAYER();
    iStar = record.GetStar(iLevel);
    eng::ui::Image* face = buButtonLevel ? buButtonLevel->targetGraphic : nullptr;
    if (iStar > 0) {
        Unlock = true;
        // One to three stars pick sprites 0 to 2.
        if (face && map && iStar <= 3) face->SetSprite(map->SPRITE_OF_LEVEL[static_cast<size_t>(iStar - 1)]);
    } else if (_level == 0 || record.GetStar(iLevel - 1) > 0) {
        Unlock = true;
        if (face && map) face->SetSprite(map->sprCurrentLevelSprite);
    } else {
        Unlock = false;
        if (face && map) face->SetSprite(map->sprLockedLevelSprite);
        if (txtLevel) txtLevel->color = {0.75f, 0.75f, 0.75f, 0.75f};
    }
}

void ButtonLevel::SetButton() {
    if (TutorialGate::Refuses()) return;
    TheDataManager* dm = TheDataManager::Instance;
    if (!dm) return;
    if (!Unlock && dm->eMode != TheDataManager::MODE::Debug) {
        // A blank button ignores the press silently, while a locked one answers with a refusal.
        if (iLevel + 1 > dm->TOTAL_LEVEL_IN_GAME) return;
        screens::Refuse(buButtonLevel);
        eng::Debug::Log("LOCKED!");
        return;
    }
    screens::Play(SOUND::ui_click_next);
    // The choice is stored before the popup appears.
    dm->THE_DATA_PLAYER().iCurrentLevel = iLevel;
    if (MainCode_LevelSelection::Instance) MainCode_LevelSelection::Instance->SetActiveDifficuftPopup(true);
}

}  // namespace barricade
