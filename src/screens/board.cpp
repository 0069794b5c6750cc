/*
 * Keeps a label equal to the player's gem count. It listens for board updates only while enabled
 * and also redraws on enable and at Start.
 */
#include "screens/board.h"

#include <string>

#include "data/the_data_manager.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui.h"
#include "events/the_event_manager.h"
#include "screens/the_ui_manager.h"
#include "screens/ui_helpers.h"

namespace barricade {

void Board::Awake() {
    if (!buButtonThis) buButtonThis = gameObject().GetComponent<eng::ui::Button>();
    if (!txtValue) txtValue = gameObject().GetComponentInChildren<eng::ui::Text>(true);
    if (buButtonThis)
        buButtonThis->AddListener([] {
            screens::Play(SOUND::ui_click_next);
            if (TheUiManager::Instance) TheUiManager::Instance->ShowPopup(TheUiManager::POP_UP::video_reward);
        });
}

// Updates sent while disabled are missed, so the value is redrawn here. The subscription is paired
// with the one dropped in OnDisable.
void Board::OnEnable() {
    ShowValue();
    TheEventManager::OnUpdatedBoard.Subscribe<&Board::ShowValue>(this);
}

void Board::Start() { ShowValue(); }

void Board::OnDisable() { TheEventManager::OnUpdatedBoard.Unsubscribe<&Board::ShowValue>(this); }

void Board::ShowValue() {
    // Before the data manager exists the label keeps its old text.
    if (eType != TYPE::gem || !txtValue || !TheDataManager::Instance) return;
    txtValue->text = std::to_string(TheDataManager::Instance->THE_DATA_PLAYER().iGem);
}

}  // namespace barricade
