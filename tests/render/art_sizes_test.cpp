/*
 * Checks that sprites prepared without pixels carry the same numbers as the drawn ones. One test
 * runs in a child process that prepares the game's assets twice, first for sizes only and then
 * with pixels, compares each sprite's size, place, pivot and borders, and reports through its exit
 * code. The other works on single images: inside a SizesOnlyScope they keep their dimensions, hold
 * no pixels and ignore drawing.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/game_assets.h"
#include "engine/render/atlas.h"
#include "engine/render/image.h"
#include "engine/resources/config.h"

namespace {

// A run that shows nothing gets every sprite's numbers from the recipes
// without their pixels; they must be the numbers of the drawn art, and the
// same sprites must fill in when pixels are wanted after all.
int CheckSizesMatchDrawnArt() {
    // The recipes themselves: no baked table or cache to read the numbers from.
    eng::Config::Override("art.baked", "none");
    eng::Config::Override("art.cache", "false");
    barricade::PrepareGameAssets(barricade::AssetOptions{.sounds = false, .pixels = false});
    int bad = 0;
    auto fail = [&bad](const std::string& what) {
        std::fprintf(stderr, "%s\n", what.c_str());
        ++bad;
    };
    if (eng::SpriteAtlas::PageCount() != 0) fail("pages were filled without pixels");
    const std::vector<std::string> names = eng::SpriteAtlas::Names();
    // Keeps the comparison from passing on an empty or nearly empty atlas.
    if (names.size() < 100) fail("only " + std::to_string(names.size()) + " sprites");
    std::vector<const eng::Sprite*> ptrs;
    std::vector<eng::Sprite> sized;
    for (const std::string& n : names) {
        const eng::Sprite* s = eng::SpriteAtlas::Get(n);
        const eng::Image* src = eng::SpriteAtlas::Source(n);
        if (!s || !src) {
            fail(n + ": missing without pixels");
            continue;
        }
        if (src->HasPixels()) fail(n + ": was painted");
        ptrs.push_back(s);
        // A copy is needed because the second preparation fills in the same sprite objects;
        // through the pointer alone the new numbers would be compared with themselves. Both lists
        // grow together, so an index means the same sprite in each.
        sized.push_back(*s);
    }
    barricade::PrepareGameAssets(barricade::AssetOptions{.sounds = false});
    if (eng::SpriteAtlas::PageCount() < 1) fail("no pages once pixels are wanted");
    for (size_t i = 0; i < ptrs.size(); ++i) {
        const eng::Sprite& a = sized[i];
        const eng::Sprite* b = eng::SpriteAtlas::Get(a.name);
        const eng::Image* src = eng::SpriteAtlas::Source(a.name);
        // Code that looked a sprite up before the drawing keeps its pointer, so the address must
        // not change.
        if (b != ptrs[i]) fail(a.name + ": moved when drawn");
        if (!b || !src) continue;
        if (!src->HasPixels()) fail(a.name + ": still without pixels");
        if (a.w != b->w || a.h != b->h || a.page != b->page || a.x != b->x || a.y != b->y || !(a.pivot == b->pivot) ||
            a.pixelsPerUnit != b->pixelsPerUnit || !(a.borders == b->borders))
            fail(a.name + ": " + std::to_string(a.w) + "x" + std::to_string(a.h) + " without pixels, " +
                 std::to_string(b->w) + "x" + std::to_string(b->h) + " drawn");
    }
    return bad;
}

TEST(ArtSizes, RecipesWithoutPixelsGiveTheDrawnSpritesNumbers) {
    // In a process of its own: the art is made once per process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The number of failures is reduced to 0 or 1 because an exit status may keep only its low
    // eight bits: 256 failures would otherwise read as success.
    EXPECT_EXIT(std::exit(CheckSizesMatchDrawnArt() == 0 ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

TEST(ArtSizes, DrawingCallsOnImagesWithoutPixelsDoNothingAndKeepSizes) {
    // Declared outside the scope so that it outlives it; the checks after the block show that
    // leaving the scope does not give an image its pixels back.
    eng::Image img;
    {
        const eng::Image::SizesOnlyScope sizesOnly;
        img = eng::Image(40, 30, eng::Image::Pack(1, 2, 3, 4));
        const eng::Image src(10, 10);
        img.FillCircle({20.f, 15.f}, 10.f, eng::Paint::Solid(eng::Color::white()));
        img.DropShadow(eng::Shape::Circle({20.f, 15.f}, 10.f), {2.f, 2.f}, 4.f, eng::Color::black());
        img.Blit(src, 0, 0);
        img.Set(3, 3, 0xffffffffu);
        // Reads zero even though Set has just written here: there is no pixel to hold the value.
        EXPECT_EQ(img.Get(3, 3), 0u);
        EXPECT_FALSE(src.HasPixels());
        const eng::Image up = img.Upscaled(3), flip = img.FlippedX(), crop = img.Cropped(1, 2, 5, 6),
                         small = img.Resized(8, 7);
        // Derived images have to work out their sizes without pixels too: 40 x 30 upscaled by 3 is
        // 120 x 90.
        EXPECT_EQ(up.Width(), 120);
        EXPECT_EQ(up.Height(), 90);
        EXPECT_EQ(flip.Width(), 40);
        EXPECT_EQ(crop.Height(), 6);
        EXPECT_EQ(small.Width(), 8);
        EXPECT_FALSE(up.HasPixels() || flip.HasPixels() || crop.HasPixels() || small.HasPixels());
    }
    EXPECT_EQ(img.Width(), 40);
    EXPECT_EQ(img.Height(), 30);
    EXPECT_FALSE(img.HasPixels());
    // Outside the scope images have their pixels again.
    const eng::Image after(4, 4, eng::Image::Pack(9, 9, 9, 255));
    ASSERT_TRUE(after.HasPixels());
    EXPECT_EQ(after.Get(2, 2), eng::Image::Pack(9, 9, 9, 255));
}

}  // namespace
