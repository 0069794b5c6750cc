/*
 * Checks the drawn interface art against its list of names, the rules for stretching, and the
 * parsers and glyph shapes it is made with. The fixture draws and packs the art once, and its
 * tests then read the shared atlas through Get and Source. The pixel map and glyph tests stand
 * outside the fixture because they need no atlas.
 */
#include "content/art/ui_art.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "content/art/art_names.h"
#include "content/art/glyphs.h"
#include "engine/render/atlas.h"
#include "engine/resources/platform_info.h"
#include "engine/resources/resources.h"

namespace art = barricade::content::art;

namespace {

using eng::Image;
using eng::SpriteAtlas;

// Drawing is done once per suite, not per test, so tests here must leave the atlas as they found
// it: an Add, Pack or Clear in one would change what the others see.
class UiArtTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SpriteAtlas::Clear();
        // BuildUiArt only adds the images; without the Pack that follows, Get would return null
        // for them.
        art::BuildUiArt(2);
        SpriteAtlas::Pack();
    }
    static void TearDownTestSuite() { SpriteAtlas::Clear(); }
};

TEST_F(UiArtTest, EveryListedNameIsBuiltAndNothingElse) {
    std::set<std::string> listed;
    // insert reports false for a name already present, which catches duplicates that the set would
    // otherwise hide.
    for (std::string_view n : art::kUiArtNames) EXPECT_TRUE(listed.insert(std::string(n)).second) << "twice: " << n;
    const auto added = SpriteAtlas::Names();
    // Comparing whole sets fails both for a listed name that was not drawn and for a drawn one
    // that is not listed.
    EXPECT_EQ(std::set<std::string>(added.begin(), added.end()), listed);
    for (const auto& n : listed) {
        const eng::Sprite* s = SpriteAtlas::Get(n);
        ASSERT_NE(s, nullptr) << n;
        const Image& src = *SpriteAtlas::Source(n);
        bool visible = false;
        // One pixel with any alpha is enough to count as visible.
        for (uint32_t p : src.Pixels()) visible = visible || Image::A(p) > 0;
        EXPECT_TRUE(visible) << n << " is blank";
    }
    EXPECT_EQ(SpriteAtlas::Get("ui/no_such_thing"), nullptr);
}

TEST_F(UiArtTest, StretchablePartsAreSlicedAndBordersFit) {
    const char* sliced[] = {"ui/panel",         "ui/panel_dark",    "ui/frame_wood",
                            "ui/frame_metal",   "ui/popup_frame",   "ui/popup_title_ribbon",
                            "ui/row",           "ui/counter",       "ui/slot",
                            "ui/day_cell",      "ui/button_green",  "ui/button_blue",
                            "ui/button_red",    "ui/button_yellow", "ui/button_gray",
                            "ui/tab_on",        "ui/tab_off",       "ui/bar_bg",
                            "ui/bar_fill_green"};
    for (const char* n : sliced) {
        const eng::Sprite* s = SpriteAtlas::Get(n);
        ASSERT_NE(s, nullptr) << n;
        EXPECT_TRUE(s->borders.Sliced()) << n;
    }
    // Fixed pictures must carry no borders.
    for (const char* n : {"ui/button_round", "icon/play", "ui/star_on", "ui/logo", "level/open"})
        EXPECT_FALSE(SpriteAtlas::Get(n)->borders.Sliced()) << n;
    for (std::string_view n : art::kUiArtNames) {
        const eng::Sprite& s = *SpriteAtlas::Get(n);
        // A stretchable middle must remain between the borders.
        EXPECT_LT(s.borders.left + s.borders.right, s.w) << n;
        EXPECT_LT(s.borders.top + s.borders.bottom, s.h) << n;
        EXPECT_GE(s.pivot.x, 0.f);
        EXPECT_LE(s.pivot.x, 1.f);
        EXPECT_GE(s.pivot.y, 0.f);
        EXPECT_LE(s.pivot.y, 1.f);
    }
    // Backgrounds span the whole 19.2 × 10.8 picture.
    for (const char* n : {"bg/menu", "bg/map_1", "bg/map_2", "bg/map_3"}) {
        const eng::Sprite* s = SpriteAtlas::Get(n);
        EXPECT_NEAR(s->WorldSize().x, 19.2f, 0.01f) << n;
        EXPECT_NEAR(s->WorldSize().y, 10.8f, 0.01f) << n;
    }
    const Image& white = *SpriteAtlas::Source("ui/white");
    // A single pixel of another colour or alpha fails.
    for (uint32_t p : white.Pixels()) ASSERT_EQ(p, Image::Pack(255, 255, 255, 255));
}

