/*
 * Builds the screen sprites into an emptied shared atlas and checks them against the list of names
 * in both directions: a listed sprite must exist with enough opaque pixels, and a sprite under the
 * prefix must be listed.
 */
#include "content/art/screens_art.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/atlas.h"

namespace art = barricade::content::art;

namespace {

TEST(ScreensArt, AddsExactlyTheListedSpritesWithContent) {
    eng::SpriteAtlas::Clear();
    art::BuildScreensArt();
    int listed = 0;
    for (std::string_view name : art::kScreensArtNames) {
        const eng::Image* img = eng::SpriteAtlas::Source(name);
        ASSERT_NE(img, nullptr) << name;
        int opaque = 0;
        for (uint32_t p : img->Pixels()) opaque += eng::Image::A(p) > 200;
        // For the 640 x 44 fill this asks for more than 28160 / 5 = 5632 pixels with alpha above
        // 200.
        EXPECT_GT(opaque, img->Width() * img->Height() / 5) << name;
        ++listed;
    }
    int added = 0;
    for (const std::string& n : eng::SpriteAtlas::Names()) added += n.rfind("screens/", 0) == 0;
    EXPECT_EQ(added, listed);
    // The fill is laid over the 640 x 44 bar track; an off switch must not look like an on one.
    EXPECT_EQ(eng::SpriteAtlas::Source("screens/loading_fill")->Width(), 640);
    EXPECT_EQ(eng::SpriteAtlas::Source("screens/loading_fill")->Height(), 44);
    EXPECT_NE(eng::SpriteAtlas::Source("screens/switch_music_on")->Pixels(),
              eng::SpriteAtlas::Source("screens/switch_music_off")->Pixels());
    eng::SpriteAtlas::Clear();
}

}  // namespace
