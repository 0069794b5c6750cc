/*
 * Drives the static SpriteAtlas through its cycle of adding images, packing them and looking them
 * up, then checks the packed pages pixel by pixel. The atlas is shared state, so the fixture
 * empties it before and after each test, and a test adds its own images first. A sprite can be
 * fetched only after Pack has run; Get then gives its page and position, Page gives the pixels
 * there, and Source gives the image it came from. The first three tests cover geometry, edge
 * pixels and lookups, the last two which page a sprite lands on.
 */
#include "engine/render/atlas.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace eng {
namespace {

class AtlasTest : public ::testing::Test {
protected:
    void SetUp() override { SpriteAtlas::Clear(); }
    void TearDown() override { SpriteAtlas::Clear(); }
};

// Every sprite's own pixels come out of the page exactly as added.
void ExpectSpriteIntact(const Sprite& s, const Image& src) {
    const Image& page = SpriteAtlas::Page(s.page);
    // s.x and s.y locate the sprite's own first pixel, not the extruded ring around it, so no
    // padding is added here. A failed ASSERT leaves only this helper; the calling test carries on
    // with its next sprite.
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) ASSERT_EQ(page.Get(s.x + x, s.y + y), src.Get(x, y)) << s.name;
}

TEST_F(AtlasTest, PackedRectsNeverOverlapAndStayInsideTheirPage) {
    // The fixed seed repeats the same sizes on each run with a given standard library, so a
    // failure can be reproduced.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> size(1, 300);
    std::vector<std::string> names;
    for (int i = 0; i < 300; ++i) {
        const int w = size(rng), h = size(rng);
        // The index is spread over red and green so that no two sprites share a colour: i = 299
        // gives red 43, green 1. A sprite copied to another's place would therefore fail the pixel
        // check.
        Image img(w, h, Image::Pack(uint8_t(i), uint8_t(i >> 8), 77, 255));
        std::string name = std::to_string(i);
        name.insert(0, 1, 's');
        names.push_back(name);
        SpriteAtlas::Add(names.back(), img);
    }
    // Far wider than the random images, this one must still be placed, because the loop below
    // demands a sprite for it too.
    SpriteAtlas::Add("wide", Image(2000, 40, Image::Pack(9, 9, 9, 255)));
    names.push_back("wide");
    SpriteAtlas::Pack();
    ASSERT_GE(SpriteAtlas::PageCount(), 2);  // 300 sprites of up to 300 px need more than one page

    const int pad = SpriteAtlas::kExtrude;
    std::vector<const Sprite*> all;
    for (const auto& n : names) {
        const Sprite* s = SpriteAtlas::Get(n);
        ASSERT_NE(s, nullptr) << n;
        const Image& page = SpriteAtlas::Page(s->page);
        EXPECT_LE(page.Width(), SpriteAtlas::kMaxPageSize);
        EXPECT_LE(page.Height(), SpriteAtlas::kMaxPageSize);
        // The ring must fit on the page as well, so each bound is widened by pad: a sprite at x =
        // 0 would fail for any positive pad.
        EXPECT_GE(s->x - pad, 0);
        EXPECT_GE(s->y - pad, 0);
        EXPECT_LE(s->x + s->w + pad, page.Width());
        EXPECT_LE(s->y + s->h + pad, page.Height());
        ExpectSpriteIntact(*s, *SpriteAtlas::Source(n));
        all.push_back(s);
    }
    // Cells include the extruded ring: those may not touch either.
    for (size_t i = 0; i < all.size(); ++i) {
        // Starting at i + 1 tests each pair once and never a sprite against itself.
        for (size_t j = i + 1; j < all.size(); ++j) {
            const Sprite& a = *all[i];
            const Sprite& b = *all[j];
            if (a.page != b.page) continue;
            // Two cells are apart if one ends at or before the start of the other on either axis;
            // touching is allowed. With a pad of 2, a sprite at x = 2 and 10 wide has a cell
            // ending at 14, so a neighbour to its right may start at x = 16.
            const bool apart = a.x + a.w + pad <= b.x - pad || b.x + b.w + pad <= a.x - pad ||
                               a.y + a.h + pad <= b.y - pad || b.y + b.h + pad <= a.y - pad;
            ASSERT_TRUE(apart) << a.name << " overlaps " << b.name;
        }
    }
}

