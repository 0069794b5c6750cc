#pragma once
// Sprites only the title screen and the small dialogs use, drawn with the
// same kit as the interface art (names under "screens/"). Add them to the
// atlas together with BuildUiArt(), before the atlas is packed.
#include <string_view>

namespace barricade::content::art {

inline constexpr std::string_view kScreensArtNames[] = {
    "screens/loading_fill",                                 // fill laid over ui/bar_bg at 640 x 44
    "screens/switch_music_on", "screens/switch_music_off",  // settings switches (round, 150 px)
    "screens/switch_sound_on", "screens/switch_sound_off",
    "screens/icon_heart",  // "follow us" pictogram
};

/// Draws and adds every "screens/" sprite (needs the interface kit's recipes).
void BuildScreensArt();

}  // namespace barricade::content::art
