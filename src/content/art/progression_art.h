#pragma once
// Sprites of the level map, the difficulty popup, the armory and the reward
// popups that the interface kit does not hold, drawn with the same kit. Add
// them with the other art before the atlas is packed.
#include <string_view>

namespace barricade::content::art {

inline constexpr std::string_view kProgressionArtNames[] = {
    "progression/level_locked",  // level face: stone disc, the number over a small padlock
    "progression/diff_easy",     // difficulty buttons, 300 x 100 (the label is a text)
    "progression/diff_normal",
    "progression/diff_normal_lock",
    "progression/diff_nightmare",
    "progression/diff_nightmare_lock",
    "progression/diff_choose",    // the glowing frame around the chosen difficulty
    "progression/level_preview",  // a battlefield picture for levels without artwork
    "progression/equip_off",      // the armory row's equip button, 120 x 72
    "progression/equip_on",
    "progression/icon_plus",  // a white "+" pictogram (the gem counter's button)
    // the video gift packs, as the reward popup shows them (128 x 128)
    "ui/gift_pack_1",
    "ui/gift_pack_2",
    "ui/gift_pack_3",
    "ui/gift_pack_4",
};

/// Draws and adds every sprite listed above, in that order.
void BuildProgressionArt();

}  // namespace barricade::content::art
