#pragma once
// Makes everything the scenes look up by name before the first scene is
// built: every sprite (drawn by code, then packed) and every sound clip.
// Runs once per process; later calls return at once.
//
// The build draws the atlas once (tools/artbake) into a baked file keyed by
// the art's sources and the display font; a run reads it instead of drawing.
// A baked file that is missing or made from other sources (or with another
// font) is passed over: the art is drawn, then kept in the data directory.
// A run that shows nothing reads only the sprite table.
#include <cstdint>
#include <string>
#include <vector>

namespace barricade {

struct AssetOptions {
    bool sounds = true;  // false: no clips at all (pure logic tools)
    /// false: every sprite's size, pivot and borders, but no pixels (a run
    /// that shows nothing: headless games, the simulator), read from the
    /// baked atlas's table when it is current. A later call that wants
    /// pixels loads or draws them then.
    bool pixels = true;
};

void PrepareGameAssets(const AssetOptions& opts = {});

/// The key of the art this program draws: the hash of the art's sources the
/// build compiled in, mixed with the display font's file found now.
uint64_t GameArtKey();

/// Where a run looks for the baked atlas, in order: the configured one
/// (`art.baked`, none at all for `none`), else the installation's (next to
/// the assets) and the build tree's.
std::vector<std::string> BakedAtlasPaths();

/// Where the pixels came from.
enum class ArtSource { baked, cache, drawn };
struct ArtPlan {
    std::vector<std::string> baked;  // tried in order
    std::string cache;               // empty: no data-directory cache
    uint64_t key = 0;
};
/// Fills the atlas from the first baked file or the cache made under `key`,
/// else draws it (and writes the cache). Replaces what the atlas held.
ArtSource LoadOrDrawArt(const ArtPlan& plan);

/// Every sprite's numbers without its pixels (a run that shows nothing):
/// the table of the first baked file or the cache made under `key`, read
/// without its pages; else the recipes run without painting (`drawn`).
/// Writes nothing.
ArtSource LoadArtSizes(const ArtPlan& plan);

/// Draws and packs every sprite and writes the atlas to `path` under
/// GameArtKey() (the build's baked atlas). False when it cannot be written.
bool BakeGameArt(const std::string& path);

/// The sprites the title screens draw, in two groups packed alone on the
/// first two pages: what the first frame shows (the backdrop, the loading
/// bar), then the title's own (its logo and button), so the first frame
/// uploads one small page and the title one more.
const std::vector<std::vector<std::string>>& TitlePages();
/// Main thread, once per frame: picks up music tracks finished in the background.
void PollGameAssets();

}  // namespace barricade
