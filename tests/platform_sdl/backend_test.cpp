#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "engine/diag/log.h"
#include "engine/render/atlas.h"
#include "engine/render/draw_list.h"
#include "sdl_fixture.h"

namespace {

using eng::Color;
using eng::Image;
using sdltest::Near;
using sdltest::Rgba;

class BackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::SpriteAtlas::Clear();
        ASSERT_TRUE(target.ok()) << SDL_GetError();
    }
    void TearDown() override { eng::SpriteAtlas::Clear(); }

    // A sprite drawn as a size x size square centred on (cx, cy) in screen pixels.
    void DrawSprite(const char* name, float cx, float cy, float size, Color c = Color::white()) {
        eng::DrawList dl;
        dl.Begin(&target.backend());
        eng::SpriteQuad q;
        q.sprite = eng::SpriteAtlas::Get(name);
        q.size = {size, size};
        q.color = c;
        dl.Sprite(q, eng::Affine2{1.f, 0.f, 0.f, -1.f, cx, cy, 0.f});
        dl.Flush();
    }

    sdltest::SoftwareTarget target{64, 48};
};

TEST_F(BackendTest, AtlasPagesAreUploadedAndFollowARepack) {
    eng::SpriteAtlas::Add("swatch", Image(16, 16, Image::Pack(220, 30, 30, 255)));
    eng::SpriteAtlas::Pack();
    auto& be = target.backend();
    be.BeginFrame();
    be.Clear(Color::black(), nullptr);
    ASSERT_EQ(be.pageTextures(), eng::SpriteAtlas::PageCount());
    EXPECT_EQ(be.TextureSize(0).x, static_cast<float>(eng::SpriteAtlas::Page(0).Width()));
    DrawSprite("swatch", 32.f, 24.f, 20.f);
    eng::Image img = target.Read();
    EXPECT_TRUE(Near(img, 32, 24, {220, 30, 30, 255}));
    EXPECT_TRUE(Near(img, 5, 5, {0, 0, 0, 255}));

    // Re-packed with new pixels under the same name: the next frame shows them.
    eng::SpriteAtlas::Add("swatch", Image(16, 16, Image::Pack(20, 40, 200, 255)));
    eng::SpriteAtlas::Pack();
    be.BeginFrame();
    DrawSprite("swatch", 32.f, 24.f, 20.f);
    img = target.Read();
    EXPECT_TRUE(Near(img, 32, 24, {20, 40, 200, 255}));
}

// A page read from a cache is decoded for its upload and its pixels are
// dropped after it: the texture is the only full copy.
TEST_F(BackendTest, AnEncodedPageIsDecodedForUploadAndThenLetGo) {
    const std::string path = ::testing::TempDir() + "backend_atlas_" + std::to_string(::getpid()) + ".bin";
    eng::SpriteAtlas::Add("swatch", Image(16, 16, Image::Pack(30, 160, 220, 255)));
    eng::SpriteAtlas::Pack();
    ASSERT_TRUE(eng::SpriteAtlas::SaveCache(path, 3));
    eng::SpriteAtlas::Clear();
    ASSERT_TRUE(eng::SpriteAtlas::LoadCache(path, 3));
    std::remove(path.c_str());
    ASSERT_FALSE(eng::SpriteAtlas::PixelsHeld(0));

    auto& be = target.backend();
    be.BeginFrame();
    be.Clear(Color::black(), nullptr);
    EXPECT_EQ(be.TextureSize(0).x, static_cast<float>(eng::SpriteAtlas::PageSize(0).width));
    EXPECT_FALSE(eng::SpriteAtlas::PixelsHeld(0)) << "knowing the size needs no pixels";
    DrawSprite("swatch", 32.f, 24.f, 20.f);
    EXPECT_TRUE(Near(target.Read(), 32, 24, {30, 160, 220, 255}));
    EXPECT_FALSE(eng::SpriteAtlas::PixelsHeld(0));
}

TEST_F(BackendTest, VertexColourTintsAndAlphaBlendsOverWhatIsThere) {
    eng::SpriteAtlas::Add("white", Image(8, 8, Image::Pack(255, 255, 255, 255)));
    eng::SpriteAtlas::Add("halfgreen", Image(8, 8, Image::Pack(0, 255, 0, 128)));
    eng::SpriteAtlas::Pack();
    auto& be = target.backend();
    be.BeginFrame();
    be.Clear(Color{0.f, 0.f, 1.f, 1.f}, nullptr);
    DrawSprite("white", 16.f, 24.f, 16.f, Color{1.f, 0.f, 0.f, 0.5f});
    DrawSprite("halfgreen", 48.f, 24.f, 16.f);
    const eng::Image img = target.Read();
    EXPECT_TRUE(Near(img, 16, 24, {128, 0, 127, 255}));  // half red over blue
    EXPECT_TRUE(Near(img, 48, 24, {0, 128, 127, 255}));  // the texture's own alpha
}

