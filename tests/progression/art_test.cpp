// The progression art: every listed sprite has a drawing of its own.
#include <gtest/gtest.h>

#include <string>

#include "content/art/progression_art.h"
#include "engine/render/atlas.h"

namespace {

TEST(ProgressionArt, EveryListedSpriteIsDrawn) {
    art::BuildProgressionArt();
    for (std::string_view name : art::kProgressionArtNames) {
        const eng::Image* img = eng::SpriteAtlas::Source(name);
        ASSERT_NE(img, nullptr) << name;
        // Larger than the tests' stand-ins, and not blank.
        EXPECT_GT(img->Width(), 16) << name;
        int opaque = 0;
        for (uint32_t p : img->Pixels()) opaque += eng::Image::A(p) > 200;
        EXPECT_GT(opaque, img->Width() * img->Height() / 20) << name;
    }
    // The difficulty buttons are laid out at their drawn size.
    for (const char* n : {"progression/diff_easy", "progression/diff_normal_lock", "progression/diff_nightmare"}) {
        EXPECT_EQ(eng::SpriteAtlas::Source(n)->Width(), 300) << n;
        EXPECT_EQ(eng::SpriteAtlas::Source(n)->Height(), 100) << n;
    }
}

}  // namespace
