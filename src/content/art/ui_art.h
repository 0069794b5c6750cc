#pragma once
// The interface art kit: every sprite named in art_names.h, drawn by code and
// added to eng::SpriteAtlas. Call BuildUiArt() once at start-up (before the
// atlas is packed); it runs the drawings on a few threads and adds them in
// the order of kUiArtNames, so packing is the same on every run.
#include <string>
#include <vector>

#include "engine/render/atlas.h"
#include "engine/render/image.h"

namespace barricade::content::art {

/// Draws and adds the whole kit; `threads` 0 picks from the machine (at most 4).
void BuildUiArt(int threads = 0);

/// One drawing of the kit, for tools that want a single sprite.
struct ArtPiece {
    std::string name;
    eng::Image image;
    eng::Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.f;
    eng::SpriteBorders borders;
};
/// Draws the named piece without touching the atlas; false when unknown.
bool DrawUiPiece(const std::string& name, ArtPiece& out);

/// The application icon for desktop menus: the logo's hand over its planks on
/// a square tile, `size` pixels a side (drawn at 512, averaged down below it).
eng::Image DrawAppIcon(int size);

/// Pixel maps shipped under assets/art/ (parsed once, cached); nullptr when
/// the file or the map is missing, with a line in the log.
const eng::Image* ArtMap(const std::string& file, const std::string& map);

}  // namespace barricade::content::art