TEST_F(BackendTest, ViewportClearsIgnoreTheLastClipAndClipsHoldDrawing) {
    eng::SpriteAtlas::Add("white", Image(8, 8, Image::Pack(255, 255, 255, 255)));
    eng::SpriteAtlas::Pack();
    auto& be = target.backend();
    be.BeginFrame();
    be.Clear(Color::black(), nullptr);
    // A camera on the left half leaves its clip on; the next camera clears the right half.
    const eng::Rect left{0.f, 0.f, 32.f, 48.f}, right{32.f, 0.f, 32.f, 48.f};
    be.SetClip(&left);
    be.Clear(Color{0.f, 1.f, 0.f, 1.f}, &right);
    eng::Image img = target.Read();
    EXPECT_TRUE(Near(img, 48, 24, {0, 255, 0, 255}));
    EXPECT_TRUE(Near(img, 16, 24, {0, 0, 0, 255}));

    // Drawing over everything lands only inside the clip...
    be.SetClip(&left);
    DrawSprite("white", 32.f, 24.f, 64.f);
    img = target.Read();
    EXPECT_TRUE(Near(img, 16, 24, {255, 255, 255, 255}));
    EXPECT_TRUE(Near(img, 48, 24, {0, 255, 0, 255}));
    // ...and an empty clip means nothing is drawn (SDL alone would take it as "no clip").
    const eng::Rect none{10.f, 10.f, 0.f, 0.f};
    be.Clear(Color::black(), nullptr);
    be.SetClip(&none);
    DrawSprite("white", 32.f, 24.f, 64.f);
    be.SetClip(nullptr);
    img = target.Read();
    EXPECT_TRUE(Near(img, 10, 10, {0, 0, 0, 255}));
    EXPECT_TRUE(Near(img, 40, 30, {0, 0, 0, 255}));
}

// A viewport over the whole window clears all of it, though a clip is on,
// and leaves that clip in force; one a pixel short leaves that pixel alone.
TEST_F(BackendTest, AViewportClearCoveringTheWindowClearsItAllAndKeepsTheClip) {
    eng::SpriteAtlas::Add("white", Image(8, 8, Image::Pack(255, 255, 255, 255)));
    eng::SpriteAtlas::Pack();
    struct Case {
        const char* what;
        eng::Rect rect;
        bool rightColumnCleared;
    } cases[] = {
        {"the window", {0.f, 0.f, 64.f, 48.f}, true},
        {"beyond the window", {-4.f, -4.f, 80.f, 60.f}, true},
        {"one column short", {0.f, 0.f, 63.f, 48.f}, false},
    };
    auto& be = target.backend();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        be.BeginFrame();
        be.Clear(Color{1.f, 0.f, 0.f, 1.f}, nullptr);
        const eng::Rect left{0.f, 0.f, 32.f, 48.f};
        be.SetClip(&left);
        be.Clear(Color{0.f, 0.f, 1.f, 1.f}, &c.rect);
        DrawSprite("white", 32.f, 24.f, 64.f);
        const eng::Image img = target.Read();
        EXPECT_TRUE(Near(img, 16, 24, {255, 255, 255, 255}));  // drawn inside the clip
        EXPECT_TRUE(Near(img, 48, 24, {0, 0, 255, 255}));      // cleared outside it, not drawn
        EXPECT_TRUE(Near(img, 63, 24, c.rightColumnCleared ? Rgba{0, 0, 255, 255} : Rgba{255, 0, 0, 255}));
        be.SetClip(nullptr);
    }
}

TEST_F(BackendTest, UntexturedTrianglesUseVertexColoursAndUnknownTexturesAreSkipped) {
    auto& be = target.backend();
    be.BeginFrame();
    be.Clear(Color::black(), nullptr);
    const eng::Vertex quad[4] = {{0.f, 0.f, 255, 200, 0, 255, 0.f, 0.f},
                                 {64.f, 0.f, 255, 200, 0, 255, 0.f, 0.f},
                                 {64.f, 24.f, 255, 200, 0, 255, 0.f, 0.f},
                                 {0.f, 24.f, 255, 200, 0, 255, 0.f, 0.f}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    be.DrawTriangles(eng::kNoTexture, quad, 4, idx, 6);
    const long before = eng::Debug::LineCount();
    eng::Vertex low[4];
    for (int i = 0; i < 4; ++i) {
        low[i] = quad[i];
        low[i].y += 24.f;
    }
    be.DrawTriangles(12345, low, 4, idx, 6);
    be.DrawTriangles(12345, low, 4, idx, 6);
    EXPECT_EQ(eng::Debug::LineCount(), before + 1);  // said once, not every frame
    const eng::Image img = target.Read();
    EXPECT_TRUE(Near(img, 32, 12, {255, 200, 0, 255}));
    EXPECT_TRUE(Near(img, 32, 36, {0, 0, 0, 255}));
}

}  // namespace
