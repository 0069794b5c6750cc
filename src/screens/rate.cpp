/*
 * Runs a two-question dialogue whose position is held in eTyle. The first answer picks the second
 * question and ShowText redraws the labels; the second answer acts or declines, and closes the
 * popup.
 */
#include "screens/rate.h"

#include "engine/ui/ui.h"
#include "events/ports.h"
#include "screens/the_ui_manager.h"

namespace barricade {

namespace {
struct Step {
    const char* question;
    const char* yes;
    const char* no;
};
// Indexed by the numeric value of TYLE in ShowText, so the entries must stay in the enumeration's
// order.
constexpr Step kSteps[] = {
    {"Enjoying this game?", "YES", "NO REALLY"},
    {"Would you mind giving us some feedback?", "OK, SURE", "NO, THANKS"},
    {"How about a rating on store, then?", "OK, SURE", "NO, THANKS"},
};

void Click(SOUND s) {
    if (ISoundEffects::Instance) ISoundEffects::Instance->PlaySound(s);
}
void Close() {
    if (TheUiManager::Instance) TheUiManager::Instance->HidePopup(TheUiManager::POP_UP::rate);
}
}  // namespace

void Rate::OnEnable() {
    // The component outlives a closed popup, so each opening has to return to the first question.
    eTyle = TYLE::EnjoyingThisGame;
    ShowText();
}

void Rate::Start() {
    if (buYes) buYes->AddListener([this] { ButtonYes(); });
    if (buNot) buNot->AddListener([this] { ButtonNot(); });
}

void Rate::ShowText() {
    const Step& s = kSteps[static_cast<int>(eTyle)];
    if (txtContent) txtContent->text = s.question;
    if (txtYes) txtYes->text = s.yes;
    if (txtNot) txtNot->text = s.no;
}

void Rate::ButtonYes() {
    Click(SOUND::ui_click_next);
    switch (eTyle) {
        case TYLE::EnjoyingThisGame:
            // Yes skips over the feedback entry, going from index 0 to index 2; no goes to index
            // 1.
            eTyle = TYLE::HowAboutARating;
            ShowText();
            break;
        case TYLE::WouldYouMindGivingUsSomeFeedback:
            if (TheUiManager::Instance) TheUiManager::Instance->ReportEmail();
            Close();
            break;
        case TYLE::HowAboutARating:
            if (ILinks::Instance) ILinks::Instance->RateMyGame();
            Close();
            break;
    }
}

void Rate::ButtonNot() {
    Click(SOUND::ui_click_back);
    if (eTyle == TYLE::EnjoyingThisGame) {
        eTyle = TYLE::WouldYouMindGivingUsSomeFeedback;
        ShowText();
    } else {
        // Declining either second question closes the popup without opening anything.
        Close();
    }
}

}  // namespace barricade
