#pragma once
// The support aim marker and landing mark (aim/), drawn by code, 100 px per unit. Added to
// the atlas before the one Pack. The thrown items are the support pictures
// of the interface kit (support/).
#include <string>
#include <string_view>

#include "content/art/ui_art.h"

namespace barricade::content::art {

inline constexpr std::string_view kSupportArtNames[] = {"aim/marker", "aim/landing"};

void BuildSupportArt();
/// Draws one of the pieces above without touching the atlas; false when unknown.
bool DrawSupportPiece(const std::string& name, ArtPiece& out);

}  // namespace barricade::content::art
