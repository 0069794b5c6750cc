/*
 * Puts a fixed message into the popup and carries out what its done button means for that message.
 * SetNote records the key in NOTE_CONTENT, and SetButton later reads it to choose the action, so
 * the key must still be the one on display when done is pressed. Back only closes the popup.
 */
#include "screens/note.h"

#include "data/the_data_manager.h"
#include "engine/core/single_instance.h"
#include "engine/ui/ui.h"
#include "events/ports.h"
#include "screens/the_ui_manager.h"

namespace barricade {

namespace {
void Click(SOUND s) {
    if (ISoundEffects::Instance) ISoundEffects::Instance->PlaySound(s);
}
}  // namespace

std::string_view Note::TextOf(NOTE _note) {
    switch (_note) {
        case NOTE::no_gem:
            return "You don't have enough gems. \n Do you want more?";
        case NOTE::reset_game:
            return "You will lost all data! \n Do you want continue?";
        case NOTE::no_enought_star:
            return "You don't have enough stars to unlock it!";
        case NOTE::no_enought_star_to_upgrade:
            return "You don't have enough stars to upgrade!";
        case NOTE::gift_link_copied:
            return "Your gift link is copied. \n Paste it to a friend!";
        case NOTE::progress_not_saved:
            return "The game's data folder is read-only: \n your progress will not be saved.";
    }
    // Reached only by a value outside the enumeration; the result is an empty view.
    return {};
}

void Note::Awake() { eng::ClaimInstance(Instance, this, false); }

void Note::OnDestroy() { eng::ReleaseInstance(Instance, this); }

void Note::Start() {
    if (buBack) buBack->AddListener([this] { SetButton(buBack); });
    if (buDone) buDone->AddListener([this] { SetButton(buDone); });
}

void Note::SetNote(const std::string& _id) {
    Note* self = Instance;
    // The back button is switched on with each message, so a caller that wants it hidden must do
    // that after SetNote.
    if (self && self->buBack) self->buBack->gameObject().SetActive(true);
    // The key is stored even when it is unknown or no popup instance exists; in those cases no
    // text changes.
    NOTE_CONTENT = _id;
    const auto note = EnumFromName<NOTE>(_id);
    if (note && self && self->txtContent) self->txtContent->text = std::string(TextOf(*note));
}

void Note::SetButton(eng::ui::Button* _bu) {
    if (_bu == buBack) {
        Click(SOUND::ui_click_back);
        if (TheUiManager::Instance) TheUiManager::Instance->HidePopup(TheUiManager::POP_UP::note);
    } else if (_bu == buDone) {
        Click(SOUND::ui_click_next);
        // Only "reset_game" and "no_gem" give done an extra effect; the other messages simply
        // close.
        if (NOTE_CONTENT == "reset_game" && TheDataManager::Instance) TheDataManager::Instance->ResetGame();
        if (TheUiManager::Instance) TheUiManager::Instance->HidePopup(TheUiManager::POP_UP::note);
        // "Do you want more?" answered yes: the free gifts, as the gem counter's plus opens them.
        if (NOTE_CONTENT == "no_gem" && TheUiManager::Instance)
            TheUiManager::Instance->ShowPopup(TheUiManager::POP_UP::video_reward);
    }
}

}  // namespace barricade
