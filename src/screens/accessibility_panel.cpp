/*
 * Shows the stored comfort options as labelled switches and flips them on a press. The options
 * themselves are the only state: Init reads them into the labels whenever the panel is enabled,
 * and SetButton writes one and calls Init again.
 */
#include "screens/accessibility_panel.h"

#include <string>

#include "engine/ui/ui.h"
#include "events/ports.h"
#include "screens/the_ui_manager.h"

namespace barricade {

namespace {
using OPTION = AccessibilityOptions::OPTION;

void Click(SOUND s) {
    if (ISoundEffects::Instance) ISoundEffects::Instance->PlaySound(s);
}
}  // namespace

// Example: flashes with on = false gives "FLASHES: OFF".
std::string AccessibilityPanel::LabelOf(OPTION o, bool on) {
    const char* name = "";
    switch (o) {
        case OPTION::screen_shake:
            name = "SCREEN SHAKE";
            break;
        case OPTION::flashes:
            name = "FLASHES";
            break;
        case OPTION::damage_numbers:
            name = "DAMAGE NUMBERS";
            break;
        case OPTION::large_hud_text:
            name = "LARGE HUD TEXT";
            break;
    }
    return std::string(name) + (on ? ": ON" : ": OFF");
}

void AccessibilityPanel::Start() {
    if (buBack) buBack->AddListener([this] { SetButton(buBack); });
    for (eng::ui::Button* bu : buOption)
        if (bu) bu->AddListener([this, bu] { SetButton(bu); });
}

void AccessibilityPanel::Init() {
    for (size_t i = 0; i < kOptions; ++i) {
        // One index serves kAll, buOption and txtOption, so the three must keep the same order.
        const OPTION o = AccessibilityOptions::kAll[i];
        if (txtOption[i]) txtOption[i]->text = LabelOf(o, AccessibilityOptions::Get(o));
    }
}

void AccessibilityPanel::SetButton(eng::ui::Button* bu) {
    // Unset slots in buOption are null, so a null button would match them.
    if (!bu) return;
    if (bu == buBack) {
        Click(SOUND::ui_click_back);
        if (TheUiManager::Instance) TheUiManager::Instance->HidePopup(TheUiManager::POP_UP::accessibility);
        return;
    }
    for (size_t i = 0; i < kOptions; ++i) {
        if (bu != buOption[i]) continue;
        Click(SOUND::ui_click_next);
        const OPTION o = AccessibilityOptions::kAll[i];
        AccessibilityOptions::Set(o, !AccessibilityOptions::Get(o));
        // Labels are redrawn from the store, so they show what Get now returns.
        Init();
    }
}

}  // namespace barricade
