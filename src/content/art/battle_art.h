#pragma once
// The battle art: every sprite named in battle_art_names.h, drawn by code and
// added to eng::SpriteAtlas (before the one Pack), on a few threads, in the
// order of kBattleArtNames so packing is the same on every run.
#include <string>

#include "content/art/ui_art.h"

namespace barricade::content::art {

/// Draws and adds every battle sprite; `threads` 0 picks from the machine (at most 4).
void BuildBattleArt(int threads = 0);
/// Draws one battle sprite without touching the atlas; false when unknown.
bool DrawBattlePiece(const std::string& name, ArtPiece& out);

}  // namespace barricade::content::art
