/*
 * Saves a small packed atlas to a file and checks what comes back from it, and when a load is
 * refused. Each test starts with the atlas both in memory and on disk under key 7, and a load must
 * present that same key. LoadCache restores the sprite table with its pages, LoadTable the table
 * alone. The atlas is shared by the whole process, so the fixture clears it before filling it and
 * again at the end.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/render/atlas.h"
#include "engine/render/image.h"
#include "engine/resources/file_util.h"

namespace {

class AtlasCache : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's
        // directories.
        dir_ = std::filesystem::temp_directory_path() / ("atlas_cache_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        path_ = (dir_ / "atlas.bin").string();
        eng::SpriteAtlas::Clear();
        // Width and height differ, as do the four borders, so values swapped on the way to the
        // file or back would show.
        eng::SpriteAtlas::Add("red", eng::Image(30, 20, eng::Image::Pack(255, 0, 0, 255)), {0.5f, 0.f}, 50.f,
                              eng::SpriteBorders{3, 4, 5, 6});
        eng::SpriteAtlas::Add("blue", eng::Image(64, 64, eng::Image::Pack(0, 0, 255, 255)));
        eng::SpriteAtlas::Pack();
        ASSERT_TRUE(eng::SpriteAtlas::SaveCache(path_, 7));
    }
    void TearDown() override {
        eng::SpriteAtlas::Clear();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
    std::string path_;
};

TEST_F(AtlasCache, RoundTripRestoresSpritesAndPixels) {
    // A copy, because the atlas is cleared before the comparison.
    const eng::Sprite before = *eng::SpriteAtlas::Get("red");
    const eng::Image page = eng::SpriteAtlas::Page(before.page);
    const uint64_t version = eng::SpriteAtlas::Version();
    eng::SpriteAtlas::Clear();
    ASSERT_EQ(eng::SpriteAtlas::Get("red"), nullptr);
    ASSERT_TRUE(eng::SpriteAtlas::LoadCache(path_, 7));
    const eng::Sprite* after = eng::SpriteAtlas::Get("red");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->x, before.x);
    EXPECT_EQ(after->w, 30);
    EXPECT_EQ(after->pivot, (eng::Vector2{0.5f, 0.f}));
    EXPECT_EQ(after->pixelsPerUnit, 50.f);
    EXPECT_EQ(after->borders, (eng::SpriteBorders{3, 4, 5, 6}));
    // Compares the whole page and not only the sprite's own rectangle, so the blue sprite and the
    // space between are covered as well.
    EXPECT_EQ(eng::SpriteAtlas::Page(after->page).Pixels(), page.Pixels());
    EXPECT_NE(eng::SpriteAtlas::Get("blue"), nullptr);
    EXPECT_GT(eng::SpriteAtlas::Version(), version);  // renderers re-upload
}

// Pages read from a cache stay encoded until asked for; after an upload a
// renderer drops the pixels, and the next reader gets them decoded again.
TEST_F(AtlasCache, PagesStayEncodedUntilAskedForAndComeBackAfterRelease) {
    const eng::Sprite red = *eng::SpriteAtlas::Get("red");
    const std::vector<uint32_t> page = eng::SpriteAtlas::Page(red.page).Pixels();
    // Dropping the pixels is possible here only because saving left an encoded form to restore
    // them from.
    eng::SpriteAtlas::ReleasePixels(red.page);  // held encoded since SaveCache
    EXPECT_FALSE(eng::SpriteAtlas::PixelsHeld(red.page));
    ASSERT_TRUE(eng::SpriteAtlas::LoadCache(path_, 7));
    EXPECT_FALSE(eng::SpriteAtlas::PixelsHeld(red.page));
    EXPECT_EQ(eng::SpriteAtlas::PageSize(red.page).width, static_cast<int>(eng::SpriteAtlas::Page(red.page).Width()));
    // The Page call in the check above did the decoding; loading on its own left the page encoded.
    EXPECT_TRUE(eng::SpriteAtlas::PixelsHeld(red.page));
    EXPECT_EQ(eng::SpriteAtlas::Page(red.page).Pixels(), page);
    eng::SpriteAtlas::ReleasePixels(red.page);
    EXPECT_FALSE(eng::SpriteAtlas::PixelsHeld(red.page));
    EXPECT_EQ(eng::SpriteAtlas::Page(red.page).Pixels(), page);

    // A page drawn in this run and never encoded keeps its pixels: there is nothing to come back from.
    eng::SpriteAtlas::Add("green", eng::Image(8, 8, eng::Image::Pack(0, 255, 0, 255)));
    eng::SpriteAtlas::Pack();
    eng::SpriteAtlas::ReleasePixels(0);
    EXPECT_TRUE(eng::SpriteAtlas::PixelsHeld(0));
}

// A run that shows nothing takes the table alone: the same numbers, no page.
// Sprites looked up before a load are the ones that hold the new numbers.
TEST_F(AtlasCache, TheTableAloneGivesTheSpritesAndLoadsKeepTheirAddresses) {
    // The copy keeps the numbers as they were when the file was written, since packing again below
    // may move the sprite. The pointer taken next is there to show that loads update the object in
    // place.
    const eng::Sprite before = *eng::SpriteAtlas::Get("red");
    const eng::Sprite* red = eng::SpriteAtlas::Get("red");
    // Added after the save, so it is in memory but not in the file. The load must make it
    // disappear, not merge the two sets.
    eng::SpriteAtlas::Add("gone", eng::Image(4, 4, eng::Image::Pack(1, 1, 1, 255)));
    eng::SpriteAtlas::Pack();
    ASSERT_NE(eng::SpriteAtlas::Get("gone"), nullptr);

    ASSERT_TRUE(eng::SpriteAtlas::LoadTable(path_, 7));
    EXPECT_EQ(eng::SpriteAtlas::PageCount(), 0);
    EXPECT_EQ(eng::SpriteAtlas::Get("red"), red);
    EXPECT_EQ(red->x, before.x);
    EXPECT_EQ(red->y, before.y);
    EXPECT_EQ(red->w, 30);
    EXPECT_EQ(red->h, 20);
    EXPECT_EQ(red->pivot, (eng::Vector2{0.5f, 0.f}));
    EXPECT_EQ(red->pixelsPerUnit, 50.f);
    EXPECT_EQ(red->borders, (eng::SpriteBorders{3, 4, 5, 6}));
    EXPECT_EQ(eng::SpriteAtlas::Get("gone"), nullptr) << "not in the file";

    ASSERT_TRUE(eng::SpriteAtlas::LoadCache(path_, 7));
    EXPECT_EQ(eng::SpriteAtlas::Get("red"), red);
    // Reads the sprite's first pixel through the pointer taken before both loads, which ties its
    // numbers to the page just loaded.
    EXPECT_EQ(eng::SpriteAtlas::Page(red->page).Get(red->x, red->y), eng::Image::Pack(255, 0, 0, 255));
}

TEST_F(AtlasCache, StaleOrDamagedCacheIsRefusedAndLeavesTheAtlasAlone) {
    std::string bytes;
    ASSERT_TRUE(eng::ReadWholeFile(path_, bytes));
    struct Case {
        const char* what;
        std::string contents;
        uint64_t key;
        // True where the damage lies outside the table, so that LoadTable would accept the file
        // although LoadCache refuses it.
        bool tableReads;  // the table alone is whole and current
    };
    std::string flipped = bytes, flippedTable = bytes;
    flipped[bytes.size() / 2] ^= 0x40;  // a pixel changed on disk
    // A single changed bit in the table has to be enough for both loaders to refuse the file.
    flippedTable[24] ^= 0x01;           // in the first sprite's name
    const std::vector<Case> cases = {
        {"other key", bytes, 8, false},
        {"truncated", bytes.substr(0, bytes.size() - 100), 7, true},
        {"truncated in the table", bytes.substr(0, 40), 7, false},
        {"flipped byte", flipped, 7, true},
        {"flipped byte in the table", flippedTable, 7, false},
        {"trailing junk", bytes + "x", 7, true},
        {"empty", "", 7, false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(eng::WriteFileAtomic(path_, c.contents));
        EXPECT_FALSE(eng::SpriteAtlas::LoadCache(path_, c.key)) << c.what;
        EXPECT_NE(eng::SpriteAtlas::Get("red"), nullptr) << c.what;  // still the packed atlas
        // One page means the packed atlas is still whole; a load that had got as far as replacing
        // the table would have left none.
        EXPECT_EQ(eng::SpriteAtlas::PageCount(), 1) << c.what;
        // LoadTable would succeed on these files and drop the pages, and the following cases count
        // on finding the packed atlas untouched.
        if (c.tableReads) continue;
        EXPECT_FALSE(eng::SpriteAtlas::LoadTable(path_, c.key)) << c.what;
        EXPECT_EQ(eng::SpriteAtlas::PageCount(), 1) << c.what;
    }
    // A file that does not exist is refused by return value, just like a damaged one.
    EXPECT_FALSE(eng::SpriteAtlas::LoadCache((dir_ / "missing.bin").string(), 7));
    EXPECT_FALSE(eng::SpriteAtlas::LoadTable((dir_ / "missing.bin").string(), 7));
}

}  // namespace
