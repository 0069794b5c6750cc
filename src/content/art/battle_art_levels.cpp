// The battlefields of the three maps: the ground with its sky (behind
// everything) and the frame along the horizon (fences, trees, ruins).
#include "content/art/battle_art_levels.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "content/art/kit.h"
#include "content/art/ui_parts.h"
#include "engine/render/atlas.h"

namespace barricade::content::art {

using eng::Color;
using eng::Image;
using eng::Paint;
using eng::Shape;
using eng::Vector2;

namespace {

// The picture is 19.2 by 10.8 units, which makes kPpu about 66.7 pixels per unit, coarser than the
// 100 of the gun art. With it the horizon falls at about y 160 and the base edge at about x 333.
constexpr int kW = 1280, kH = 720;
constexpr float kPpu = kW / 19.2f;
// The horizon, 2.4 units under the top of the picture: the field's far edge,
// with the fence and the props standing on it. Zombies walk well in front of
// it (their top lane is TheLevel's ground band).
constexpr float kHorizon = (5.4f - 3.0f) * kPpu;
// The defence line's ground: left of the attack zone.
constexpr float kBaseEdge = (9.6f - 4.6f) * kPpu;

// The table below fills these fields by position, so a reordered or inserted field shifts the
// colours without a compile error. All the colours are opaque; code that needs a tint adds the
// alpha itself.
struct Theme {
    Color skyTop, skyLow, farHills, nearHills;
    Color groundFar, groundNear, groundSpot, groundDark;
    Color base, baseDark;
    // Each painter adds its own offset to this seed (3, 5, 31, 47, 71 for scattered things), so
    // clouds, stones and craters don't repeat one pattern. Changing it rearranges the whole map.
    uint32_t seed;
};

// Indexed by map number 0 to 2, the same number the painters compare with for their special cases.
// The sprite names count from 1.
const Theme kThemes[3] = {
    // Meadow in the afternoon.
    {Color::rgb(0x5fa8e8), Color::rgb(0xd9f0ff), Color::rgb(0x8fb8a0), Color::rgb(0x5f9a4a), Color::rgb(0x6fa83a),
     Color::rgb(0x5a8f2c), Color::rgb(0x9cc850), Color::rgb(0x3d6a1f), Color::rgb(0x8a6a44), Color::rgb(0x5e4426), 17},
    // Desert at dusk.
    {Color::rgb(0x5a3a7a), Color::rgb(0xffb46a), Color::rgb(0xa86a5a), Color::rgb(0xc4845a), Color::rgb(0xe8c27c),
     Color::rgb(0xd6a45e), Color::rgb(0xf6dca0), Color::rgb(0xa8743a), Color::rgb(0x8c6a4a), Color::rgb(0x5c412a), 29},
    // Snow under a winter evening.
    {Color::rgb(0x27345a), Color::rgb(0x9aaed0), Color::rgb(0x54648a), Color::rgb(0x3f4f70), Color::rgb(0xdfe8f4),
     Color::rgb(0xc9d5e6), Color::rgb(0xffffff), Color::rgb(0x8e9db8), Color::rgb(0x6d7384), Color::rgb(0x434857), 41},
};

// Deterministic scatter: the i-th point of a seed, in [0,1)^2.
Vector2 Scatter(uint32_t seed, int i) {
    // Unsigned arithmetic wraps by definition, so the same seed and index give the same point on
    // every run and machine. Each coordinate takes the low 16 bits, hence at most 65535 / 65536
    // and never 1. The state is mixed again between the two so that y does not simply follow x.
    uint32_t h = seed * 0x9e3779b1u + uint32_t(i) * 0x85ebca6bu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    const float a = float(h & 0xffff) / 65536.f;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return {a, float(h & 0xffff) / 65536.f};
}

// Rolling hills as a silhouette along y = base, reaching just below the
// horizon (the field covers the rest).
Shape Hills(float base, float amp, float freq, uint32_t seed) {
    const float bottom = kHorizon + 24.f;
    std::vector<Vector2> pts{{-10, bottom}, {-10, base}};
    // Samples run to x 1300 and the outline starts at -10, so the silhouette's upright sides stay
    // outside the picture. With base 142 and amp 46, a noise value of 0.5 puts the ridge at y 119.
    for (int x = 0; x <= kW + 20; x += 20) {
        const float n = eng::Fbm(float(x) * freq, 0.5f, 3, seed);
        pts.push_back({float(x), base - amp * n});
    }
    pts.push_back({float(kW + 20), bottom});
    return Shape::Polygon(pts).Baked(4, 2);
}

// Paints from back to front: gradient, sun or moon, clouds, far hills, near hills. It runs a
// little past the horizon on purpose, since Field then replaces the rows below, and no unpainted
// seam can show between the two.
void Sky(Image& img, const Theme& t, int map) {
    img.FillShape(Shape::RoundRect(0, 0, kW, kHorizon + 20),
                  Paint::Linear({0, 0}, {0, kHorizon + 20}, t.skyTop, t.skyLow));
    // The sun's centre is ten pixels above the horizon. The hills cover part of the glow and Field
    // overwrites what falls below the line, so it looks half set. Its alpha ends at 0 on the
    // circle's edge to avoid a hard rim.
    if (map == 1)
        img.FillCircle({930, kHorizon - 10}, 90,
                       Paint::Radial({930, kHorizon - 10}, 90, {1, 0.85f, 0.55f, 0.9f}, {1, 0.6f, 0.3f, 0.f}));
    if (map == 2) {
        img.FillCircle({1060, 46}, 60,
                       Paint::Radial({1060, 46}, 60, {0.9f, 0.95f, 1.f, 0.35f}, {0.9f, 0.95f, 1.f, 0.f}));
        img.FillCircle({1060, 46}, 22, Color::rgb(0xf2f6ff));
    }
    // Soft clouds.
    for (int i = 0; i < 6; ++i) {
        // One point sets both place and size, so clouds further right are longer. A point of (0.5,
        // 0.5) gives a centre at (640, 53) and radii of 125 by 13.
        const Vector2 s = Scatter(t.seed + 5, i);
        eng::Mask m =
            eng::Mask::FromShape(Shape::Ellipse({s.x * kW, 18 + s.y * 70}, {90 + s.x * 70, 10 + s.y * 6}), 20);
        m.Blur(12);
        img.FillMask(m, map == 0 ? Color{1, 1, 1, 0.7f} : Color{1, 0.9f, 0.9f, 0.35f});
    }
    img.FillShape(Hills(kHorizon - 18, 46, 0.006f, t.seed), t.farHills);
    img.FillShape(Hills(kHorizon + 4, 26, 0.011f, t.seed + 1), t.nearHills);
}

// The field: noise at quarter size smoothed up, darker towards the far edge.
void Field(Image& img, const Theme& t) {
    if (!img.HasPixels()) return;  // sizes only: nothing to paint
    // The noise is computed for 320 by 180 pixels, a sixteenth of the full count, and the
    // enlargement also gives the patches their soft edges.
    Image small(kW / 4, kH / 4);
    for (int y = 0; y < small.Height(); ++y)
        for (int x = 0; x < small.Width(); ++x) {
            const float fy = float(y) * 4.f;
            const float n = eng::Fbm(float(x) * 0.03f, float(y) * 0.05f, 4, t.seed);
            const float m = eng::ValueNoise(float(x) * 0.12f, float(y) * 0.16f, t.seed + 9);
            // Depth is 0 at the horizon and 1 at the bottom. Rows above the horizon would come out
            // negative (about -0.29 at the top), so the clamp keeps the colour mix in range even
            // though those rows are not copied.
            const float depth = std::clamp((fy - kHorizon) / float(kH - kHorizon), 0.f, 1.f);
            Color c = eng::Mix(t.groundFar, t.groundNear, depth);
            // Noise of 0.5 leaves the ground colour as it is, and the tint grows with the distance
            // from it: 0.7 mixes in 28 percent of the light spot colour, 0.3 as much of the dark
            // one. The cap of 0.55 lets the ground colour show through everywhere.
            c = eng::Mix(c, n > 0.5f ? t.groundSpot : t.groundDark, std::min(std::fabs(n - 0.5f) * 1.4f, 0.55f));
            if (m > 0.72f) c = eng::Mix(c, t.groundDark, (m - 0.72f) * 1.6f);
            small.Set(x, y, Image::FromColor(c));
        }
    // Rows from the horizon down are then set, not blended, which wipes whatever Sky left there.
    // Field must therefore run after Sky and before anything that stands on the ground.
    Image big = small.Resized(kW, kH);
    // Only the field part: the sky stays.
    for (int y = int(kHorizon); y < kH; ++y)
        for (int x = 0; x < kW; ++x) img.Set(x, y, big.Get(x, y));
    // Haze at the far edge.
    img.FillShape(
        Shape::RoundRect(0, kHorizon - 4, kW, 60),
        Paint::Linear({0, kHorizon - 4}, {0, kHorizon + 56}, WithAlpha(t.skyLow, 0.55f), WithAlpha(t.skyLow, 0.f)));
}

// Tufts, stones and marks scattered over the field, smaller towards the horizon.
void Details(Image& img, const Theme& t, int map) {
    for (int i = 0; i < 220; ++i) {
        const Vector2 s = Scatter(t.seed + 31, i);
        const Vector2 p{s.x * kW, kHorizon + 16 + s.y * (kH - kHorizon - 16)};
        // Base will cover this area, so drawing here would be wasted. As each index has its own
        // point, skipping one does not move the others.
        if (p.x < kBaseEdge - 20) continue;
        const float depth = (p.y - kHorizon) / float(kH - kHorizon);
        // Gives about 0.52 for the furthest points and 1.3 at the lower edge; every size below is
        // multiplied by it to suggest distance.
        const float sc = 0.5f + 0.8f * depth;
        // The kind follows from the index, and the map decides what it becomes. On snow, kind 1
        // fails the grass test and falls through to the last branch, so kinds 1 and 3 are both
        // pale patches. On the meadow only every second kind 3 is a flower pair, and on the desert
        // kind 3 draws nothing.
        const int kind = i % 4;
        if (kind == 0) {
            const Shape stone = Shape::Ellipse(p, {7 * sc, 4.5f * sc});
            img.FillEllipse(p + Vector2{2 * sc, 3 * sc}, {8 * sc, 3 * sc}, {0, 0, 0, 0.22f});
            img.FillShape(stone, Paint::Linear({0, p.y - 5 * sc}, {0, p.y + 5 * sc}, eng::Shade(t.groundDark, 0.45f),
                                               eng::Shade(t.groundDark, -0.2f)));
        } else if (kind == 1 && map != 2) {
            // A tuft of grass (dry on sand).
            const Color blade = map == 0 ? Color::rgb(0x3f7a1f) : Color::rgb(0x8a6a3a);
            // Five blades fan out from one root, the middle one longest: at scale 1 it rises 11
            // pixels, and the outer ones end 6 pixels aside and 7 up.
            for (int k = -2; k <= 2; ++k)
                img.DrawLine(p, p + Vector2{float(k) * 3.f * sc, -11.f * sc + std::fabs(float(k)) * 2.f * sc}, 2.f * sc,
                             blade);
        } else if (kind == 2) {
            img.FillEllipse(p, {16 * sc, 5 * sc}, WithAlpha(t.groundDark, 0.35f));
        } else if (map == 0 && i % 8 == 3) {
            img.FillCircle(p, 2.5f * sc, Color::rgb(0xfff27a));
            img.FillCircle(p + Vector2{5 * sc, 2 * sc}, 2.2f * sc, Color::rgb(0xffffff));
        } else if (map == 2) {
            img.FillEllipse(p, {10 * sc, 3 * sc}, Color{0.75f, 0.85f, 1.f, 0.5f});
        }
    }
    // Marks of the fighting: craters and the zombies' trodden path.
    for (int i = 0; i < 7; ++i) {
        const Vector2 s = Scatter(t.seed + 47, i);
        // Centres stay within about x 453 to 1200 and y 240 to 660, which keeps whole craters
        // between the base and the picture's edges. The radius also uses s.y, so craters lower in
        // the picture, which look nearer, are larger.
        const Vector2 c{kBaseEdge + 120 + s.x * (kW - kBaseEdge - 200), kHorizon + 80 + s.y * (kH - kHorizon - 140)};
        const float r = 22 + 18 * s.y;
        img.FillEllipse(c, {r * 1.5f, r * 0.55f}, WithAlpha(eng::Shade(t.groundDark, -0.35f), 0.45f));
        img.StrokeShape(Shape::Ellipse(c - Vector2{0, 2}, {r * 1.55f, r * 0.6f}), 3.f,
                        WithAlpha(eng::Shade(t.groundSpot, 0.1f), 0.5f));
    }
}

// The ground the defence line stands on: packed earth with planks, left of the zone.
void Base(Image& img, const Theme& t) {
    // The right edge slants from about x 303 at the top to 343 at the bottom. The other outer
    // corners lie ten pixels outside the picture.
    const Shape base = Shape::Polygon({{-10, kHorizon + 10},
                                       {kBaseEdge - 30, kHorizon + 10},
                                       {kBaseEdge + 10, float(kH) + 10},
                                       {-10, float(kH) + 10}});
    img.FillShape(base, Paint::Linear({0, kHorizon}, {0, float(kH)}, t.base, t.baseDark));
    // Trodden patches instead of a per-pixel texture: cheap at start-up.
    for (int i = 0; i < 26; ++i) {
        const Vector2 s = Scatter(t.seed + 3, i);
        const Vector2 p{s.x * (kBaseEdge - 20), kHorizon + 20 + s.y * (kH - kHorizon - 20)};
        img.FillShapeClipped(Shape::Ellipse(p, {30 + 26 * s.y, 9 + 6 * s.x}), base,
                             WithAlpha(i % 2 ? t.baseDark : eng::Shade(t.base, 0.18f), 0.45f));
    }
    // Because of those outside corners, the eight pixel stroke on the left and bottom falls out of
    // view, and only the top and the slanted edge get a dark border.
    img.StrokeShape(base, 8.f, WithAlpha(t.baseDark, 0.6f), eng::StrokeAlign::Inside);
    for (int i = 0; i < 7; ++i) {
        // Seven planks start at y 200 and the last ends at y 690, inside the picture. Odd ones are
        // shifted right by 30. The nails sit 12 pixels from each end (52 and 198 for a plank from
        // 40 to 210), so a new plank width needs new nail positions.
        const float y = kHorizon + 40 + float(i) * 78.f;
        const Shape plank = Shape::RoundRect(40 + float(i % 2) * 30, y, 170, 22, 4);
        Solid(img, plank, WoodPaint(Color::rgb(0x8a5a2e), false, t.seed + uint32_t(i)), 2.f, false, true);
        Nail(img, {52 + float(i % 2) * 30, y + 11}, 2.5f);
        Nail(img, {198 + float(i % 2) * 30, y + 11}, 2.5f);
    }
}

void Vignette(Image& img, float strength) {
    // The loops below read and blend single pixels, so an image that only carries its size is left
    // alone.
    if (!img.HasPixels()) return;
    const float cx = kW * 0.5f, cy = kH * 0.5f, r = kW * 0.62f;
    for (int y = 0; y < kH; ++y) {
        // Dividing by 0.62 stretches the vertical distance and turns the circle into a wide
        // ellipse. The corners come to about 1.09 and get full strength, the middle of the left
        // edge to 0.81 and gets a little, and the middle of the top edge to 0.73 and gets none.
        const float dy = (float(y) + 0.5f - cy) / 0.62f;
        for (int x = 0; x < kW; ++x) {
            const float dx = float(x) + 0.5f - cx;
            const float d = std::sqrt(dx * dx + dy * dy) / r;
            if (d <= 0.75f) continue;
            img.Blend(x, y, {0, 0, 0, 1}, strength * std::min((d - 0.75f) / 0.25f, 1.f));
        }
    }
}

// The order matters: Field overwrites the lower part of Sky, Base hides details that reach over
// its edge, and Vignette has to darken the finished picture. The map must be 0 to 2, as it indexes
// the themes unchecked.
Image Ground(int map) {
    const Theme& t = kThemes[map];
    Image img(kW, kH);
    Sky(img, t, map);
    Field(img, t);
    Details(img, t, map);
    Base(img, t);
    Vignette(img, map == 2 ? 0.45f : 0.32f);
    return img;
}

// ---- the frame along the horizon ----------------------------------------------------------

constexpr int kFrameH = 180;
// The horizon line inside the frame strip (the strip spans y 2.7 .. 5.4).
constexpr float kFrameHorizon = kHorizon;

void Fence(Image& img, float y, Color wood, uint32_t seed) {
    for (float x = 220; x < kW; x += 58) {
        const Vector2 s = Scatter(seed, int(x));
        if (s.x < 0.18f) continue;  // gaps where the fence broke
        const float h = 40 + s.y * 12, tilt = (s.x - 0.5f) * 8.f;
        const Shape post = Shape::Polygon({{x - 5, y}, {x + 5, y}, {x + 5 + tilt, y - h}, {x - 5 + tilt, y - h - 4}});
        Solid(img, post, WoodPaint(wood, true, seed + uint32_t(x)), 2.f, false, false);
        if (s.x > 0.3f) {
            const Shape rail = Shape::Bar({x, y - h * 0.45f}, {x + 58, y - h * 0.45f + (s.y - 0.5f) * 10}, 3.5f);
            Solid(img, rail, WoodPaint(wood, false, seed + uint32_t(x) * 7), 1.5f, false, false);
        }
    }
}

// The point p is where the bush meets the ground. Three circles make the leaves, and the low
// rectangle closes the notches between them at the foot.
void Bush(Image& img, Vector2 p, float s, Color leaf) {
    const Shape b = Shape::Circle(p + Vector2{-14 * s, -10 * s}, 14 * s) |
                    Shape::Circle(p + Vector2{4 * s, -18 * s}, 17 * s) |
                    Shape::Circle(p + Vector2{20 * s, -9 * s}, 13 * s) |
                    Shape::RoundRect(p.x - 26 * s, p.y - 12 * s, 56 * s, 12 * s, 4 * s);
    Solid(img, b,
          Paint::Radial(p + Vector2{-8 * s, -26 * s}, 44 * s, eng::Shade(leaf, 0.35f), eng::Shade(leaf, -0.35f)), 2.5f,
          false, false);
}

void Tree(Image& img, Vector2 base, float s, Color leaf) {
    const Shape trunk = Shape::RoundRect(base.x - 6 * s, base.y - 40 * s, 12 * s, 42 * s, 3 * s);
    Solid(img, trunk, Color::rgb(0x6b3e1f), 2.5f, false, false);
    // The lowest crown circle reaches down to 26 * s above the base while the trunk rises to 40 *
    // s, so the crown, painted second, hides the trunk's top.
    const Shape crown = Shape::UnionAll(
        {Shape::Circle({base.x, base.y - 78 * s}, 28 * s), Shape::Circle({base.x - 22 * s, base.y - 54 * s}, 22 * s),
         Shape::Circle({base.x + 22 * s, base.y - 56 * s}, 24 * s), Shape::Circle({base.x, base.y - 48 * s}, 22 * s)});
    Solid(img, crown,
          Paint::Radial({base.x - 12 * s, base.y - 90 * s}, 76 * s, eng::Shade(leaf, 0.35f), eng::Shade(leaf, -0.35f)),
          3.f, false, false);
}

void Pine(Image& img, Vector2 base, float s, Color leaf, bool snow) {
    Shape tiers;
    // Each tier is 36 * s high but starts only 24 * s above the last, so they overlap by 12 * s
    // and leave no gaps. The half widths shrink from 30 to 23 to 16.
    for (int i = 0; i < 3; ++i) {
        const float y = base.y - 14 * s - float(i) * 24 * s, w = (30 - float(i) * 7) * s;
        tiers = tiers | Shape::Polygon({{base.x, y - 36 * s}, {base.x + w, y}, {base.x - w, y}}).Offset(2 * s);
    }
    Solid(img, Shape::RoundRect(base.x - 4 * s, base.y - 16 * s, 8 * s, 16 * s, 2 * s), Color::rgb(0x5b3519), 2.f,
          false, false);
    Solid(img, tiers,
          Paint::Linear({base.x - 22 * s, 0}, {base.x + 22 * s, 0}, eng::Shade(leaf, 0.2f), eng::Shade(leaf, -0.3f)),
          2.5f, false, false);
    // Snow is the difference of two shifted copies of the tiers, clipped to the tiers so that none
    // of it hangs in the air beside the tree.
    if (snow)
        img.FillShapeClipped(tiers.Translated({3 * s, 8 * s}) - tiers.Translated({0, 2 * s}), tiers, {1, 1, 1, 0.9f});
}

void Cactus(Image& img, Vector2 base, float s) {
    // Each arm is two capsules sharing the elbow point, which makes a closed, rounded bend. The
    // right arm leaves the stem higher and is thinner than the left.
    const Shape c = Shape::Capsule(base, base + Vector2{0, -58 * s}, 8 * s) |
                    Shape::Capsule(base + Vector2{0, -26 * s}, base + Vector2{-18 * s, -30 * s}, 6 * s) |
                    Shape::Capsule(base + Vector2{-18 * s, -30 * s}, base + Vector2{-18 * s, -46 * s}, 6 * s) |
                    Shape::Capsule(base + Vector2{0, -36 * s}, base + Vector2{16 * s, -40 * s}, 5.5f * s) |
                    Shape::Capsule(base + Vector2{16 * s, -40 * s}, base + Vector2{16 * s, -54 * s}, 5.5f * s);
    Solid(img, c, Paint::Linear({base.x - 20 * s, 0}, {base.x + 20 * s, 0}, Color::rgb(0x7fbf5a), Color::rgb(0x2f6a2a)),
          2.5f, false, false);
}

void Wall(Image& img, Vector2 base, float s, Color col) {
    const Shape w = Shape::Polygon({{base.x - 50 * s, base.y},
                                    {base.x - 50 * s, base.y - 44 * s},
                                    {base.x - 30 * s, base.y - 54 * s},
                                    {base.x - 12 * s, base.y - 40 * s},
                                    {base.x + 10 * s, base.y - 50 * s},
                                    {base.x + 50 * s, base.y - 30 * s},
                                    {base.x + 50 * s, base.y}});
    const Shape hole = Shape::RoundRect(base.x - 30 * s, base.y - 34 * s, 16 * s, 18 * s, 3 * s);
    // The hole is cut out of the shape instead of being painted dark, so whatever lies behind the
    // wall shows through the window.
    Solid(img, w - hole,
          Paint::Linear({0, base.y - 54 * s}, {0, base.y}, eng::Shade(col, 0.15f), eng::Shade(col, -0.35f)), 2.5f,
          false, false);
    for (int i = 0; i < 4; ++i)
        img.StrokeShape(Shape::Bar({base.x - 46 * s, base.y - float(10 + 10 * i) * s},
                                   {base.x + 46 * s, base.y - float(10 + 10 * i) * s}, 0.5f),
                        1.f, {0, 0, 0, 0.15f});
}

// A wreck at the horizon: the zombies came this way.
void Wreck(Image& img, Vector2 base, float s, Color paint) {
    const Shape body = Shape::RoundRect(base.x - 60 * s, base.y - 30 * s, 120 * s, 24 * s, 6 * s) |
                       Shape::Polygon({{base.x - 30 * s, base.y - 30 * s},
                                       {base.x - 18 * s, base.y - 50 * s},
                                       {base.x + 26 * s, base.y - 50 * s},
                                       {base.x + 40 * s, base.y - 30 * s}});
    const Shape glass = Shape::Polygon({{base.x - 22 * s, base.y - 32 * s},
                                        {base.x - 14 * s, base.y - 46 * s},
                                        {base.x + 6 * s, base.y - 46 * s},
                                        {base.x + 6 * s, base.y - 32 * s}});
    Solid(img, body,
          Paint::Linear({0, base.y - 50 * s}, {0, base.y}, eng::Shade(paint, 0.2f), eng::Shade(paint, -0.4f)), 2.5f,
          false, true);
    img.FillShape(glass, Color::rgb(0x2a3448));
    // Wheels come after the body to cover its lower edge. They reach 8 * s below the base point,
    // so the wreck stands lower than the y given to it.
    for (float x : {-34.f, 34.f}) {
        Solid(img, Shape::Circle({base.x + x * s, base.y - 4 * s}, 12 * s), Color::rgb(0x22242a), 2.f, false, false);
        img.FillCircle({base.x + x * s, base.y - 4 * s}, 5 * s, Color::rgb(0x6a6f78));
    }
    img.FillShape(Shape::Circle({base.x + 20 * s, base.y - 24 * s}, 5 * s) |
                      Shape::Circle({base.x - 40 * s, base.y - 20 * s}, 4 * s),
                  Color::rgb(0x4a2a14, 0.8f));
}

// The strip shares its top edge with the ground picture, so the same horizon value works in both.
// Props stand a few pixels below the line, which makes their feet overlap the field instead of
// floating on its edge.
Image Frame(int map) {
    const Theme& t = kThemes[map];
    Image img(kW, kFrameH);
    const float y = kFrameHorizon + 6;
    // Props along the horizon; a wreck somewhere on the right.
    struct Prop {
        float x;
        int kind;
        float s;
    };
    std::vector<Prop> props;
    for (int i = 0; i < 22; ++i) {
        const Vector2 s = Scatter(t.seed + 71, i);
        // Positions run from 220 to 1320, so a prop may be cut by the right edge, but none starts
        // over the defence line's left end. Scales lie between 0.75 and 1.15.
        props.push_back({220 + s.x * (kW - 180), i % 4, 0.75f + 0.4f * s.y});
    }
    // Smaller props count as further away and are drawn first, so that larger ones overlap them.
    std::sort(props.begin(), props.end(), [](const Prop& a, const Prop& b) { return a.s < b.s; });
    // Every map goes from back to front and picks its props by kind. The meadow puts trees behind
    // the fence and bushes before it, and leaves kind 2 out; the desert uses only kinds 0 and 2.
    if (map == 0) {
        for (const Prop& p : props)
            if (p.kind == 0) Tree(img, {p.x, y}, p.s * 0.85f, Color::rgb(0x3f8f2a));
        Fence(img, y + 4, Color::rgb(0x9a6a3a), t.seed);
        for (const Prop& p : props)
            if (p.kind == 1 || p.kind == 3) Bush(img, {p.x, y + 10}, p.s * 0.8f, Color::rgb(0x4fa232));
        Wreck(img, {1010, y + 8}, 0.9f, Color::rgb(0xc23a2a));
    } else if (map == 1) {
        for (const Prop& p : props)
            if (p.kind == 0) Wall(img, {p.x, y + 4}, p.s, Color::rgb(0xc7a27a));
        for (const Prop& p : props)
            if (p.kind == 2) Cactus(img, {p.x, y + 8}, p.s * 0.8f);
        Fence(img, y + 6, Color::rgb(0x8a5a32), t.seed);
        Wreck(img, {880, y + 8}, 0.9f, Color::rgb(0x4a6a8a));
    } else {
        for (const Prop& p : props)
            if (p.kind != 3) Pine(img, {p.x, y + 2}, p.s * 1.1f, Color::rgb(0x2e6a4a), true);
        Fence(img, y + 6, Color::rgb(0x6a4a32), t.seed);
        Wreck(img, {1060, y + 8}, 0.9f, Color::rgb(0x6a7a4a));
        // The snow drifts come last so that they bury the feet of pines, fence and wreck.
        for (const Prop& p : props)
            if (p.kind == 3) img.FillEllipse({p.x, y + 8}, {34 * p.s, 7 * p.s}, Color{1, 1, 1, 0.9f});
    }
    // Fade the strip's lower edge into the field.
    return img;
}

void AddRecipes(Recipes& r) {
    // The lambdas run long after this loop has ended, so m is captured by value. At kPpu the
    // ground measures 19.2 by 10.8 units and the frame 19.2 by 2.7, both with the pivot in the
    // middle.
    for (int m = 0; m < 3; ++m)
        r.push_back({"battlefield/ground_" + std::to_string(m + 1), [m] {
                         return Piece(Ground(m), {}, {0.5f, 0.5f}, kPpu);
                     }});
    for (int m = 0; m < 3; ++m)
        r.push_back({"battlefield/frame_" + std::to_string(m + 1), [m] {
                         return Piece(Frame(m), {}, {0.5f, 0.5f}, kPpu);
                     }});
}

}  // namespace

void BuildBattleLevelArt(int threads) {
    // Built once, on the first call, and kept for the life of the program. The jobs hold pointers
    // into this list, so it must not grow or be rebuilt while they are in use.
    static const Recipes list = [] {
        Recipes r;
        AddRecipes(r);
        return r;
    }();
    std::vector<const Recipe*> jobs;
    for (const Recipe& r : list) jobs.push_back(&r);
    // The three grounds are the heavy ones and come first in the list.
    DrawAndAdd(jobs, threads);
}

}  // namespace barricade::content::art
