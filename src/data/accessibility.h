#pragma once
// The player's comfort switches, kept in the settings store: camera shake,
// bright flashes (the muzzle, explosions, the big bomb's white screen), the
// floating damage numbers, and a larger text size for the battle's HUD.
// The battle reads them as its effects start; the accessibility panel
// changes them. None of them touches gameplay: a hidden flash or number
// still lives its life, so a battle plays the same whatever is chosen.
#include <cstdint>

namespace barricade {

class AccessibilityOptions {
public:
    enum class OPTION : int32_t { screen_shake, flashes, damage_numbers, large_hud_text };
    static constexpr OPTION kAll[] = {OPTION::screen_shake, OPTION::flashes, OPTION::damage_numbers,
                                      OPTION::large_hud_text};
    /// How much larger the HUD's text is drawn with large_hud_text on.
    static constexpr float kLargeHudTextScale = 1.3f;

    static const char* Key(OPTION o);
    /// On by default, except the large HUD text.
    static bool DefaultOf(OPTION o) { return o != OPTION::large_hud_text; }
    static bool Get(OPTION o);
    /// Stores and saves the settings.
    static void Set(OPTION o, bool on);

    static bool ScreenShake() { return Get(OPTION::screen_shake); }
    static bool Flashes() { return Get(OPTION::flashes); }
    static bool DamageNumbers() { return Get(OPTION::damage_numbers); }
    /// 1, or kLargeHudTextScale with the large text on.
    static float HudTextScale() { return Get(OPTION::large_hud_text) ? kLargeHudTextScale : 1.f; }
};

}  // namespace barricade
