#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <thread>

#include "engine/diag/log.h"
#include "platform/sdl/sdl_text.h"
#include "sdl_fixture.h"

namespace {

using barricade::FontFiles;
using barricade::TextCache;

class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(target.ok()) << SDL_GetError();
        fonts = barricade::FindDejaVuFonts();
        if (fonts.empty()) GTEST_SKIP() << "no DejaVu font on this machine";
    }

    // Draws a text picture 1:1 at the top-left corner, tinted, over black.
    eng::Image DrawText(const std::string& text, const eng::TextStyle& st, uint8_t r = 255, uint8_t g = 255,
                        uint8_t b = 255) {
        auto& be = target.backend(fonts);
        be.BeginFrame();
        be.Clear(eng::Color::black(), nullptr);
        const eng::TextTexture t = be.Text(text, st);
        EXPECT_NE(t.id, eng::kNoTexture);
        const float w = static_cast<float>(t.width), h = static_cast<float>(t.height);
        const eng::Vertex v[4] = {{0.f, 0.f, r, g, b, 255, 0.f, 0.f},
                                  {w, 0.f, r, g, b, 255, 1.f, 0.f},
                                  {w, h, r, g, b, 255, 1.f, 1.f},
                                  {0.f, h, r, g, b, 255, 0.f, 1.f}};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        be.DrawTriangles(t.id, v, 4, idx, 6);
        return target.Read();
    }

    struct Census {
        int white = 0, red = 0, yellow = 0;
    };
    static Census Count(const eng::Image& img) {
        Census c;
        for (uint32_t p : img.Pixels()) {
            const int r = eng::Image::R(p), g = eng::Image::G(p), b = eng::Image::B(p);
            if (r > 230 && g > 230 && b > 230) ++c.white;
            if (r > 200 && g < 50 && b < 50) ++c.red;
            if (r > 230 && g > 230 && b < 30) ++c.yellow;
        }
        return c;
    }

    sdltest::SoftwareTarget target{256, 96};
    FontFiles fonts;
};

TEST_F(TextTest, WhiteFillOverAnOutlineOfItsOwnColourTakesTheTint) {
    eng::TextStyle plain{40, true, 0, 0xff000000u};
    eng::TextStyle outlined{40, true, 3, eng::Image::Pack(255, 0, 0, 255)};
    const Census p = Count(DrawText("Hg8", plain));
    EXPECT_GT(p.white, 200);
    EXPECT_EQ(p.red, 0);
    const Census o = Count(DrawText("Hg8", outlined));
    EXPECT_GT(o.white, 200);
    EXPECT_GT(o.red, 200);  // the rim shows around the fill, not over it
    // The fill is white, so a yellow tint makes yellow letters.
    const Census y = Count(DrawText("Hg8", plain, 255, 255, 0));
    EXPECT_EQ(y.white, 0);
    EXPECT_GT(y.yellow, 200);
}

TEST_F(TextTest, PicturesAreCachedPerTextAndStyleAndSizedByIt) {
    auto& be = target.backend(fonts);
    be.BeginFrame();
    const eng::TextStyle st{24, true, 0, 0xff000000u};
    const eng::TextTexture a = be.Text("Play", st), again = be.Text("Play", st);
    EXPECT_EQ(a.id, again.id);
    EXPECT_EQ(be.text().entries(), 1u);
    eng::TextStyle rim = st;
    rim.outline = 2;
    const eng::TextTexture b = be.Text("Play", rim);
    EXPECT_NE(b.id, a.id);
    EXPECT_EQ(b.height, a.height + 4);  // the outline widens every side
    EXPECT_EQ(b.width, a.width + 4);
    eng::TextStyle regular = st;
    regular.bold = false;
    EXPECT_NE(be.Text("Play", regular).id, a.id);
    const eng::TextTexture two = be.Text("Play\nPlay", st);
    EXPECT_GT(two.height, a.height * 3 / 2);
    EXPECT_EQ(two.width, a.width);
    EXPECT_EQ(be.TextureSize(a.id).x, static_cast<float>(a.width));
    EXPECT_EQ(be.Text("", st).id, eng::kNoTexture);
}