TEST_F(UiArtTest, DrawingIsDeterministic) {
    for (const char* n : {"ui/logo", "bg/map_2", "ui/gem_pile"}) {
        art::ArtPiece a;
        // Draws the piece again outside the atlas and compares it with the source kept from the
        // suite's build, so any dependence on earlier drawing or on chance would show.
        ASSERT_TRUE(art::DrawUiPiece(n, a));
        EXPECT_EQ(a.image.Pixels(), SpriteAtlas::Source(n)->Pixels()) << n;
    }
    art::ArtPiece none;
    // An unknown name is refused by the return value.
    EXPECT_FALSE(art::DrawUiPiece("ui/nothing", none));
}

TEST(ArtMapsTest, ShippedPixelMapsParse) {
    const std::filesystem::path dir = std::filesystem::path(eng::PlatformInfo::AssetsDir()) / "art";
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        if (e.path().extension() != ".txt") continue;
        std::string text;
        // The directory is used only to find names; the text is read through Resources by its path
        // relative to the assets.
        ASSERT_TRUE(eng::Resources::ReadAssetText("art/" + e.path().filename().string(), text));
        const auto r = eng::ParsePixelMaps(text);
        EXPECT_TRUE(r.ok()) << e.path() << ": " << r.error;
        EXPECT_FALSE(r.maps.empty()) << e.path();
        ++files;
    }
    // Without this, a directory with no text files would pass, since the loop would check nothing.
    EXPECT_GT(files, 0);
    EXPECT_NE(art::ArtMap("logo.txt", "hand"), nullptr);
    // An unknown map and an unknown file both give null.
    EXPECT_EQ(art::ArtMap("logo.txt", "no_map"), nullptr);
    EXPECT_EQ(art::ArtMap("no_file.txt", "hand"), nullptr);
}

TEST(GlyphsTest, EveryGlyphStaysInsideItsBox) {
    // With a cap height of 100 and an origin at y = 20, capitals stand between y = 20 and y = 120.
    const art::GlyphStyle st{100.f, 0.13f, 0.08f};
    for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!.-+/_")) {
        const eng::Shape g = art::GlyphShape(c, {50.f, 20.f}, st);
        ASSERT_FALSE(g.IsEmpty()) << c;
        // The advance includes the gap to the next letter, here 0.08 * 100 = 8, which is taken off
        // to leave the width of the ink.
        const float ink = art::GlyphAdvance(c, st) - st.tracking * st.capHeight;
        // Probe a grid: inside points must lie within the cap box and the advance
        // (a face's rounds and marks overshoot by a hair, a Q's tail and a slash hang below).
        const float over = 0.03f * st.capHeight;
        const bool descends = c == 'Q' || c == '/' || c == '_';
        // Ordinary glyphs may reach y = 124 and hanging ones 151. The grid below runs to 158, so
        // ink that drops too far is still sampled.
        const float bottom = descends ? 121.f + 0.3f * st.capHeight : 121.f + over;
        int inside = 0;
        for (float y = 0; y < 160; y += 2)
            for (float x = 0; x < 220; x += 2)
                if (g.Distance(x, y) < -0.5f) {
                    ++inside;
                    ASSERT_GE(y, 19.f - over) << c;
                    ASSERT_LE(y, bottom) << c;
                    ASSERT_GE(x, 49.f) << c;
                    ASSERT_LE(x, 50.f + ink + 1.f) << c;
                }
        // At a step of 2 each hit stands for about 4 square pixels, so a glyph needs some 160 of
        // them, which catches shapes that are nearly empty.
        EXPECT_GT(inside, 40) << c;
    }
    // The gap follows each letter but the last, so one tracking of 8 comes off the two advances.
    EXPECT_NEAR(art::TextWidth("AB", st), art::GlyphAdvance('A', st) + art::GlyphAdvance('B', st) - 8.f, 1e-3f);
    // Lower case is measured as capitals.
    EXPECT_FLOAT_EQ(art::TextWidth("ab", st), art::TextWidth("AB", st));
}

}  // namespace
