#pragma once
// Makes everything the scenes look up by name before the first scene is
// built: every sprite (drawn by code, then packed) and every sound clip.
// Runs once per process; later calls return at once.
namespace barricade {

struct AssetOptions {
    bool sounds = true;  // false: no clips at all (pure logic tools)
    /// false: every sprite's size, pivot and borders, but no pixels and no
    /// atlas cache (a run that shows nothing: headless games, the simulator).
    /// A later call that wants pixels draws them then.
    bool pixels = true;
};

void PrepareGameAssets(const AssetOptions& opts = {});
/// Main thread, once per frame: picks up music tracks finished in the background.
void PollGameAssets();

}  // namespace barricade
