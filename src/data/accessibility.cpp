/*
 * Stores each option as 1 or 0 under its own settings key; a key not yet written reads as the
 * option's default.
 */
#include "data/accessibility.h"

#include "engine/resources/settings.h"

namespace barricade {

const char* AccessibilityOptions::Key(OPTION o) {
    switch (o) {
        case OPTION::screen_shake:
            return "access.screen_shake";
        case OPTION::flashes:
            return "access.flashes";
        case OPTION::damage_numbers:
            return "access.damage_numbers";
        case OPTION::large_hud_text:
            return "access.large_hud_text";
    }
    // Reached only by a value outside the enum, since the switch covers every option.
    return "access.unknown";
}

bool AccessibilityOptions::Get(OPTION o) { return eng::Settings::GetInt(Key(o), DefaultOf(o) ? 1 : 0) != 0; }

void AccessibilityOptions::Set(OPTION o, bool on) {
    eng::Settings::SetInt(Key(o), on ? 1 : 0);
    eng::Settings::Save();
}

}  // namespace barricade
