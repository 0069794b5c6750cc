// Level-map button faces and the full-screen backgrounds.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "content/art/kit.h"
#include "content/art/ui_parts.h"

namespace barricade::content::art {

using eng::Color;
using eng::Image;
using eng::Paint;
using eng::Shape;
using eng::Vector2;

namespace {

// The road's control points and much of the title screen are plain pixel positions for a 1280 x
// 720 picture, so changing these sizes alone would leave the road, the moon and the ground line
// where they are.
constexpr int kBgW = 1280, kBgH = 720;
// 1280 / 19.2 is about 66.7 pixels per unit, which makes the picture 720 / 66.7 = 10.8 units high.
constexpr float kBgPpu = kBgW / 19.2f;  // spans the 19.2-unit wide picture

// Deterministic scatter: the i-th point of a seed, in [0,1)^2.
Vector2 Scatter(uint32_t seed, int i) {
    // Unsigned arithmetic wraps, so the same seed and index give the same point on every run.
    uint32_t h = seed * 0x9e3779b1u + uint32_t(i) * 0x85ebca6bu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    // The low 16 bits over 65536 reach at most 65535 / 65536, so the value stays below 1.
    // MapBackground leans on this when it turns x * 3 into a size index.
    const float a = (h & 0xffff) / 65536.f;
    // Mixes once more before y is taken; reusing the same bits would put every point on the
    // diagonal.
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return {a, (h & 0xffff) / 65536.f};
}

// --- level buttons -----------------------------------------------------

constexpr Vector2 kFaceCentre{68, 62};

// `stars` counts gold stars from the left: 2 gives gold, gold, empty. Any negative value drops the
// whole row, while 0 would draw three empty stars.
Image LevelFace(const Tone& t, int stars, bool locked) {
    // The height 150 is repeated in kFacePivot, whose y counts from the bottom: 1 - 62 / 150 is
    // about 0.587. Changing one without the other would move the level number off the face.
    Image img = Canvas(136, 150);
    const Shape disc = Shape::Circle(kFaceCentre, 56);
    GlossyBody(img, disc, t, 4.5f, 8.f);
    img.StrokeShape(Shape::Circle({kFaceCentre.x, kFaceCentre.y - 4}, 38), 2.5f, {1, 1, 1, 0.22f});
    if (locked) {
        // Padlock hung over the face; the level number is not shown on a locked level.
        const Shape shackle = Shape::Arc({68, 50}, 13, 5, 180, 360) | Shape::Bar({55, 50}, {55, 58}, 5) |
                              Shape::Bar({81, 50}, {81, 58}, 5);
        Solid(img, shackle, Paint::Linear({0, 32}, {0, 58}, Color::rgb(0xf2f4f7), Color::rgb(0x707985)), 3.f, false,
              false);
        // Painted after the shackle: its legs run down to y 58 and the body starts at 54, so the
        // overlap hides their ends.
        const Shape body = Shape::RoundRect(46, 54, 44, 32, 8);
        Solid(img, body, Paint::Linear({0, 54}, {0, 86}, pal::kGoldLight, pal::kGoldDark), 3.5f, true, true);
        img.FillShape(Shape::Circle({68, 67}, 5) | Shape::Polygon({{65, 68}, {71, 68}, {73, 79}, {63, 79}}),
                      Color::rgb(0x3a2106));
    }
    const Vector2 spots[3] = {{34, 118}, {68, 128}, {102, 118}};
    const float rots[3] = {-104, -90, -76};
    // The middle star comes last so that it lies over its two neighbours.
    for (int i : {0, 2, 1}) {
        if (stars < 0) break;
        if (i < stars)
            GoldStar(img, spots[i], i == 1 ? 21.f : 18.f, rots[i]);
        else
            EmptyStar(img, spots[i], i == 1 ? 21.f : 18.f, rots[i]);
    }
    return img;
}

// Pivot at the disc's centre, so a level number centred on the sprite sits on the face.
constexpr Vector2 kFacePivot{0.5f, 1.f - kFaceCentre.y / 150.f};

// --- backgrounds ---------------------------------------------------------

struct Ground {
    // `low` and `high` are the two ends of the main blend; `spot` is mixed in on top where a finer
    // noise peaks.
    Color low, high, spot;
    // Noise units per pixel of the quarter-size image: at 0.02 one unit spans 50 small pixels, or
    // 200 in the finished picture.
    float scale;
    uint32_t seed;
};

// Soft noisy ground, computed at quarter size and smoothed up.
Image GroundTexture(const Ground& g) {
    if (Image::SizesOnly()) return Image(kBgW, kBgH);  // sizes only: nothing to paint
    Image small(kBgW / 4, kBgH / 4);
    for (int y = 0; y < small.Height(); ++y)
        for (int x = 0; x < small.Width(); ++x) {
            const float n = eng::Fbm(x * g.scale, y * g.scale, 4, g.seed);
            // Three times the frequency and a different seed, so the spots are smaller than the
            // main patches and do not follow them.
            const float m = eng::ValueNoise(x * g.scale * 3.f, y * g.scale * 3.f, g.seed + 7);
            // Stretches the middle of the noise range over the whole blend: 0.3 or less gives pure
            // `low`, about 0.75 or more gives pure `high`.
            Color c = eng::Mix(g.low, g.high, std::clamp((n - 0.3f) * 2.2f, 0.f, 1.f));
            // Spots fade in from nothing at 0.6, which avoids a hard rim, and stop at 55% so the
            // ground still shows through.
            if (m > 0.6f) c = eng::Mix(c, g.spot, std::min((m - 0.6f) * 1.6f, 0.55f));
            small.Set(x, y, Image::FromColor(c));
        }
    return small.Resized(kBgW, kBgH);
}

// Darkened corners; the middle 70% of the radius is left alone.
void Vignette(Image& img, float strength) {
    if (!img.HasPixels()) return;
    const float cx = kBgW * 0.5f, cy = kBgH * 0.5f, r = kBgW * 0.62f;
    for (int y = 0; y < kBgH; ++y) {
        // Stretching y by 1 / 0.62 turns the circle into a wide ellipse. The middle of the right
        // edge lies at 640 / 793.6 = 0.81 of the radius, the middle of the top edge at 0.73, and
        // the corners lie beyond 1.
        const float dy = (y + 0.5f - cy) / 0.62f;
        for (int x = 0; x < kBgW; ++x) {
            const float dx = x + 0.5f - cx;
            const float t = std::sqrt(dx * dx + dy * dy) / r;
            if (t <= 0.7f) continue;
            // Rises evenly from 0 at 70% of the radius to full `strength` at the radius, then
            // holds. At 0.81 that is about 35% of `strength`.
            img.Blend(x, y, {0, 0, 0, 1}, strength * std::min((t - 0.7f) / 0.3f, 1.f));
        }
    }
}

// The road the level buttons follow, a lazy S across the map, smoothed
// through its control points (Catmull-Rom).
std::vector<Vector2> RoadPath() {
    // The first and last points only steer the curve's direction at its ends. The drawn road runs
    // from the second point to the last but one, both outside the picture, so its round ends are
    // not seen.
    const std::vector<Vector2> k{{-60, 610}, {-40, 600},  {180, 560},  {360, 610},  {560, 520},
                                 {560, 380}, {380, 300},  {420, 160},  {640, 120},  {860, 190},
                                 {900, 340}, {1060, 420}, {1180, 560}, {1330, 600}, {1360, 610}};
    std::vector<Vector2> out;
    // Each step needs one point before and two after, so i runs from 1 to 12. Twelve stretches of
    // eight samples plus the closing point make 97 points.
    for (size_t i = 1; i + 2 < k.size(); ++i) {
        // t stops at 7/8 because the next stretch starts with the same point; a repeated point
        // would add a capsule of no length.
        for (int s = 0; s < 8; ++s) {
            const float t = s / 8.f, t2 = t * t, t3 = t2 * t;
            // At t = 0 everything but k[i] * 2 drops out and the half brings it back to k[i], so
            // the road passes exactly through its control points.
            out.push_back((k[i] * 2.f + (k[i + 1] - k[i - 1]) * t +
                           (k[i - 1] * 2.f - k[i] * 5.f + k[i + 1] * 4.f - k[i + 2]) * t2 +
                           (k[i] * 3.f - k[i - 1] - k[i + 1] * 3.f + k[i + 2]) * t3) *
                          0.5f);
        }
    }
    out.push_back(k[k.size() - 2]);
    return out;
}

Shape RoadShape(float halfWidth) {
    const auto p = RoadPath();
    std::vector<Shape> segs;
    // Neighbouring capsules share a round end, which fills the outer side of each bend without
    // gaps.
    for (size_t i = 1; i < p.size(); ++i) segs.push_back(Shape::Capsule(p[i - 1], p[i], halfWidth));
    return Shape::UnionAll(segs);
}

void Road(Image& img, Color edge, Color dirt, uint32_t seed) {
    // One baked shape serves the three fills, the stroke and the 70 distance tests below, instead
    // of the union of 96 capsules each time.
    const Shape road = RoadShape(30).Baked(12, 2);
    // The fills go from widest to narrowest, each covering the middle of the one before. What
    // stays visible is a 4 pixel soft rim, a 3 pixel edge and then the dirt.
    img.FillShape(road.Offset(7), eng::WithAlpha(eng::Shade(edge, -0.3f), 0.5f));
    img.FillShape(road.Offset(3), edge);
    img.FillShape(road, Paint::Func([=](float x, float y) {
                      const float n = eng::Fbm(x * 0.035f, y * 0.035f, 2, seed);
                      return eng::Shade(dirt, (n - 0.5f) * 0.35f);
                  }));
    img.StrokeShape(road, 7, {0, 0, 0, 0.12f}, eng::StrokeAlign::Inside);
    // Stones along the way.
    for (int i = 0; i < 70; ++i) {
        const Vector2 s = Scatter(seed, i);
        const Vector2 p{s.x * kBgW, s.y * kBgH};
        const float d = road.Distance(p);
        // Distance is negative inside the road. With a half width of 30 this keeps stones 4 pixels
        // off the edge and 4 off the centre line. The 70 is therefore a number of tries, not of
        // stones.
        if (d > -4.f || d < -26.f) continue;
        img.FillEllipse(p, {3.5f, 2.5f}, eng::WithAlpha(eng::Shade(dirt, -0.35f), 0.7f));
    }
}

// `base` is the foot of the trunk and all sizes grow with `s`. The crown reaches up to 82 * s
// above it, which matters for the room a stamp needs.
void Tree(Image& img, Vector2 base, float s, Color leaf, bool snow) {
    img.FillEllipse({base.x + 6 * s, base.y + 2 * s}, {30 * s, 10 * s}, {0, 0, 0, 0.3f});
    const Shape trunk = Shape::RoundRect(base.x - 5 * s, base.y - 26 * s, 10 * s, 28 * s, 3 * s);
    Solid(img, trunk, Color::rgb(0x6b3e1f), 2.5f, false, false);
    const Shape crown = Shape::UnionAll(
        {Shape::Circle({base.x, base.y - 58 * s}, 24 * s), Shape::Circle({base.x - 18 * s, base.y - 36 * s}, 20 * s),
         Shape::Circle({base.x + 18 * s, base.y - 38 * s}, 21 * s), Shape::Circle({base.x, base.y - 32 * s}, 20 * s)});
    Solid(img, crown,
          Paint::Radial({base.x - 10 * s, base.y - 66 * s}, 64 * s, eng::Shade(leaf, 0.35f), eng::Shade(leaf, -0.35f)),
          3.f, false, false);
    if (snow) img.FillShapeClipped(crown.Translated({0, 10 * s}).Offset(-2), crown, {0.95f, 0.97f, 1.f, 0.0f});
    // Whitens the part of the crown higher than 60 * s above the foot, its top 22 * s. The
    // rectangle is far wider than the tree and depends on the clip to stay within the crown.
    if (snow) img.FillShapeClipped(Shape::RoundRect(0, 0, kBgW, base.y - 60 * s), crown, {0.95f, 0.97f, 1.f, 0.9f});
}

void Pine(Image& img, Vector2 base, float s, Color leaf) {
    img.FillEllipse({base.x + 5 * s, base.y + 2 * s}, {22 * s, 7 * s}, {0, 0, 0, 0.3f});
    Shape tiers;
    // Tiers rise by 22 * s but are 34 * s tall, so each tucks 12 * s into the one below. Half
    // widths go 28, 22, 16, narrowing towards the top.
    for (int i = 0; i < 3; ++i) {
        const float y = base.y - 14 * s - i * 22 * s, w = (28 - i * 6) * s;
        tiers = tiers | Shape::Polygon({{base.x, y - 34 * s}, {base.x + w, y}, {base.x - w, y}}).Offset(2 * s);
    }
    // The trunk goes in before the tiers, which then cover its upper end.
    Solid(img, Shape::RoundRect(base.x - 4 * s, base.y - 16 * s, 8 * s, 16 * s, 2 * s), Color::rgb(0x5b3519), 2.f,
          false, false);
    Solid(img, tiers,
          Paint::Linear({base.x - 20 * s, 0}, {base.x + 20 * s, 0}, eng::Shade(leaf, 0.2f), eng::Shade(leaf, -0.3f)),
          2.5f, false, false);
    // The shifted copies stick out past the tree, so the clip to `tiers` is what keeps the snow
    // inside its outline.
    img.FillShapeClipped(tiers.Translated({3 * s, 7 * s}) - tiers.Translated({0, 2 * s}), tiers, {1, 1, 1, 0.85f});
}

// `c` lies on the ground line under the rock, not at its middle: the body rises 20 * s above it
// before the rounding adds 3 * s.
void Rock(Image& img, Vector2 c, float s, Color col) {
    const Shape r = Shape::Polygon({{c.x - 20 * s, c.y},
                                    {c.x - 14 * s, c.y - 14 * s},
                                    {c.x + 2 * s, c.y - 20 * s},
                                    {c.x + 18 * s, c.y - 10 * s},
                                    {c.x + 22 * s, c.y}})
                        .Offset(3 * s);
    img.FillEllipse({c.x + 4 * s, c.y + 3 * s}, {26 * s, 6 * s}, {0, 0, 0, 0.25f});
    Solid(img, r, Paint::Linear({0, c.y - 22 * s}, {0, c.y + 3 * s}, eng::Shade(col, 0.3f), eng::Shade(col, -0.3f)),
          2.5f, false, false);
}

void Ruin(Image& img, Vector2 base, float s, Color wall) {
    const Shape block = Shape::Polygon({{base.x - 34 * s, base.y},
                                        {base.x - 34 * s, base.y - 50 * s},
                                        {base.x - 16 * s, base.y - 60 * s},
                                        {base.x - 4 * s, base.y - 44 * s},
                                        {base.x + 12 * s, base.y - 54 * s},
                                        {base.x + 34 * s, base.y - 38 * s},
                                        {base.x + 34 * s, base.y}});
    const Shape windows = Shape::RoundRect(base.x - 24 * s, base.y - 36 * s, 12 * s, 14 * s, 2 * s) |
                          Shape::RoundRect(base.x + 8 * s, base.y - 30 * s, 12 * s, 14 * s, 2 * s);
    img.FillEllipse({base.x + 8 * s, base.y + 2 * s}, {44 * s, 8 * s}, {0, 0, 0, 0.3f});
    // The windows are cut out rather than painted over, so the wall's outline also runs round each
    // opening; the dark fill afterwards closes the holes.
    Solid(img, block - windows,
          Paint::Linear({0, base.y - 60 * s}, {0, base.y}, eng::Shade(wall, 0.15f), eng::Shade(wall, -0.35f)), 2.5f,
          false, false);
    img.FillShape(windows, Color::rgb(0x161a24));
}

void DrawThing(Image& img, int map, int kind, Vector2 p, float sc);

// `map` counts from 0 and indexes three-entry tables without a check, so it must be 0, 1 or 2. The
// layers depend on their order: ground, road, decorations, then the vignette over all of them.
Image MapBackground(int map) {
    static const Ground grounds[3] = {
        {Color::rgb(0x5f9b35), Color::rgb(0x8cc43f), Color::rgb(0xb6d95a), 0.02f, 101},
        {Color::rgb(0xc99a5a), Color::rgb(0xe6c07c), Color::rgb(0xa8733c), 0.025f, 202},
        {Color::rgb(0x7e8da4), Color::rgb(0xdfe8f2), Color::rgb(0xf7fbff), 0.02f, 303},
    };
    const Ground& g = grounds[map];
    Image img = GroundTexture(g);
    const Color roadEdge[3] = {Color::rgb(0x6b4a22), Color::rgb(0x8a5a2a), Color::rgb(0x4a5164)};
    const Color roadDirt[3] = {Color::rgb(0xd9b27a), Color::rgb(0xf0d7a4), Color::rgb(0xa7adba)};
    Road(img, roadEdge[map], roadDirt[map], 11u + uint32_t(map));
    // Must have the same half width as the shape in Road, or the clearances below would be
    // measured from an edge that is not the painted one.
    const Shape road = RoadShape(30);

    // Decorations, sorted top to bottom so nearer things overlap farther ones.
    std::vector<std::pair<Vector2, int>> things;
    for (int i = 0; i < 140; ++i) {
        const Vector2 s = Scatter(900u + uint32_t(map), i);
        // Spreads points from -40 to 1320 across and from -10 to 770 down, so some decorations are
        // cut by the picture's edge instead of all stopping short of it.
        const Vector2 p{s.x * (kBgW + 80) - 40, s.y * (kBgH + 60) - 10};
        // Keep the road clear of trunks and of the crowns above them.
        if (road.Distance(p) < 40.f || road.Distance({p.x, p.y - 50.f}) < 46.f) continue;
        // The index travels with the point because kind and size are taken from it; after the
        // sort, the place in the list no longer tells them.
        things.push_back({p, i});
    }
    std::sort(things.begin(), things.end(), [](auto& a, auto& b) { return a.first.y < b.first.y; });
    // Each kind of decoration is drawn once per size and stamped.
    constexpr int kStampW = 160, kStampH = 170;
    constexpr Vector2 kAnchor{80, 140};
    std::map<int, Image> stamps;
    for (auto& [p, i] : things) {
        // x is below 1, so the bucket is 0, 1 or 2 and the scale 0.8, 1.0 or 1.2.
        const int bucket = int(Scatter(77, i).x * 3.f);
        const float sc = 0.8f + 0.2f * bucket;
        const int kind = i % 5;
        // Buckets stay below 8, so no two pairs share a key: kind 2 with bucket 1 gives 17. Five
        // kinds in three sizes mean at most 15 drawings for up to 140 stamps.
        const int key = kind * 8 + bucket;
        auto it = stamps.find(key);
        if (it == stamps.end()) {
            // The largest tree, at scale 1.2, rises about 98 pixels above its foot and a pine
            // about 110, both within the 140 above the anchor. A taller decoration needs a larger
            // stamp and a lower anchor.
            Image st = Canvas(kStampW, kStampH);
            DrawThing(st, map, kind, kAnchor, sc);
            it = stamps.emplace(key, std::move(st)).first;
        }
        // Puts the anchor, the thing's foot, on p: for p = (100, 200) the stamp's corner goes to
        // (20, 60).
        img.Blit(it->second, int(p.x - kAnchor.x), int(p.y - kAnchor.y));
    }
    Vignette(img, map == 2 ? 0.55f : 0.4f);
    return img;
}

void DrawThing(Image& img, int map, int kind, Vector2 p, float sc) {
    // `kind` runs from 0 to 4 in equal shares, so the ranges set the mix: three in five candidates
    // on map 0 are trees, two in five on map 2 are pines.
    switch (map) {
        case 0:
            if (kind < 3)
                Tree(img, p, sc, Color::rgb(kind == 0 ? 0x3f8f2a : 0x4fa232), false);
            else if (kind == 3)
                Rock(img, p, sc * 0.8f, Color::rgb(0x8b9099));
            else
                img.FillEllipse(p, {14 * sc, 8 * sc}, eng::WithAlpha(Color::rgb(0x3c7a22), 0.7f));
            break;
        case 1:
            if (kind < 2)
                Rock(img, p, sc, Color::rgb(0xb07a45));
            else if (kind == 2)
                Ruin(img, p, sc * 0.8f, Color::rgb(0xc7a27a));
            else
                img.FillShape(Shape::Capsule(p, {p.x + 26 * sc, p.y - 4 * sc}, 1.5f) |
                                  Shape::Capsule({p.x + 8 * sc, p.y}, {p.x + 4 * sc, p.y - 16 * sc}, 1.5f) |
                                  Shape::Capsule({p.x + 16 * sc, p.y - 2 * sc}, {p.x + 24 * sc, p.y - 18 * sc}, 1.5f),
                              Color::rgb(0x6b4a2a));
            break;
        default:
            if (kind < 2)
                Pine(img, p, sc, Color::rgb(0x2e6a4a));
            else if (kind < 4)
                Ruin(img, p, sc, Color::rgb(0x6f7686));
            else
                Rock(img, p, sc * 0.8f, Color::rgb(0x9aa3b4));
            break;
    }
}

// Dusk over a ruined town, a barricade in front: the title screen.
Image MenuBackground() {
    Image img(kBgW, kBgH);
    img.FillShape(Shape::RoundRect(0, 0, kBgW, kBgH), Paint::Linear({0, 0}, {0, 470},
                                                                    {{0.f, Color::rgb(0x1a1038)},
                                                                     {0.45f, Color::rgb(0x4a1f5a)},
                                                                     {0.8f, Color::rgb(0xc2413a)},
                                                                     {1.f, Color::rgb(0xffa04a)}}));
    // Moon with a halo.
    img.FillCircle({980, 150}, 160, Paint::Radial({980, 150}, 160, {1.f, 0.85f, 0.7f, 0.45f}, {1.f, 0.6f, 0.5f, 0.f}));
    // The light's centre sits 20 pixels up and left of the disc's own, which makes the moon look
    // round.
    img.FillCircle({980, 150}, 72, Paint::Radial({960, 130}, 90, Color::rgb(0xfff6dc), Color::rgb(0xf3c890)));
    for (auto [p, r] : {std::pair{Vector2{955, 130}, 12.f}, {{1005, 175}, 16.f}, {{1010, 120}, 7.f}})
        img.FillCircle(p, r, {0.8f, 0.55f, 0.4f, 0.35f});
    // Clouds: blurred bands.
    for (int i = 0; i < 7; ++i) {
        // One point sets both place and size, so clouds further right are wider and lower ones are
        // thicker.
        const Vector2 s = Scatter(55, i);
        eng::Mask m =
            eng::Mask::FromShape(Shape::Ellipse({s.x * kBgW, 60 + s.y * 220}, {140 + s.x * 90, 18 + s.y * 10}), 30);
        m.Blur(22);
        img.FillMask(m, {0.35f, 0.15f, 0.35f, 0.55f});
    }
    // Far skyline, then near ruins, darker as they come closer.
    auto skyline = [&](uint32_t seed, float base, float minH, float maxH, float minW, Color col, bool lights) {
        std::vector<Shape> b;
        std::vector<Shape> windows;
        float x = -20.f;
        // Buildings are 1 to 2 times `minW` wide, so their number is not fixed; the row simply
        // runs on until it passes the right edge.
        for (int i = 0; x < kBgW + 40; ++i) {
            const Vector2 s = Scatter(seed, i);
            const float w = minW + s.x * minW, h = minH + s.y * (maxH - minH);
            // The extra 300 carries each wall below the picture's bottom, so no sky shows under
            // the row whatever lies in front.
            Shape bld = Shape::RoundRect(x, base - h, w, h + 300, 2);
            // Every third building loses its top right corner. The cut goes 2 pixels past the roof
            // and the side so that no thin strip is left standing.
            if (i % 3 == 1)
                bld = bld -
                      Shape::Polygon(
                          {{x + w * 0.3f, base - h - 2}, {x + w + 2, base - h - 2}, {x + w + 2, base - h + h * 0.35f}});
            b.push_back(bld);
            if (lights)
                for (int k = 0; k < 6; ++k) {
                    const Vector2 q = Scatter(seed * 3 + uint32_t(i), k);
                    // Leaves fewer than six windows on most walls. The survivors have q.x of at
                    // least 0.55, which also places them: 0.2 + 0.7 * 0.55 is about 0.59 of the
                    // height, less 20 pixels.
                    if (q.x < 0.55f) continue;
                    windows.push_back(
                        Shape::RoundRect(x + 6 + q.y * (w - 18), base - h * (0.2f + 0.7f * q.x) + 20, 7, 9, 1));
                }
            x += w + s.y * 10.f;
        }
        img.FillShape(Shape::UnionAll(b), col);
        if (!windows.empty()) img.FillShape(Shape::UnionAll(windows), {1.f, 0.75f, 0.35f, 0.8f});
    };
    skyline(7, 470, 80, 210, 50, Color::rgb(0x3a2146), false);
    skyline(8, 520, 60, 170, 70, Color::rgb(0x23142e), true);
    // Fog over the street.
    eng::Mask fog = eng::Mask::FromShape(Shape::RoundRect(-100, 480, kBgW + 200, 90, 40), 40);
    fog.Blur(36);
    img.FillMask(fog, {0.95f, 0.55f, 0.45f, 0.35f});
    // Ground, its far edge lost in a second bank of fog.
    img.FillShape(Shape::RoundRect(-10, 540, kBgW + 20, 200),
                  Paint::Linear({0, 540}, {0, 720}, Color::rgb(0x2a1a22), Color::rgb(0x120a10)));
    eng::Mask low = eng::Mask::FromShape(Shape::RoundRect(-100, 525, kBgW + 200, 40, 20), 30);
    low.Blur(24);
    img.FillMask(low, {0.75f, 0.4f, 0.4f, 0.35f});
    // Barricade: sandbags and crossed planks on both sides, leaving the middle for the logo.
    for (int side = 0; side < 2; ++side) {
        const float x0 = side == 0 ? 20.f : kBgW - 420.f;
        for (int k = 0; k < 2; ++k) {
            // The right side mirrors the left by flipping the sign: -24 and 20 degrees become 24
            // and -20.
            const float a = (k == 0 ? -24.f : 20.f) * (side ? -1.f : 1.f);
            const Vector2 c{x0 + 200, 560};
            const Shape plank = Shape::RoundRect(c.x - 190, c.y - 18, 380, 36, 4).Rotated(a, c);
            Solid(img, plank, WoodPaint(Color::rgb(0x8a5a32), false, 40u + uint32_t(k + side * 2)), 3.5f, false, true);
            // Nails sit 150 pixels from the centre along the turned plank, inside its half length
            // of 190, so they must use the same angle as the plank.
            Nail(img, {c.x + std::cos(a * eng::mathf::Deg2Rad) * 150, c.y + std::sin(a * eng::mathf::Deg2Rad) * 150},
                 4);
            Nail(img, {c.x - std::cos(a * eng::mathf::Deg2Rad) * 150, c.y - std::sin(a * eng::mathf::Deg2Rad) * 150},
                 4);
        }
        for (int row = 0; row < 3; ++row)
            for (int k = 0; k < 5 - row; ++k) {
                // Each row moves in by 36, half the spacing of 72, so a bag rests between two
                // below. Rows rise by 40 while bags are 44 tall, and the upper ones, drawn later,
                // overlap the lower.
                const Vector2 c{x0 + 60 + k * 72 + row * 36, 690.f - row * 40};
                Solid(img, Shape::Ellipse(c, {40, 22}),
                      Paint::Linear({0, c.y - 22}, {0, c.y + 22}, Color::rgb(0xb89a6a), Color::rgb(0x6b5332)), 3.f,
                      false, false);
                img.FillShapeClipped(Shape::Bar({c.x - 40, c.y}, {c.x + 40, c.y}, 1.f), Shape::Ellipse(c, {38, 20}),
                                     {0.2f, 0.12f, 0.05f, 0.5f});
            }
    }
    Vignette(img, 0.6f);
    return img;
}

}  // namespace

void AddSceneRecipes(Recipes& r) {
    r.push_back({"level/open", [] { return Piece(LevelFace(tone::kOrange, -1, false), {}, kFacePivot); }});
    r.push_back({"level/locked", [] {
                     Image img = LevelFace(tone::kStone, -1, true);
                     return Piece(std::move(img), {}, kFacePivot);
                 }});
    // The lambda runs long after the loop has ended, so it must hold its own copy of k.
    for (int k = 1; k <= 3; ++k)
        r.push_back({"level/done_" + std::to_string(k),
                     [k] { return Piece(LevelFace(tone::kGreen, k, false), {}, kFacePivot); }});
    r.push_back({"bg/menu", [] { return Piece(MenuBackground(), {}, {0.5f, 0.5f}, kBgPpu); }});
    for (int m = 1; m <= 3; ++m)
        r.push_back({"bg/map_" + std::to_string(m), [m] {
                         return Piece(MapBackground(m - 1), {}, {0.5f, 0.5f}, kBgPpu);
                     }});
}

}  // namespace barricade::content::art
