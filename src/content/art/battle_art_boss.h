#pragma once
// The shots of the flying kinds and the bosses (zshot/), drawn by code,
// 100 px per unit. Added to the atlas before the one Pack, in the order of
// the names below.
#include <string>
#include <string_view>

#include "content/art/ui_art.h"

namespace barricade::content::art {

inline constexpr std::string_view kBossArtNames[] = {
    "zshot/mosquito_sting",      "zshot/boss_mug_brew", "zshot/boss_frog_glob",
    "zshot/boss_soldier_rocket", "zshot/rocket_flame",
};

/// Draws and adds the zombie and boss shots.
void BuildBossArt();
/// Draws one of the pieces above without touching the atlas; false when unknown.
bool DrawBossPiece(const std::string& name, ArtPiece& out);

}  // namespace barricade::content::art
