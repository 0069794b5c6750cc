#include "content/game_assets.h"

#include <chrono>
#include <memory>

#include "content/art/screens_art.h"
#include "content/art/ui_art.h"
#include "engine/diag/log.h"
#include "engine/render/atlas.h"
#include "sound/sound_library.h"

namespace barricade {
namespace {
bool g_artReady = false;
std::unique_ptr<game::SoundLibrary> g_sounds;
}  // namespace

void PrepareGameAssets(const AssetOptions& opts) {
    const auto t0 = std::chrono::steady_clock::now();
    if (!g_artReady) {
        g_artReady = true;
        art::BuildUiArt();
        art::BuildScreensArt();
        eng::SpriteAtlas::Pack();
    }
    if (opts.sounds && !g_sounds) {
        g_sounds = std::make_unique<game::SoundLibrary>();
        g_sounds->Load();
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    eng::Debug::Logf("assets: ready in %.1f ms (%d atlas pages)", ms, eng::SpriteAtlas::PageCount());
}

void PollGameAssets() {
    if (g_sounds) g_sounds->Poll();
}

}  // namespace barricade
