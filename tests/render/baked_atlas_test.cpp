// The atlas the build bakes, and what a run does when it does not match.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/game_assets.h"
#include "engine/diag/log.h"
#include "engine/render/atlas.h"
#include "engine/resources/config.h"

namespace {

namespace fs = std::filesystem;
using barricade::ArtPlan;
using barricade::ArtSource;
using eng::SpriteAtlas;

class BakedAtlas : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("bc_baked_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        SpriteAtlas::Clear();
        eng::Debug::SetQuiet(true);
    }
    void TearDown() override {
        SpriteAtlas::Clear();
        eng::Config::ClearOverrides();
        eng::Debug::SetQuiet(false);
        fs::remove_all(dir_);
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    fs::path dir_;
};

// The key the build hashed into its file is the one this program works out,
// and the title's sprites sit alone on the first pages, each group on its own
// page, each much smaller than a full one.
TEST_F(BakedAtlas, TheBuildsAtlasIsCurrentAndPutsTheTitleOnSmallFirstPages) {
    eng::Config::Override("art.baked", "");  // the test environment turns it off
    const std::vector<std::string> paths = barricade::BakedAtlasPaths();
    ArtPlan plan;
    plan.baked = paths;
    plan.key = barricade::GameArtKey();
    ASSERT_EQ(barricade::LoadOrDrawArt(plan), ArtSource::baked) << "no current baked atlas in " << paths.back();

    const auto& title = barricade::TitlePages();
    ASSERT_GE(SpriteAtlas::PageCount(), int(title.size()) + 1);
    for (size_t page = 0; page < title.size(); ++page) {
        for (const std::string& name : title[page]) {
            const eng::Sprite* s = SpriteAtlas::Get(name);
            ASSERT_NE(s, nullptr) << name;
            EXPECT_EQ(s->page, int(page)) << name;
        }
        size_t on = 0;
        for (const std::string& name : SpriteAtlas::Names()) on += SpriteAtlas::Get(name)->page == int(page) ? 1 : 0;
        EXPECT_EQ(on, title[page].size()) << "page " << page;
        const eng::PageDims size = SpriteAtlas::PageSize(int(page));
        EXPECT_LE(double(size.width) * size.height, 0.3 * SpriteAtlas::kMaxPageSize * SpriteAtlas::kMaxPageSize)
            << "page " << page;
        EXPECT_FALSE(SpriteAtlas::PixelsHeld(int(page))) << "read encoded, decoded only when drawn from";
    }
}

// One drawing is the reference; a matching baked file gives exactly it, a
// stale or missing one is passed over: the art is drawn and kept in the
// cache, which the next run reads.
TEST_F(BakedAtlas, AMatchingFileIsReadAndAStaleOrMissingOneIsDrawnAndCached) {
    const uint64_t key = barricade::GameArtKey();
    ASSERT_EQ(barricade::LoadOrDrawArt({{}, "", key}), ArtSource::drawn);
    const eng::Sprite logo = *SpriteAtlas::Get("ui/logo");
    const std::vector<uint32_t> page = SpriteAtlas::Page(logo.page).Pixels();
    const std::string good = Path("good.bin"), stale = Path("stale.bin");
    ASSERT_TRUE(SpriteAtlas::SaveCache(good, key));
    ASSERT_TRUE(SpriteAtlas::SaveCache(stale, key ^ 1));  // other sources, or another font

    struct Case {
        const char* what;
        std::vector<std::string> baked;
        ArtSource first, second;  // this run, and the next one with the same cache
    };
    const std::vector<Case> cases = {
        {"matching", {good}, ArtSource::baked, ArtSource::baked},
        {"stale, then matching", {stale, good}, ArtSource::baked, ArtSource::baked},
        {"stale", {stale}, ArtSource::drawn, ArtSource::cache},
        {"missing", {Path("none.bin")}, ArtSource::drawn, ArtSource::cache},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string cache = Path(std::string("cache_") + std::to_string(&c - cases.data()) + "/atlas.bin");
        for (const ArtSource expected : {c.first, c.second}) {
            SpriteAtlas::Clear();
            ASSERT_EQ(barricade::LoadOrDrawArt({c.baked, cache, key}), expected);
            const eng::Sprite* s = SpriteAtlas::Get("ui/logo");
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->page, logo.page);
            EXPECT_EQ(s->x, logo.x);
            EXPECT_EQ(s->y, logo.y);
            EXPECT_EQ(SpriteAtlas::Page(s->page).Pixels(), page);
        }
        EXPECT_EQ(fs::exists(cache), c.first == ArtSource::drawn) << "the cache is written only after drawing";
    }
}

// A run that shows nothing takes every sprite's numbers from a current baked
// table (or the cache's) without a page; a stale or missing one makes the
// recipes run without painting. Either way the numbers are the drawn art's.
TEST_F(BakedAtlas, SizesComeFromACurrentTableElseFromTheRecipes) {
    const uint64_t key = barricade::GameArtKey();
    ASSERT_EQ(barricade::LoadOrDrawArt({{}, "", key}), ArtSource::drawn);
    std::vector<eng::Sprite> drawn;
    for (const std::string& name : SpriteAtlas::Names()) drawn.push_back(*SpriteAtlas::Get(name));
    const std::string good = Path("good.bin"), stale = Path("stale.bin");
    ASSERT_TRUE(SpriteAtlas::SaveCache(good, key));
    ASSERT_TRUE(SpriteAtlas::SaveCache(stale, key ^ 1));

    struct Case {
        const char* what;
        std::vector<std::string> baked;
        std::string cache;
        ArtSource source;
    };
    const std::vector<Case> cases = {
        {"matching", {good}, "", ArtSource::baked},
        {"stale, then matching", {stale, good}, "", ArtSource::baked},
        {"stale, a matching cache", {stale}, good, ArtSource::cache},
        {"stale", {stale}, Path("no_cache/atlas.bin"), ArtSource::drawn},
        {"missing", {Path("none.bin")}, "", ArtSource::drawn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteAtlas::Clear();
        ASSERT_EQ(barricade::LoadArtSizes({c.baked, c.cache, key}), c.source);
        EXPECT_EQ(SpriteAtlas::PageCount(), 0);
        for (const eng::Sprite& want : drawn) {
            const eng::Sprite* got = SpriteAtlas::Get(want.name);
            ASSERT_NE(got, nullptr) << want.name;
            EXPECT_TRUE(got->page == want.page && got->x == want.x && got->y == want.y && got->w == want.w &&
                        got->h == want.h && got->pivot == want.pivot && got->pixelsPerUnit == want.pixelsPerUnit &&
                        got->borders == want.borders)
                << want.name;
        }
        if (const eng::Image* src = SpriteAtlas::Source("ui/logo"); src && c.source == ArtSource::drawn) {
            EXPECT_FALSE(src->HasPixels());
        }
    }
    EXPECT_FALSE(fs::exists(Path("no_cache"))) << "sizes write no cache";
}

}  // namespace