TEST_F(AtlasTest, EdgesAreExtrudedAndTransparentNeighboursBorrowColour) {
    Image solid(6, 4, Image::Pack(200, 10, 30, 255));
    Image dot(5, 5);
    // Only the centre is opaque, which makes pixel (1, 2) its direct left neighbour and the place
    // to look for borrowed colour.
    dot.Set(2, 2, Image::Pack(10, 220, 40, 255));
    SpriteAtlas::Add("solid", solid);
    SpriteAtlas::Add("dot", dot);
    SpriteAtlas::Pack();
    const Sprite* s = SpriteAtlas::Get("solid");
    ASSERT_NE(s, nullptr);
    const Image& page = SpriteAtlas::Page(s->page);
    // Pixels just outside the sprite repeat the nearest edge pixel: the corner, then column 5 to
    // the right, then row 3 below.
    EXPECT_EQ(page.Get(s->x - 1, s->y - 1), solid.Get(0, 0));
    EXPECT_EQ(page.Get(s->x + s->w, s->y + 2), solid.Get(5, 2));
    EXPECT_EQ(page.Get(s->x + 3, s->y + s->h), solid.Get(3, 3));

    const Sprite* d = SpriteAtlas::Get("dot");
    const Image& dp = SpriteAtlas::Page(d->page);
    // Filtering mixes in the colour of neighbouring texels even where their alpha is zero, so a
    // black one here could darken the dot's edge when it is drawn scaled.
    const uint32_t beside = dp.Get(d->x + 1, d->y + 2);
    EXPECT_EQ(Image::A(beside), 0);
    EXPECT_EQ(Image::G(beside), 220);  // bled colour, still invisible
}

TEST_F(AtlasTest, LookupsBordersPivotsAndVersions) {
    EXPECT_EQ(SpriteAtlas::Get("ui/panel"), nullptr);
    const uint64_t v0 = SpriteAtlas::Version();
    SpriteAtlas::Add("ui/panel", Image(64, 48, Image::Pack(1, 1, 1, 255)), {0.5f, 0.f}, 50.f, {10, 12, 8, 6});
    EXPECT_EQ(SpriteAtlas::Get("ui/panel"), nullptr);  // not before it is packed
    SpriteAtlas::Pack();
    EXPECT_GT(SpriteAtlas::Version(), v0);
    const Sprite* p = SpriteAtlas::Get("ui/panel");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->name, "ui/panel");
    EXPECT_EQ(p->borders, (SpriteBorders{10, 12, 8, 6}));
    EXPECT_TRUE(p->borders.Sliced());
    EXPECT_EQ(p->pivot, (Vector2{0.5f, 0.f}));
    // 64 px at 50 pixels per unit is 1.28 units.
    EXPECT_FLOAT_EQ(p->WorldSize().x, 64 / 50.f);
    // Names match exactly: a trailing space makes a different name.
    EXPECT_EQ(SpriteAtlas::Get("ui/panel "), nullptr);
    EXPECT_EQ(SpriteAtlas::Get(""), nullptr);

    // Re-adding updates the same sprite on the next pack.
    const uint64_t v1 = SpriteAtlas::Version();
    SpriteAtlas::Add("ui/panel", Image(20, 30, Image::Pack(2, 2, 2, 255)));
    SpriteAtlas::Pack();
    EXPECT_GT(SpriteAtlas::Version(), v1);
    // The pointer taken before the second pack must stay valid and show the new data, so code
    // holding it sees the width go from 64 to 20. Borders are replaced too: leaving them out of
    // the second Add makes the sprite unsliced.
    EXPECT_EQ(SpriteAtlas::Get("ui/panel"), p);
    EXPECT_EQ(p->w, 20);
    EXPECT_FALSE(p->borders.Sliced());

    // An image that gets no place is left without a sprite, but must not spoil the pack for the
    // others.
    SpriteAtlas::Add("huge", Image(4000, 10, 0));
    SpriteAtlas::Pack();
    EXPECT_EQ(SpriteAtlas::Get("huge"), nullptr);
    EXPECT_NE(SpriteAtlas::Get("ui/panel"), nullptr);
    // A page number out of range gives an empty image.
    EXPECT_TRUE(SpriteAtlas::Page(99).Empty());
}