TEST_F(TextTest, TheCacheStaysBoundedButKeepsWhatThisFrameDrew) {
    TextCache cache(target.renderer(), fonts, TextCache::Limits{3, size_t(64) << 20});
    const eng::TextStyle st{20, true, 0, 0xff000000u};
    cache.BeginFrame();
    std::vector<eng::TextureId> ids;
    for (const char* s : {"one", "two", "three", "four", "five"}) ids.push_back(cache.Get(s, st).id);
    // All five may still have triangles queued this frame.
    for (eng::TextureId id : ids) EXPECT_NE(cache.Texture(id), nullptr);
    cache.BeginFrame();
    cache.Get("four", st);  // used again: newest
    const eng::TextureId six = cache.Get("six", st).id;
    EXPECT_LE(cache.entries(), 3u);
    EXPECT_EQ(cache.Texture(ids[0]), nullptr);
    EXPECT_EQ(cache.Texture(ids[1]), nullptr);
    EXPECT_NE(cache.Texture(ids[3]), nullptr);
    EXPECT_NE(cache.Texture(six), nullptr);

    TextCache small(target.renderer(), fonts, TextCache::Limits{100, 1});  // any picture is over budget
    small.BeginFrame();
    small.Get("a", st);
    small.Get("b", st);
    small.BeginFrame();
    const eng::TextTexture c = small.Get("c", st);
    EXPECT_EQ(small.entries(), 1u);
    EXPECT_EQ(small.bytes(), static_cast<size_t>(c.width) * c.height * 4);
}

// Regression: when the open fonts were dropped while taking the rim font of an
// outlined text, the fill font taken just before was closed and then used.
TEST_F(TextTest, ManySizesWithOutlinesNeverUseAClosedFont) {
    TextCache cache(target.renderer(), fonts, TextCache::Limits{1000, size_t(256) << 20});
    cache.BeginFrame();
    for (int round = 0; round < 2; ++round)
        for (int size = 8; size < 8 + 80; ++size) {
            const eng::TextStyle st{size, true, 1 + size % 3, 0xff000000u};
            const eng::TextTexture t = cache.Get("WAVE " + std::to_string(size), st);
            ASSERT_NE(t.id, eng::kNoTexture) << size;
            EXPECT_GT(t.width, 0);
        }
}

TEST_F(TextTest, LinesOfOneTextAlignAsTheBoxDoes) {
    // First and last lit column of the rows [y0, y1) of a drawn text.
    const auto span = [](const eng::Image& img, int y0, int y1) {
        int lo = img.Width(), hi = -1;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < img.Width(); ++x)
                if (eng::Image::R(img.Get(x, y)) > 128) {
                    lo = std::min(lo, x);
                    hi = std::max(hi, x);
                }
        return std::make_pair(lo, hi);
    };
    eng::TextStyle st{20, true, 0, 0xff000000u};
    const int half = target.backend(fonts).Text("Il", st).height;  // one line's height
    for (float align : {0.f, 0.5f, 1.f}) {
        st.lineAlign = align;
        const eng::Image img = DrawText("Il\nIlIlIlIl", st);
        const auto top = span(img, 0, half), bottom = span(img, half, 2 * half + 4);
        ASSERT_GE(top.second, 0);
        ASSERT_GT(bottom.second - bottom.first, 2 * (top.second - top.first));
        // Left edges meet at 0, centres at 0.5, right edges at 1.
        const auto at = [align](std::pair<int, int> s) { return (1.f - align) * s.first + align * s.second; };
        EXPECT_NEAR(at(top), at(bottom), 1.5f) << "align " << align;
    }
}

// A window reads the fonts on a helper while its renderer is made and hands
// them to its cache: SDL_ttf stays up as long as that cache, not as long as
// the object the fonts were read into.
TEST_F(TextTest, FontsReadOnAnotherThreadServeTheCacheTheyAreHandedTo) {
    const int base = TTF_WasInit();
    std::optional<TextCache> cache;
    {
        barricade::TextFonts read(fonts);
        std::thread([&read] { EXPECT_TRUE(read.Load()); }).join();
        EXPECT_EQ(TTF_WasInit(), base + 1);
        cache.emplace(target.renderer(), std::move(read));
    }
    EXPECT_EQ(TTF_WasInit(), base + 1);
    cache->BeginFrame();
    const eng::TextTexture t = cache->Get("Play", eng::TextStyle{30, true, 2, 0xff000000u});
    EXPECT_NE(t.id, eng::kNoTexture);
    EXPECT_GT(t.width, 30);
    EXPECT_FALSE(cache->fontsMissing());
    cache.reset();
    EXPECT_EQ(TTF_WasInit(), base);
}

TEST(TextMissingFont, NoPicturesAndOneLogLine) {
    sdltest::SoftwareTarget target(32, 32);
    ASSERT_TRUE(target.ok());
    TextCache cache(target.renderer(), FontFiles{"/nonexistent/DejaVuSans.ttf", ""});
    const long before = eng::Debug::LineCount();
    for (int i = 0; i < 3; ++i) {
        cache.BeginFrame();
        EXPECT_EQ(cache.Get("Play", eng::TextStyle{}).id, eng::kNoTexture);
    }
    EXPECT_TRUE(cache.fontsMissing());
    EXPECT_EQ(eng::Debug::LineCount(), before + 1);
    EXPECT_NE(eng::Debug::LastLine().find("DejaVu"), std::string::npos);
}

}  // namespace
