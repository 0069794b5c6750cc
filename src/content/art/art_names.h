#pragma once
// Every sprite the interface kit adds to the atlas, by its stable name.
//
// Naming scheme: "<family>/<thing>[_<variant>]" in lower case.
//   ui/       panels, frames, buttons, bars, stars, gems and other interface parts
//   icon/     white pictograms for buttons (drawn with an outline, they read on
//             any button colour; lay them over ui/button_round*)
//   support/  the four battle supports as coloured pictures (armory, battle HUD)
//   level/    level-map button faces
//   bg/       full-screen backgrounds (1280 × 720 at 66.67 px per unit, so they
//             span the 19.2 × 10.8 unit picture; everything else is 100 px per unit)
// Numbered variants count from 1 (ui/badge_level_1 is level_1, level/done_2 has
// two stars) except ui/stars_0..3, which counts stars.
//
// Sliced sprites (panels, frames, buttons, tabs, bars, slots, rows, counters,
// ribbons) carry 9-slice borders; stretch them, don't scale them. Battle art
// comes in other families (zombie/, gun/, fx/ ...) through the same atlas.
#include <string_view>

namespace barricade::content::art {

inline constexpr std::string_view kUiArtNames[] = {
    // panels and frames (sliced)
    "ui/panel",
    "ui/panel_dark",
    "ui/frame_wood",
    "ui/frame_metal",
    "ui/popup_frame",
    "ui/popup_title_ribbon",
    "ui/row",
    "ui/counter",
    "ui/slot",
    "ui/slot_empty",
    "ui/day_cell",
    "ui/day_cell_today",
    // buttons (sliced, except the round ones)
    "ui/button_green",
    "ui/button_blue",
    "ui/button_red",
    "ui/button_yellow",
    "ui/button_gray",
    "ui/button_round",
    "ui/button_round_green",
    "ui/button_round_red",
    "ui/button_round_gray",
    "ui/tab_on",
    "ui/tab_off",
    // bars (sliced left/right)
    "ui/bar_bg",
    "ui/bar_fill_green",
    "ui/bar_fill_red",
    "ui/bar_fill_yellow",
    "ui/bar_fill_blue",
    // marks and pictures
    "ui/star_on",
    "ui/star_off",
    "ui/star_big",
    "ui/stars_0",
    "ui/stars_1",
    "ui/stars_2",
    "ui/stars_3",
    "ui/gem",
    "ui/gem_pile",
    "ui/badge",
    "ui/badge_level_1",
    "ui/badge_level_2",
    "ui/badge_level_3",
    "ui/badge_level_4",
    "ui/badge_level_5",
    "ui/badge_level_6",
    "ui/badge_level_7",
    "ui/lock",
    "ui/check",
    "ui/close",
    "ui/select_ring",
    "ui/arrow_marker",
    "ui/hand",
    "ui/tutorial_frame",
    "ui/ray",
    "ui/glow",
    "ui/white",
    "ui/title_victory",
    "ui/title_defeat",
    "ui/logo",
    // icons
    "icon/settings",
    "icon/back",
    "icon/play",
    "icon/pause",
    "icon/music_on",
    "icon/music_off",
    "icon/sound_on",
    "icon/sound_off",
    "icon/video",
    "icon/gift",
    "icon/store",
    "icon/upgrade",
    "icon/ammo",
    "icon/info",
    "icon/home",
    "icon/replay",
    "icon/next",
    "icon/mail",
    "icon/star_upgrade",
    // supports
    "support/grenade",
    "support/freeze",
    "support/poison",
    "support/big_bomb",
    // level map
    "level/locked",
    "level/open",
    "level/done_1",
    "level/done_2",
    "level/done_3",
    // backgrounds
    "bg/menu",
    "bg/map_1",
    "bg/map_2",
    "bg/map_3",
};

}  // namespace barricade::content::art
