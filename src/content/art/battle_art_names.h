#pragma once
// Every sprite the battle art adds to the atlas, by its stable name.
//
//   zombie/   body parts of the fourteen kinds ("zombie/<kind>_<part>"), the
//             ground shadow and the small hit-point bar. Parts are drawn facing
//             left (the way zombies walk) with their pivot on the joint.
//   item/     hats, weapons and shields zombies carry (names as in data/sprites.json)
//   fx/       blood, impacts, explosions, ice, fire, smoke, projectiles
//   soldier/  the player's figure (facing right)
//   defense/  the three defences: icons and the battle walls
//   bg/       the battlefield (1280 x 720 at 66.67 px per unit)
// Everything but the background is 100 px per unit.
#include <string_view>

namespace barricade::content::art {

inline constexpr std::string_view kBattleArtNames[] = {
    // walkers and bosses with a human build: head, torso, arm, leg
    "zombie/zombie_1_head",
    "zombie/zombie_1_torso",
    "zombie/zombie_1_arm",
    "zombie/zombie_1_leg",
    "zombie/zombie_2_head",
    "zombie/zombie_2_torso",
    "zombie/zombie_2_arm",
    "zombie/zombie_2_leg",
    "zombie/zombie_3_head",
    "zombie/zombie_3_torso",
    "zombie/zombie_3_arm",
    "zombie/zombie_3_leg",
    "zombie/zombie_4_head",
    "zombie/zombie_4_torso",
    "zombie/zombie_4_arm",
    "zombie/zombie_4_leg",
    "zombie/zombie_5_head",
    "zombie/zombie_5_torso",
    "zombie/zombie_5_arm",
    "zombie/zombie_5_leg",
    "zombie/zombie_6_head",
    "zombie/zombie_6_torso",
    "zombie/zombie_6_arm",
    "zombie/zombie_6_leg",
    "zombie/boss_mug_head",
    "zombie/boss_mug_torso",
    "zombie/boss_mug_arm",
    "zombie/boss_mug_leg",
    "zombie/boss_mug_mug",
    "zombie/boss_soldier_head",
    "zombie/boss_soldier_torso",
    "zombie/boss_soldier_arm",
    "zombie/boss_soldier_leg",
    "zombie/boss_soldier_gun",
    // the dog
    "zombie/dog_body",
    "zombie/dog_head",
    "zombie/dog_leg_f",
    "zombie/dog_leg_b",
    "zombie/dog_tail",
    // spiders
    "zombie/spdier_blue_body",
    "zombie/spdier_blue_leg",
    "zombie/spider_yellow_body",
    "zombie/spider_yellow_leg",
    // insects
    "zombie/ruoi_body",
    "zombie/ruoi_wing",
    "zombie/muoi_body",
    "zombie/muoi_wing",
    "zombie/muoi_leg",
    // the frog boss
    "zombie/boss_frog_body",
    "zombie/boss_frog_jaw",
    "zombie/boss_frog_leg_f",
    "zombie/boss_frog_leg_b",
    // shared
    "zombie/shadow",
    "zombie/hp_back",
    "zombie/hp_fill",
    // items
    "item/hat_ong",
    "item/hat_mubaohiem",
    "item/hat_muthep",
    "item/hat_muphot",
    "item/hat_matnago",
    "item/hat_viking",
    "item/weapon_gaygo",
    "item/weapon_chuythep",
    "item/weapon_chuygo",
    "item/weapon_cole",
    "item/shield_wood",
    "item/shield_steel",
    // effects
    "fx/blood_splash",
    "fx/blood_burst_1",
    "fx/blood_burst_2",
    "fx/blood_burst_3",
    "fx/blood_burst_4",
    "fx/impact_1",
    "fx/impact_2",
    "fx/impact_3",
    "fx/explosion_1",
    "fx/explosion_2",
    "fx/explosion_3",
    "fx/explosion_4",
    "fx/explosion_5",
    "fx/explosion_6",
    "fx/ice_block",
    "fx/freeze_ring",
    "fx/fire_1",
    "fx/fire_2",
    "fx/fire_3",
    "fx/smoke",
    "fx/flash",
    "fx/bullet",
    "fx/shotgun_blast",
    "fx/flame",
    "fx/rocket",
    "fx/zombie_spit",
    "fx/boss_stone",
    // soldier
    "soldier/head",
    "soldier/torso",
    "soldier/leg",
    "soldier/arm_throw",
    // defences
    "defense/home",
    "defense/metal",
    "defense/thorn",
    "defense/home_wall",
    "defense/metal_wall",
    "defense/thorn_wall",
    // battlefield
    "bg/battle_1",
};

}  // namespace barricade::content::art
