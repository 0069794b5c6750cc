#pragma once
// Names the screens, the battle and the sound share: the popups and scenes of
// the screen manager, the sounds of the sound manager and the rewards of the
// advertising controller. They live here, below
// all three, so each can name them without including the others.
#include <cstdint>

namespace barricade {

/// A value is also the popup's index in LIST_POP_UP; 4 is unused.
enum class POP_UP : int32_t {
    setting = 0,
    pause = 1,
    note = 2,
    about_us = 3,
    victory = 5,
    gameover = 6,
    rate = 7,
    video_reward = 8,
    loading = 9,
    reward = 10,
    check_in = 11,
    accessibility = 12
};
enum class SCENE : int32_t { Menu, Gameplay, Weapon, LevelSelection, Upgrade };
/// The first-time player's tutorials; the screens and the battle ask about them.
enum class TUTORIAL : int32_t { none = 0, check_in = 1, level_selection = 2, gameplay = 3, weapon = 4, equip_fn90 = 5 };

/// What a rewarded video is watched for (the advertising controller's reward kinds).
enum class REWARED_VIDEO : int32_t {
    Null = 0,
    free_gem = 1,
    gift_1 = 2,
    gift_2 = 3,
    gift_3 = 4,
    gift_4 = 5,
    x2Gem = 6
};

/// Every short effect; a value is also the effect's index in the sound list.
enum class SOUND : int32_t {
    ui_click_next,
    ui_click_back,
    ui_purchase,
    ui_victory,
    ui_game_over,
    ui_wood_board,
    ui_upgrade,
    ui_equiped,
    ui_cannot,
    sfx_gun_glock,
    sfx_gun_ak,
    sfx_gun_ar15,
    sfx_gun_bazoka,
    sfx_gun_firegun,
    sfx_gun_gunmachine,
    sfx_gun_electric,
    sfx_gun_shotgun,
    sfx_gun_m16,
    sfx_reload,
    sfx_zombie_gruzz_boss,
    sfx_zombie_gruzz_1,
    sfx_zombie_gruzz_2,
    sfx_zombie_gruzz_3,
    sfx_zombie_gruzz_4,
    sfx_zombie_gruzz_5,
    sfx_zom_attack_1,
    sfx_zom_attack_2,
    sfx_zom_attack_3,
    sfx_zom_attack_4,
    sfx_zom_attack_5,
    sfx_drum,
    sfx_zombie_ruoi_shot,
    sfx_zom_bullet_explosion,
    sfx_boss_shot_bullet,
    sfx_boss_shot_fire,
    sfx_boss_shot_stone,
    sfx_throw_big_bomb,
    sfx_throw,
    sfx_explosion_grenade,
    sfx_explosion_bigbomb,
    sfx_explosion_freeze,
    sfx_break,
    sfx_zombie_die1,
    sfx_zombie_die2,
    sfx_zombie_die3,
    // Guns held down: the first shot's sound above, then a loop while held and a tail.
    sfx_gun_firegun_loop,
    sfx_gun_firegun_tail,
    sfx_gun_gunmachine_loop,
    sfx_gun_gunmachine_tail
};

}  // namespace barricade