// The first page holds only the sprites named for it, however much room is
// left there, and is no wider than the widest of them; the rest follow on
// pages of their own, intact.
TEST_F(AtlasTest, TheFirstPageHoldsOnlyItsOwnSpritesAndIsNarrow) {
    std::vector<std::pair<std::string, Image>> added;
    added.emplace_back("title", Image(300, 120, Image::Pack(200, 10, 10, 255)));
    added.emplace_back("button", Image(90, 40, Image::Pack(10, 200, 10, 255)));
    for (int i = 0; i < 40; ++i)
        added.emplace_back("other" + std::to_string(i), Image(20 + i, 16, Image::Pack(uint8_t(i), 9, 200, 255)));
    // Added before the first page's own, which must not matter.
    for (size_t i = added.size(); i-- > 0;) SpriteAtlas::Add(added[i].first, added[i].second);
    // The name that was never added must be passed over without creating a page or a sprite. The
    // list takes effect at the next Pack.
    SpriteAtlas::SetFirstPage({"title", "button", "not added"});
    SpriteAtlas::Pack();

    ASSERT_EQ(SpriteAtlas::PageCount(), 2);
    EXPECT_LE(SpriteAtlas::PageSize(0).width, 300 + 16);
    for (const auto& [name, img] : added) {
        const Sprite* s = SpriteAtlas::Get(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s->page, name == "title" || name == "button" ? 0 : 1) << name;
        ExpectSpriteIntact(*s, img);
    }

    // An empty list lifts the reservation. Pack lays out the 42 images again from what the atlas
    // kept, with no further Add.
    SpriteAtlas::SetFirstPage({});
    SpriteAtlas::Pack();
    EXPECT_EQ(SpriteAtlas::PageCount(), 1) << "without a first page everything shares one";
}

// Groups of first sprites each get a narrow page of their own, in the order
// given, whatever order they were added in; the rest come after them.
TEST_F(AtlasTest, FirstPageGroupsEachHaveTheirOwnPageInOrder) {
    std::vector<std::pair<std::string, Image>> added;
    added.emplace_back("backdrop", Image(200, 100, Image::Pack(20, 20, 90, 255)));
    added.emplace_back("bar", Image(120, 12, Image::Pack(90, 90, 90, 255)));
    added.emplace_back("logo", Image(150, 60, Image::Pack(220, 140, 20, 255)));
    added.emplace_back("button", Image(80, 30, Image::Pack(20, 200, 20, 255)));
    for (int i = 0; i < 20; ++i)
        added.emplace_back("other" + std::to_string(i), Image(20 + i, 16, Image::Pack(uint8_t(i), 9, 200, 255)));
    // Adding in reverse puts the unlisted sprites in first and "backdrop" last, so page order
    // cannot come from the order of adding.
    for (size_t i = added.size(); i-- > 0;) SpriteAtlas::Add(added[i].first, added[i].second);
    SpriteAtlas::SetFirstPages({{"backdrop", "bar"}, {"logo", "button"}});
    SpriteAtlas::Pack();

    ASSERT_EQ(SpriteAtlas::PageCount(), 3);
    EXPECT_LE(SpriteAtlas::PageSize(0).width, 200 + 16);
    // The limit of 166 px is below the 200 px of "backdrop", so this page has to take its width
    // from its own group, not from the page before.
    EXPECT_LE(SpriteAtlas::PageSize(1).width, 150 + 16);
    for (const auto& [name, img] : added) {
        const Sprite* s = SpriteAtlas::Get(name);
        ASSERT_NE(s, nullptr) << name;
        const int want = name == "backdrop" || name == "bar" ? 0 : name == "logo" || name == "button" ? 1 : 2;
        EXPECT_EQ(s->page, want) << name;
        ExpectSpriteIntact(*s, img);
    }
}

}  // namespace
}  // namespace eng
