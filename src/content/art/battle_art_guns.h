#pragma once
// The guns and shots of the battle and its heads-up display pieces, drawn by
// code and added to the atlas before the one Pack.
//
//   hand/     the soldier's arm holding each gun, facing right, pivot on the
//             shoulder (the hand mount); muzzle flashes, pivot on the muzzle
//   gun/      each gun's icon for the choose buttons and the armory, and a
//             greyed copy ("gun/<kind>_gray")
//   shell/    each gun as a flat picture: the magazine bar fills it
//   bullet/   the bullet pictures the guns name (small, rifle, pellet, spark,
//             flame, rocket), facing right
//   shot/     rocket smoke and the two lightning strokes (stretched along a line)
//   hud/      pictograms of the battle screen (zombie head, boss skull,
//             reload, wall), the bar fills drawn at the size the screen shows
//             them (hp 300 x 30, wave 320 x 22, boss 340 x 28), the bars'
//             frame and the plate behind the gun picture
//   battlefield/  the start target and its little bar
// Everything is 100 px per unit.
#include <string_view>

#include "engine/math/vec.h"

namespace barricade::content::art {

/// The guns in the order of TheEnumManager::WEAPON.
inline constexpr std::string_view kGunKinds[] = {"colt_python", "shotgun", "shotgun2barrel", "fn_p90", "ak47",
                                                 "m16",         "m134",    "firegun",        "bazoka", "stun_gun"};

/// Where the hand holds the grip, in pixels from the shoulder (y down).
inline constexpr eng::Vector2 kGripFromShoulder{50.f, 6.f};

/// A gun as the hand holds it: the muzzle in pixels from the grip (y down).
struct GunHandGeom {
    std::string_view kind;
    float muzzleX, muzzleY;
    /// The supporting hand on the fore-end; none when foreX is 0.
    float foreX, foreY;
};

inline constexpr GunHandGeom kGunHands[] = {
    {"colt_python", 66.f, -13.f, 0.f, 0.f},       {"shotgun", 102.f, -16.f, 50.f, -10.f},
    {"shotgun2barrel", 100.f, -17.f, 34.f, -9.f}, {"fn_p90", 74.f, -13.f, 8.f, 4.f},
    {"ak47", 96.f, -16.f, 46.f, -15.f},           {"m16", 96.f, -16.f, 48.f, -16.f},
    {"m134", 120.f, -17.f, 30.f, -34.f},          {"firegun", 96.f, -17.f, 40.f, -14.f},
    {"bazoka", 108.f, -21.f, 34.f, -6.f},         {"stun_gun", 80.f, -16.f, 0.f, 0.f},
};

inline const GunHandGeom* FindGunHand(std::string_view kind) {
    for (const GunHandGeom& g : kGunHands)
        if (g.kind == kind) return &g;
    return nullptr;
}

/// The muzzle of a hand in world units from the shoulder (y up).
inline eng::Vector2 MuzzleFromShoulder(std::string_view kind) {
    const GunHandGeom* g = FindGunHand(kind);
    if (!g) return {1.f, 0.f};
    return {(kGripFromShoulder.x + g->muzzleX) / 100.f, -(kGripFromShoulder.y + g->muzzleY) / 100.f};
}

inline constexpr std::string_view kBattleGunArtNames[] = {
    "hand/colt_python",
    "hand/shotgun",
    "hand/shotgun2barrel",
    "hand/fn_p90",
    "hand/ak47",
    "hand/m16",
    "hand/m134",
    "hand/firegun",
    "hand/bazoka",
    "hand/stun_gun",
    "hand/muzzle_flash",
    "hand/muzzle_spark",
    "hand/muzzle_fire",
    "gun/colt_python",
    "gun/shotgun",
    "gun/shotgun2barrel",
    "gun/fn_p90",
    "gun/ak47",
    "gun/m16",
    "gun/m134",
    "gun/firegun",
    "gun/bazoka",
    "gun/stun_gun",
    "gun/colt_python_gray",
    "gun/shotgun_gray",
    "gun/shotgun2barrel_gray",
    "gun/fn_p90_gray",
    "gun/ak47_gray",
    "gun/m16_gray",
    "gun/m134_gray",
    "gun/firegun_gray",
    "gun/bazoka_gray",
    "gun/stun_gun_gray",
    "shell/colt_python",
    "shell/shotgun",
    "shell/shotgun2barrel",
    "shell/fn_p90",
    "shell/ak47",
    "shell/m16",
    "shell/m134",
    "shell/firegun",
    "shell/bazoka",
    "shell/stun_gun",
    "bullet/small",
    "bullet/rifle",
    "bullet/pellet",
    "bullet/spark",
    "bullet/flame",
    "bullet/rocket",
    "shot/smoke",
    "shot/thunder_1",
    "shot/thunder_2",
    "hud/zombie_head",
    "hud/skull",
    "hud/reload",
    "hud/wall",
    "hud/bar_hp",
    "hud/bar_wave",
    "hud/bar_boss",
    "hud/bar_frame",
    "hud/gun_plate",
    "battlefield/start_target",
    "battlefield/start_bar_back",
    "battlefield/start_bar_fill",
};

/// Draws and adds every sprite above; `threads` 0 picks from the machine (at most 4).
void BuildBattleGunArt(int threads = 0);

}  // namespace barricade::content::art
