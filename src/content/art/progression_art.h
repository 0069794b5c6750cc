#pragma once
// Sprites of the level map, the difficulty popup, the armory and the reward
// popups that the interface kit does not hold, drawn with the same kit:
//   ui/gift_pack_1 .. 4               the video gift packs (reward icons)
//   progression/...                   the names in kProgressionArtNames
// Add them with the other art before the atlas is packed.
#include <string_view>

namespace art {

inline constexpr std::string_view kProgressionArtNames[] = {
    "progression/level_locked",      // level face: stone disc, the number over a small padlock
    "progression/diff_easy",         // difficulty buttons, 300 x 100 (the label is a text)
    "progression/diff_normal", "progression/diff_normal_lock",
    "progression/diff_nightmare", "progression/diff_nightmare_lock",
    "progression/diff_choose",       // the glowing frame around the chosen difficulty
    "progression/level_preview",     // a battlefield picture for levels without artwork
    "progression/equip_off",         // the armory row's equip button, 120 x 72
    "progression/equip_on",
    "progression/icon_plus",         // a white "+" pictogram (the gem counter's button)
};

/// Draws and adds every sprite listed above and the gift packs.
void BuildProgressionArt();

}  // namespace art
