#include "content/game_assets.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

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
#include "engine/diag/log.h"
#include "engine/render/atlas.h"
#include "engine/render/image.h"
#include "engine/render/outline_font.h"
#include "engine/resources/config.h"
#include "engine/resources/file_util.h"
#include "engine/resources/platform_info.h"
#include "sound/sound_library.h"

namespace barricade {
namespace {
enum class Art { none, sizes, pixels };
Art g_art = Art::none;
std::unique_ptr<barricade::sound::SoundLibrary> g_sounds;

// The art is drawn by code in this very program, so the program file itself
// identifies it: a rebuilt binary draws afresh, an unchanged one reuses the pages.
// The display font's file is part of the drawing too (installed or removed later).
uint64_t ArtCacheKey() {
    uint64_t h = 0xcbf29ce484222325ull;
    const auto mix = [&h](const struct stat& s) {
        for (uint64_t v : {uint64_t(s.st_size), uint64_t(s.st_mtim.tv_sec), uint64_t(s.st_mtim.tv_nsec)})
            h = (h ^ v) * 0x100000001B3ull;
    };
#ifdef __EMSCRIPTEN__
    // A page has no program file to look at: it names its build instead (a hash of its program).
    const char* build = std::getenv("BARRICADE_BUILD_ID");
    if (!build || !*build) return 0;
    for (const char* c = build; *c; ++c) h = (h ^ uint64_t(uint8_t(*c))) * 0x100000001B3ull;
#else
    struct stat st {};
    if (stat("/proc/self/exe", &st) != 0) return 0;
    mix(st);
#endif
    const eng::OutlineFont* font = content::art::DisplayFont();
    struct stat fst {};
    if (font && stat(font->path().c_str(), &fst) == 0) mix(fst);
    for (char c : font ? font->path() : std::string("strokes")) h = (h ^ uint64_t(uint8_t(c))) * 0x100000001B3ull;
    return h;
}

// The pages are kept as they are in memory, some 60 MB. A browser would read
// all of that back from its store at every start, which takes longer than
// drawing, so a page draws its art each time (or ships it baked).
#ifdef __EMSCRIPTEN__
constexpr bool kArtCacheByDefault = false;
#else
constexpr bool kArtCacheByDefault = true;
#endif

// An atlas baked when the program was built ships with it, so it is this
// build's whatever key it was written under: the key is read from the file.
bool LoadBakedAtlas() {
#ifdef BARRICADE_BAKED_ATLAS_FILE
    const eng::FilePtr f = eng::OpenRegularFile(BARRICADE_BAKED_ATLAS_FILE);
    uint64_t key = 0;
    char magic[8];
    if (!f || std::fread(magic, 1, 8, f.get()) != 8 || std::fread(&key, 1, 8, f.get()) != 8) return false;
    if (eng::SpriteAtlas::LoadCache(BARRICADE_BAKED_ATLAS_FILE, key)) {
        eng::Debug::Logf("assets: the atlas baked with the program, %s", BARRICADE_BAKED_ATLAS_FILE);
        return true;
    }
    eng::Debug::Logf("assets: the baked atlas %s does not load; drawing the art", BARRICADE_BAKED_ATLAS_FILE);
#endif
    return false;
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
    eng::SpriteAtlas::Pack();
}
}  // namespace

void PrepareGameAssets(const AssetOptions& opts) {
    const auto t0 = std::chrono::steady_clock::now();
    if (opts.pixels && g_art != Art::pixels) {
        // Drawing every sprite takes a few hundred milliseconds on a small
        // machine; the packed pages are kept in the data directory instead.
        // Sprites known by size only are redrawn in place, so what points at
        // them stays good.
        const bool fresh = g_art == Art::none;
        const bool useCache = eng::Config::GetBool("art.cache", kArtCacheByDefault) && fresh;
        g_art = Art::pixels;
        const uint64_t key = ArtCacheKey();
        const std::string path = eng::PlatformInfo::DataPath("cache/atlas.bin");
        if (!(fresh && LoadBakedAtlas()) && !(useCache && key && eng::SpriteAtlas::LoadCache(path, key))) {
            BuildArt();
            if (useCache && key) {
                std::error_code ec;
                std::filesystem::create_directories(eng::PlatformInfo::DataPath("cache"), ec);
                if (!eng::SpriteAtlas::SaveCache(path, key))
                    eng::Debug::Logf("assets: could not write %s", path.c_str());
            }
        }
    } else if (!opts.pixels && g_art == Art::none) {
        // The recipes run, so sizes and pivots are exactly those of the drawn
        // sprites, but paint nothing.
        g_art = Art::sizes;
        const eng::Image::SizesOnlyScope sizesOnly;
        BuildArt();
    }
    const auto t1 = std::chrono::steady_clock::now();
    if (opts.sounds && !g_sounds) {
        g_sounds = std::make_unique<barricade::sound::SoundLibrary>();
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
