/*
 * Checks the software drawing code by painting into small images and comparing pixels, distances
 * and colours with values worked out by hand. Shapes are signed distances, negative inside and
 * positive outside, and a fill turns the distance at a pixel's centre into coverage, stored as
 * alpha. The image tests go from fills and blending through shapes and paints to shadows and
 * scaled copies. The pixel map tests hand text to ParsePixelMaps and check either the maps or the
 * exact place of the error. Each test builds its own data.
 */
#include "engine/render/image.h"

#include <gtest/gtest.h>

#include <cmath>

namespace eng {
namespace {

// Scales the alpha byte to 0..1 so that it reads as coverage.
float AlphaAt(const Image& img, int x, int y) { return Image::A(img.Get(x, y)) / 255.f; }

TEST(ImageTest, FilledCircleCoversCentreAndFadesAcrossTheEdge) {
    Image img(64, 64);
    // Pixel centres lie at half coordinates, so this circle is centred exactly on pixel (32, 32),
    // and pixel (52, 32) has its centre exactly 20 px away, on the edge.
    img.FillCircle({32.5f, 32.5f}, 20.f, Color::rgb(0xff0000));
    EXPECT_EQ(img.Get(32, 32), Image::Pack(255, 0, 0, 255));
    EXPECT_EQ(Image::A(img.Get(32, 13)), 255);  // centre 19 px away: inside
    EXPECT_EQ(Image::A(img.Get(32, 11)), 0);    // 21 px: outside
    EXPECT_EQ(Image::A(img.Get(2, 2)), 0);
    // A pixel centre exactly on the edge is half covered, on every side.
    for (auto [x, y] : {std::pair{52, 32}, {12, 32}, {32, 52}, {32, 12}}) EXPECT_NEAR(AlphaAt(img, x, y), 0.5f, 0.01f);
    // Coverage area matches pi r^2 closely.
    double area = 0;
    // Summing alpha counts partly covered pixels by their share. The expected area is about
    // 1256.6, so a tolerance of 4 allows an error of roughly 0.3 percent.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) area += AlphaAt(img, x, y);
    EXPECT_NEAR(area, 3.14159 * 400.0, 4.0);
}

TEST(ImageTest, StraightAlphaOverCompositing) {
    Image img(1, 1);
    img.Fill(Color::rgb(0x0000ff));  // opaque blue
    img.Blend(0, 0, {1.f, 0.f, 0.f, 0.5f});
    EXPECT_NEAR(Image::R(img.Get(0, 0)), 128, 1);
    EXPECT_NEAR(Image::B(img.Get(0, 0)), 127, 1);
    EXPECT_EQ(Image::A(img.Get(0, 0)), 255);

    // Half red over half-transparent blue: alpha 0.75, colour weighted 2:1.
    img.Fill({0.f, 0.f, 1.f, 0.5f});
    img.Blend(0, 0, {1.f, 0.f, 0.f, 0.5f});
    // Alpha is 0.5 + 0.5 * 0.5 = 0.75, or 191. Dividing by it keeps the colour straight: red 0.5 /
    // 0.75 gives 170 and blue 0.25 / 0.75 gives 85.
    EXPECT_NEAR(Image::A(img.Get(0, 0)), 191, 1);
    EXPECT_NEAR(Image::R(img.Get(0, 0)), 170, 1);
    EXPECT_NEAR(Image::B(img.Get(0, 0)), 85, 1);

    // Over a transparent pixel the source comes through unchanged.
    img.Fill(Color::clear());
    img.Blend(0, 0, {0.2f, 0.4f, 0.6f, 0.3f});
    EXPECT_EQ(img.Get(0, 0), Image::FromColor({0.2f, 0.4f, 0.6f, 0.3f}));
}

TEST(ImageTest, ShapeDistancesAndCombinators) {
    const Shape box = Shape::RoundRect(10, 10, 20, 10, 0);
    // The box spans x 10 to 30 and y 10 to 20, so its centre is 5 from the nearest side, and (33,
    // 24) is 3 right of and 4 below the corner (30, 20).
    EXPECT_NEAR(box.Distance(20, 15), -5.f, 1e-4f);
    EXPECT_NEAR(box.Distance(35, 15), 5.f, 1e-4f);
    EXPECT_NEAR(box.Distance(33, 24), 5.f, 1e-4f);  // corner: 3-4-5

    const Shape star = Shape::Star({50, 50}, 40, 16, 5);
    EXPECT_LT(star.Distance(50, 50), 0.f);
    EXPECT_LT(star.Distance(50, 12), 0.f);  // the top tip
    // This point is 35 below the centre: within the outer radius of 40 but well past the inner
    // radius of 16, where the notch lies.
    EXPECT_GT(star.Distance(50, 85), 0.f);  // between the two lower tips

    // On the x axis the first circle covers -10 to 10 and the second 5 to 25. So 7 is in both, -5
    // only in the first and 20 only in the second, which tells the three operators apart.
    const Shape a = Shape::Circle({0, 0}, 10), b = Shape::Circle({15, 0}, 10);
    EXPECT_LT((a | b).Distance(20, 0), 0.f);
    EXPECT_GT((a & b).Distance(-5, 0), 0.f);
    EXPECT_LT((a & b).Distance(7, 0), 0.f);
    EXPECT_GT((a - b).Distance(7, 0), 0.f);
    EXPECT_LT((a - b).Distance(-5, 0), 0.f);
    // Offset grows the shape: radius 10 becomes 13, leaving a point at 12 one unit inside.
    EXPECT_NEAR(a.Offset(3).Distance(0, 12), -1.f, 1e-4f);
    EXPECT_NEAR(a.Translated({5, 0}).Distance(5, 0), -10.f, 1e-4f);
    // The point is 5 from the segment, less the radius of 2.
    EXPECT_NEAR(Shape::Capsule({0, 0}, {10, 0}, 2).Distance(5, 5), 3.f, 1e-4f);
    EXPECT_NEAR(Shape::Arc({0, 0}, 10, 1, 0, 90).Distance(0, 10), -1.f, 1e-4f);  // 90 deg is down on screen
    EXPECT_GT(Shape::Arc({0, 0}, 10, 1, 0, 90).Distance(0, -10), 5.f);
}

TEST(ImageTest, UnionAllAndBakedAgreeWithThePlainTree) {
    std::vector<Shape> parts;
    Shape plain;
    for (int i = 0; i < 40; ++i) {
        // The multipliers scatter the circles without a random source: i = 1 gives centre (47, 63)
        // and radius 4.
        const Shape c = Shape::Circle({float(10 + (i * 37) % 180), float(10 + (i * 53) % 90)}, float(3 + i % 7));
        parts.push_back(c);
        // The first round joins a default Shape with a circle, so an empty shape must add nothing
        // to a union.
        plain = plain | c;
    }
    const Shape fast = Shape::UnionAll(parts);
    const Shape baked = fast.Baked(8);
    for (int y = 0; y < 110; y += 3) {
        for (int x = 0; x < 200; x += 3) {
            const float px = x + 0.5f, py = y + 0.5f, d = plain.Distance(px, py);
            ASSERT_NEAR(fast.Distance(px, py), d, 1e-4f) << x << "," << y;
            // The baked copy is compared only within 8 px of the edge, the range given to Baked;
            // farther out its distances need not match.
            if (std::fabs(d) < 8.f) {
                ASSERT_NEAR(baked.Distance(px, py), d, 1e-3f) << x << "," << y;
            }
        }
    }
}

TEST(ImageTest, GradientsAndBlurredShadowSpread) {
    const Paint lin = Paint::Linear({0, 0}, {10, 0}, Color::black(), Color::white());
    // Only the position along the axis counts, so y = 3 changes nothing, and a point before the
    // start takes the first colour.
    EXPECT_NEAR(lin.At(5, 3).r, 0.5f, 1e-4f);
    EXPECT_NEAR(lin.At(-4, 0).r, 0.f, 1e-4f);
    const Paint rad = Paint::Radial({0, 0}, 10, {{0.f, Color::white()}, {0.5f, Color::red()}, {1.f, Color::black()}});
    // A distance of 5 in a radius of 10 is position 0.5, exactly on the red stop.
    EXPECT_NEAR(rad.At(0, 5).g, 0.f, 1e-4f);
    EXPECT_NEAR(rad.At(0, 5).r, 1.f, 1e-4f);

    Image img(80, 80);
    const Shape sq = Shape::RoundRect(30, 30, 20, 20);
    img.DropShadow(sq, {0, 0}, 8, Color::black());
    EXPECT_GT(AlphaAt(img, 40, 40), 0.8f);
    // The square ends at x = 50, so this is 3 px outside it, while x = 75 is beyond the blur's
    // reach.
    EXPECT_GT(AlphaAt(img, 53, 40), 0.05f);  // spreads past the edge...
    EXPECT_LT(AlphaAt(img, 53, 40), 0.5f);
    EXPECT_EQ(Image::A(img.Get(75, 40)), 0);  // ...but not far
}

TEST(ImageTest, BlitScaledKeepsColourAtTransparentEdges) {
    Image src(4, 4);
    src.Set(1, 1, Image::Pack(255, 255, 255, 255));
    src.Set(2, 1, Image::Pack(255, 255, 255, 255));
    src.Set(1, 2, Image::Pack(255, 255, 255, 255));
    src.Set(2, 2, Image::Pack(255, 255, 255, 255));
    Image dst(16, 16);
    // Everything grows fourfold: the white block lands on 4 to 12, with (8, 8) in its middle and
    // (0, 0) well clear of it.
    dst.BlitScaled(src, 0, 0, 16, 16, true);
    // Premultiplied filtering: wherever something shows, it is white, never grey.
    for (uint32_t p : dst.Pixels())
        if (Image::A(p) > 0) {
            ASSERT_GE(Image::R(p), 250);
        }
    EXPECT_EQ(Image::A(dst.Get(8, 8)), 255);
    EXPECT_EQ(Image::A(dst.Get(0, 0)), 0);
}

TEST(PixelMapTest, ParsesPaletteMapsAndScale) {
    const auto r = ParsePixelMaps(
        "# two tiny maps\n"
        "scale 2\n"
        "R #ff0000\n"
        "g #00ff0080\n"
        "--- first\n"
        "R.\n"
        ".g\n"
        "--- second\n"
        "RRR\n");
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.maps.size(), 2u);
    const Image* a = r.Find("first");
    ASSERT_NE(a, nullptr);
    // Scale 2 turns each character into 2 by 2 pixels, so two characters make a width of 4. The
    // dot is transparent without a palette entry, and hex 80 becomes alpha 128.
    EXPECT_EQ(a->Width(), 4);
    EXPECT_EQ(a->Get(1, 1), Image::Pack(255, 0, 0, 255));
    EXPECT_EQ(a->Get(2, 0), 0u);
    EXPECT_EQ(a->Get(3, 3), Image::Pack(0, 255, 0, 128));
    EXPECT_EQ(r.Find("second")->Height(), 2);
    EXPECT_EQ(r.Find("missing"), nullptr);
}

TEST(PixelMapTest, ErrorsNameLineAndColumn) {
    // Lines and columns count from 1, over the whole text including palette and header lines.
    struct Case {
        const char* text;
        int line, column;
        const char* words;
    };
    // A short row is reported just past its end: "RR" under a 3 wide row gives column 3. A text
    // with no map at all points to its start.
    const Case cases[] = {
        {"R #ff0000\n---\nRR.\nRxR\n", 4, 2, "'x' is not in the palette"},
        {"R #ff0000\n---\nRRR\nRR\n", 4, 3, "row is 2 wide"},
        {"R #ff00zz\n---\nR\n", 1, 3, "bad colour"},
        {"R #ff0000\nR #00ff00\n---\nR\n", 2, 1, "defined twice"},
        {"scale x\n---\n.\n", 1, 7, "scale"},
        {"RR #ff0000\n---\n.\n", 1, 1, "one character"},
        {"R #ff0000\n", 1, 1, "no map"},
        {"R #ff0000\n--- empty\n--- next\nR\n", 2, 1, "no rows"},
    };
    for (const Case& c : cases) {
        const auto r = ParsePixelMaps(c.text);
        EXPECT_FALSE(r.ok()) << c.text;
        EXPECT_EQ(r.line, c.line) << c.text << " -> " << r.error;
        EXPECT_EQ(r.column, c.column) << c.text << " -> " << r.error;
        EXPECT_NE(r.error.find(c.words), std::string::npos) << r.error;
        EXPECT_NE(r.error.find("line " + std::to_string(c.line) + ", column " + std::to_string(c.column)),
                  std::string::npos)
            << r.error;
        // An error discards the maps that did parse, such as "next" in the last case.
        EXPECT_TRUE(r.maps.empty());
    }
}

}  // namespace
}  // namespace eng
