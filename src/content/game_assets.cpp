#include "content/game_assets.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "content/art/battle_art.h"
#include "content/art/battle_art_boss.h"
#include "content/art/battle_art_guns.h"
#include "content/art/battle_art_levels.h"
#include "content/art/battle_art_support.h"
#include "content/art/glyphs.h"
#include "content/art/progression_art.h"
#include "content/art/screens_art.h"
#include "content/art/ui_art.h"
#include "content/art/upgrade_art.h"
#include "content/art_key.h"
#include "data/game_config.h"
#include "engine/diag/log.h"
#include "engine/render/atlas.h"
#include "engine/render/image.h"
#include "engine/render/outline_font.h"
#include "engine/resources/config.h"
#include "engine/resources/file_util.h"
#include "engine/resources/platform_info.h"
#include "sound/sound_library.h"

#ifndef BARRICADE_BAKED_ATLAS
#define BARRICADE_BAKED_ATLAS ""
#endif

namespace barricade {
namespace {
enum class Art { none, sizes, pixels };
Art g_art = Art::none;
std::unique_ptr<barricade::sound::SoundLibrary> g_sounds;

uint64_t Fnv(uint64_t h, std::string_view bytes) {
    for (char c : bytes) h = (h ^ uint64_t(uint8_t(c))) * 0x100000001B3ull;
    return h;
}

// Every art builder adds its sprites here, before the one Pack.
void BuildArt() {
    content::art::BuildUiArt();
    content::art::BuildScreensArt();
    content::art::BuildBattleArt();
    content::art::BuildBattleGunArt();
    content::art::BuildBattleLevelArt();
    content::art::BuildBossArt();
    content::art::BuildSupportArt();
    content::art::BuildProgressionArt();
    content::art::BuildUpgradeArt();
    eng::SpriteAtlas::SetFirstPages(TitlePages());
    eng::SpriteAtlas::Pack();
}
}  // namespace

const std::vector<std::vector<std::string>>& TitlePages() {
    static const std::vector<std::vector<std::string>> pages = {
        {"bg/menu", "ui/bar_bg", "screens/loading_fill", "ui/white"},
        {"ui/logo", "ui/button_green", "icon/play"},
    };
    return pages;
}

uint64_t GameArtKey() {
    // The sources are hashed by the build (they are not there at run time);
    // the font is whatever this machine has, so its file is hashed here: a
    // font installed, removed or updated later makes the baked art stale.
    uint64_t h = Fnv(0xcbf29ce484222325ull ^ kArtSourceKey, "art sources\n");
    const eng::OutlineFont* font = content::art::DisplayFont();
    std::string bytes;
    if (font && eng::ReadWholeFile(font->path(), bytes))
        h = Fnv(Fnv(h, "font\n"), bytes);
    else
        h = Fnv(h, "strokes\n");
    return h;
}

std::vector<std::string> BakedAtlasPaths() {
    const std::string configured = eng::Config::GetString(config::kArtBaked, config::kArtBakedDefault);
    if (configured == "none") return {};
    if (!configured.empty()) return {configured};
    std::vector<std::string> paths = {(std::filesystem::path(eng::PlatformInfo::AssetsDir()) / "atlas.bin").string()};
    if (*BARRICADE_BAKED_ATLAS) paths.emplace_back(BARRICADE_BAKED_ATLAS);
    return paths;
}

namespace {

// The first of the plan's files that `load` takes, the build's baked atlas
// before the data directory's cache; none when every one is missing or stale.
template <class Load>
std::optional<ArtSource> LoadSaved(const ArtPlan& plan, Load load, const char* what) {
    for (const std::string& path : plan.baked) {
        if (load(path)) {
            eng::Debug::Logf("assets: %s %s", what, path.c_str());
            return ArtSource::baked;
        }
        uint64_t other = 0;
        if (eng::SpriteAtlas::CacheKey(path, other))
            eng::Debug::Logf("assets: baked atlas %s is made from other art or another font; passed over",
                             path.c_str());
    }
    if (!plan.cache.empty() && load(plan.cache)) return ArtSource::cache;
    return std::nullopt;
}

}  // namespace

ArtSource LoadOrDrawArt(const ArtPlan& plan) {
    const auto pages = [&plan](const std::string& path) { return eng::SpriteAtlas::LoadCache(path, plan.key); };
    if (const auto saved = LoadSaved(plan, pages, "baked atlas")) return *saved;
    BuildArt();
    if (!plan.cache.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(plan.cache).parent_path(), ec);
        if (!eng::SpriteAtlas::SaveCache(plan.cache, plan.key))
            eng::Debug::Logf("assets: could not write %s", plan.cache.c_str());
    }
    return ArtSource::drawn;
}

bool BakeGameArt(const std::string& path) {
    eng::SpriteAtlas::Clear();
    BuildArt();
    return eng::SpriteAtlas::SaveCache(path, GameArtKey());
}

ArtSource LoadArtSizes(const ArtPlan& plan) {
    const auto table = [&plan](const std::string& path) { return eng::SpriteAtlas::LoadTable(path, plan.key); };
    if (const auto saved = LoadSaved(plan, table, "sprite table of")) return *saved;
    // The recipes run, so sizes and pivots are exactly those of the drawn
    // sprites, but paint nothing.
    const eng::Image::SizesOnlyScope sizesOnly;
    BuildArt();
    return ArtSource::drawn;
}

void PrepareGameAssets(const AssetOptions& opts) {
    const auto t0 = std::chrono::steady_clock::now();
    const auto plan = [] {
        ArtPlan p;
        p.key = GameArtKey();
        p.baked = BakedAtlasPaths();
        if (eng::Config::GetBool(config::kArtCache, config::kArtCacheDefault))
            p.cache = eng::PlatformInfo::DataPath("cache/atlas.bin");
        return p;
    };
    if (opts.pixels && g_art != Art::pixels) {
        // Drawing every sprite takes a few hundred milliseconds on a small
        // machine: the build's baked pages are read instead, or those kept
        // in the data directory by an earlier run. Sprites known by size
        // already keep their addresses.
        g_art = Art::pixels;
        // The title's pages are decoded while the window and its renderer are
        // made; the others wait until a screen draws from them.
        if (LoadOrDrawArt(plan()) != ArtSource::drawn)
            for (int page = 0; page < int(TitlePages().size()); ++page) eng::SpriteAtlas::DecodeAhead(page);
    } else if (!opts.pixels && g_art == Art::none) {
        g_art = Art::sizes;
        LoadArtSizes(plan());
    }
    const auto t1 = std::chrono::steady_clock::now();
    if (opts.sounds && !g_sounds) {
        barricade::sound::SoundLibrary::Options sounds;
        sounds.musicAfterFirstFrame = true;  // the title's track is read once its first picture is up
        g_sounds = std::make_unique<barricade::sound::SoundLibrary>(sounds);
        g_sounds->Load();
    }
    const auto t2 = std::chrono::steady_clock::now();
    const auto ms = [](auto a, auto b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
    eng::Debug::Logf("assets: ready in %.1f ms (%d atlas pages; art %.1f ms, sounds %.1f ms)", ms(t0, t2),
                     eng::SpriteAtlas::PageCount(), ms(t0, t1), ms(t1, t2));
}

void PollGameAssets() {
    if (g_sounds) g_sounds->Poll();
}

}  // namespace barricade
