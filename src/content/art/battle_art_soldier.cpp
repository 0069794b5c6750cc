// The soldier (facing right), the three defences and the battlefield.
#include <cmath>

#include "content/art/battle_art_parts.h"

namespace barricade::content::art::battle {

using eng::Color;
using eng::Image;
using eng::Paint;
using eng::Shape;
using eng::Vector2;

namespace {

constexpr Color kSkin = Color::rgb(0xf0b98a);
constexpr Color kOlive = Color::rgb(0x5f7038);
// Shared by the waist at the bottom of SoldierTorso and by SoldierLeg, so the trousers stay one
// colour across the hip joint. It is also the helmet band and the sleeve band.
constexpr Color kOliveDark = Color::rgb(0x3f4a24);
// Colours both the soldier's vest and the sandbags, so a change here recolours the walls and the
// icon too.
constexpr Color kTan = Color::rgb(0xb99a62);
constexpr Color kBoot = Color::rgb(0x3a2c20);

// ---- soldier ---------------------------------------------------------------

Image SoldierHead() {
    // Coordinates are canvas pixels with y growing downwards, while the pivots in
    // AddSoldierRecipes count upwards from the bottom. The neck goes in before the face, which
    // then overlaps its top by 7 px (52 to 59).
    Image img = Canvas(66, 66);
    const Shape face = Shape::Ellipse({34, 38}, {20, 21}) | Shape::Ellipse({48, 44}, {8, 6});
    const Shape neck = Shape::RoundRect(24, 52, 18, 14, 4);
    Part(img, neck, eng::Shade(kSkin, -0.12f));
    Part(img, face, kSkin);
    // One pixel in from the edge, so tints clipped to it cannot touch the ink outline that Part
    // draws.
    const Shape in = face.Offset(-1.f);
    img.FillShapeClipped(Shape::Ellipse({36, 56}, {20, 9}), in,
                         eng::WithAlpha(Color::rgb(0x6a5040), 0.35f));  // stubble
    Eye(img, {44, 38}, 4.f, Color::rgb(0x3a6ab0));
    img.FillShape(Shape::Capsule({38, 31}, {49, 32}, 2.f), Color::rgb(0x4a3020));
    img.FillShape(Shape::Capsule({40, 50}, {50, 49}, 1.6f), Color::rgb(0x8a3a2a));
    img.FillShape(Shape::Ellipse({22, 40}, {4, 6}), eng::Shade(kSkin, -0.15f));
    // Helmet with a band and goggles.
    const Shape dome = Shape::Ellipse({32, 26}, {26, 20}) & Shape::HalfPlane({0, 30}, {0, 1});
    // Spans y 26 to 33 and so hides the straight cut through the dome at y 30.
    const Shape rim = Shape::RoundRect(4, 26, 58, 7, 3.5f);
    // Dome and rim are joined before drawing, so one outline runs round both and no ink line
    // separates them.
    Part(img, dome | rim, kOlive, 3.f);
    const Shape hin = (dome | rim).Offset(-1.f);
    img.FillShapeClipped(Shape::RoundRect(0, 20, 66, 5), hin, kOliveDark);
    img.FillShapeClipped(Shape::Ellipse({26, 12}, {10, 4}), hin, eng::WithAlpha(Color::white(), 0.35f));
    // The grown shape in ink comes first; the lens painted over it leaves a 1.5 px border.
    img.FillShape(Shape::RoundRect(30, 15, 24, 9, 4.5f).Offset(1.5f), pal::kInk);
    img.FillShape(Shape::RoundRect(30, 15, 24, 9, 4.5f),
                  Paint::Linear({0, 15}, {0, 24}, Color::rgb(0xd0f0ff), Color::rgb(0x3a80b8)));
    return img;
}

// Builds the torso from the shirt outwards: each layer is clipped to the body shrunk by 1 px, so
// the outline drawn first stays visible.
Image SoldierTorso() {
    Image img = Canvas(60, 72);
    const Shape body = Shape::Polygon({{10, 4}, {48, 4}, {56, 22}, {54, 66}, {8, 66}, {4, 24}}).Offset(-2).Offset(2);
    Part(img, body, kOlive);
    const Shape in = body.Offset(-1.f);
    // Vest with pouches over the shirt.
    const Shape vest = Shape::RoundRect(8, 14, 44, 40, 6) & in;
    // The vest's ink border is clipped as well; otherwise its extra 1.5 px could spill over the
    // torso's own outline.
    img.FillShape(vest.Offset(1.5f) & in, pal::kInk);
    Region(img, vest, in, kTan);
    // The pouches cover x 14 to 28 and 32 to 46, well inside the vest (8 to 52), so each can serve
    // as its own clip.
    for (float x : {14.f, 32.f}) {
        const Shape pouch = Shape::RoundRect(x, 30, 14, 14, 3);
        img.FillShape(pouch.Offset(1.2f), pal::kInk);
        Region(img, pouch, pouch, eng::Shade(kTan, -0.1f));
        img.FillShape(Shape::RoundRect(x, 30, 14, 4, 2), eng::Shade(kTan, -0.3f));
    }
    // The open collar ends in a point at y 12, just above the vest's top edge at 14.
    Region(img, Shape::Polygon({{22, 0}, {38, 0}, {30, 12}}), in, kSkin);
    // Starts where the vest ends and runs past the body's bottom on purpose; the clip trims it to
    // the torso's outline. The belt and buckle then go over its upper 5 px.
    Region(img, Shape::RoundRect(0, 54, 60, 20), in, kOliveDark);
    img.FillShapeClipped(Shape::RoundRect(0, 54, 60, 5), in, Color::rgb(0x2a2218));
    img.FillShape(Shape::RoundRect(27, 54, 8, 5, 1.5f), pal::kGold);
    return img;
}

// Draws one leg with the toe to the right. The hip is at the top of the canvas, where the recipe
// puts the pivot.
Image SoldierLeg() {
    Image img = Canvas(28, 64);
    const Shape leg = Shape::Capsule({14, 8}, {13, 50}, 9.f);
    Part(img, leg, kOliveDark);
    const Shape in = leg.Offset(-1.f);
    // Three patches step down and to the right: centres (10, 14), (16, 27) and (22, 40). The last
    // spans x 17 to 27 but the leg ends near 21 there, so the clip cuts it off.
    for (int i = 0; i < 3; ++i)
        img.FillShapeClipped(Shape::Ellipse({10.f + i * 6.f, 14.f + i * 13.f}, {5, 3}), in, eng::Shade(kOlive, 0.1f));
    img.FillShapeClipped(Shape::RoundRect(16, 26, 8, 10, 2), in, eng::Shade(kOliveDark, -0.25f));
    // Drawn after the leg to cover its rounded lower end. The ellipse pushes the toe out to x 28,
    // the canvas edge, so a longer toe needs a wider canvas.
    const Shape boot = Shape::RoundRect(4, 48, 22, 12, 4) | Shape::Ellipse({20, 56}, {8, 5});
    Part(img, boot, kBoot, 2.5f);
    img.FillShape(Shape::RoundRect(4, 57, 24, 4, 2), Color::rgb(0x1a1410));
    return img;
}

// The arm is drawn already raised: with y downwards, the hand at y 12 is above the shoulder at y
// 66, and behind it, since the figure faces right. Moving the shoulder means changing the pivot of
// soldier/arm_throw as well.
Image ThrowArm() {
    Image img = Canvas(50, 74);
    const Vector2 shoulder{35, 66}, elbow{30, 36}, hand{14, 12};
    const Shape arm = Shape::Capsule(shoulder, elbow, 8.f) | Shape::Capsule(elbow, hand, 6.5f);
    Part(img, arm, kOlive);
    // Wider than the forearm (8 against 6.5), so it covers the forearm's round end.
    const Shape fist = Shape::Circle(hand, 8.f);
    Part(img, fist, kSkin);
    img.FillShapeClipped(Shape::RoundRect(0, 24, 50, 6), arm.Offset(-1.f), kOliveDark);
    return img;
}

// ---- defences ----------------------------------------------------------------

void Sandbag(Image& img, float x, float y, float w, float h, uint32_t seed) {
    const Shape bag = Shape::RoundRect(x, y, w, h, h * 0.45f);
    img.FillShape(bag.Offset(2.5f), pal::kInk);
    // A small brightness offset from the bag's position and seed, so neighbours differ. For noise
    // between 0 and 1 it stays within 0.08 either way, and both gradient ends move by it together.
    const float k = (eng::ValueNoise(x * 0.1f, y * 0.1f, seed) - 0.5f) * 0.16f;
    img.FillShape(bag, Paint::Linear({0, y}, {0, y + h}, eng::Shade(kTan, 0.18f + k), eng::Shade(kTan, -0.22f + k)));
    img.FillShape(Shape::Capsule({x + w * 0.2f, y + h * 0.5f}, {x + w * 0.8f, y + h * 0.5f}, 0.8f),
                  eng::WithAlpha(Color::rgb(0x6a5030), 0.6f));
    img.FillShape(Shape::Ellipse({x + w * 0.35f, y + h * 0.28f}, {w * 0.22f, h * 0.12f}),
                  eng::WithAlpha(Color::white(), 0.25f));
}

// A tall strip, 1.1 by 8.8 units at 100 px per unit, with the bags stacked from the bottom up.
Image HomeWall() {
    Image img = Canvas(110, 880);
    // Posts at the back, sandbags stacked two by two in front.
    for (float x : {18.f, 88.f}) {
        const Shape post = Shape::RoundRect(x - 7, 6, 14, 872, 4);
        img.FillShape(post.Offset(2.5f), pal::kInk);
        img.FillShape(post, WoodPaint(pal::kWood, true, uint32_t(x), 1.f));
    }
    const float h = 30.f;
    // Row 0 lies at y 832 to 860 and row 28 at -8 to 20, so the top row is cut by the canvas edge.
    // Bags are 28 high on a 30 px pitch; the 2 px gap is filled by their 2.5 px ink borders.
    for (int row = 0; row < 29; ++row) {
        const float y = 862.f - (row + 1) * h;
        // Pairs alternate with single bags, so the joint of a pair near x 55 falls at the middle
        // of the single bag (18 to 90) above and below it.
        const bool odd = row % 2;
        if (odd) {
            Sandbag(img, 6, y, 50, h - 2, 5u);
            Sandbag(img, 54, y, 50, h - 2, 6u);
        } else {
            Sandbag(img, 18, y, 72, h - 2, 7u);
        }
    }
    img.DropShadow(Shape::RoundRect(8, 840, 94, 30, 12), {0, 4}, 6, pal::kShadow);
    return img;
}

// Nine plates of 92 px on a 94 px pitch, the last ending at y 852 on the 860 px canvas. Height,
// pitch and count have to change together.
Image MetalWall() {
    Image img = Canvas(80, 860);
    for (int i = 0; i < 9; ++i) {
        const float y = 8.f + i * 94.f;
        const Shape plate = Shape::RoundRect(8, y, 64, 92, 6);
        // The border is 3 px and the gap between plates 2 px, so the ink closes the gap and laps 1
        // px onto the plate above.
        img.FillShape(plate.Offset(3.f), pal::kInk);
        img.FillShape(plate, MetalPaint(Color::rgb(0x8d97a5), y, y + 92, uint32_t(i + 3)));
        // Comes before the rivets and the band, so that the edge light and shade do not run over
        // them.
        img.Bevel(plate, 4.f, {1, 1, 1, 0.55f}, {0, 0, 0, 0.35f});
        for (float ry : {y + 10.f, y + 82.f})
            for (float rx : {18.f, 62.f}) Rivet(img, {rx, ry}, 3.f);
        // Hazard band and dents.
        const Shape band = Shape::RoundRect(8, y + 38, 64, 16) & plate;
        img.FillShape(band, Color::rgb(0xf2c21e));
        // Dark stripes 8 px wide on a 16 px pitch, leaning 10 px to the right over the band's
        // height. The first runs from x 8 to 16 at the bottom to 18 to 26 at the top; the clip
        // trims those that lean past the plate.
        for (int s = 0; s < 5; ++s)
            img.FillShapeClipped(Shape::Polygon({{8.f + s * 16, y + 54},
                                                 {18.f + s * 16, y + 38},
                                                 {26.f + s * 16, y + 38},
                                                 {16.f + s * 16, y + 54}}),
                                 band, Color::rgb(0x2a2420));
        img.FillShapeClipped(Shape::Ellipse({50, y + 24}, {6, 4}), plate, eng::WithAlpha(pal::kInk, 0.3f));
    }
    return img;
}

Image ThornWall() {
    Image img = Canvas(80, 850);
    // Crossed stakes, then coils of razor wire over them.
    for (int i = 0; i < 8; ++i) {
        // Each cross is 90 px high on a 104 px pitch. The second stake of a pair is drawn over the
        // first, border included, which makes them look crossed.
        const float y = 30.f + i * 104.f;
        for (auto [a, b] :
             {std::pair{Vector2{10, y}, Vector2{70, y + 90}}, std::pair{Vector2{70, y}, Vector2{10, y + 90}}}) {
            const Shape stake = Shape::Capsule(a, b, 5.f);
            img.FillShape(stake.Offset(2.f), pal::kInk);
            img.FillShape(stake, WoodPaint(pal::kWoodDark, false, uint32_t(i + 11), 0.6f));
        }
    }
    // Rings 40 px across sit only 28 px apart, so neighbours overlap and read as one continuous
    // coil.
    for (int i = 0; i < 30; ++i) {
        const float y = 14.f + i * 28.f;
        const Shape coil = Shape::Ring({40, y}, 20.f, 1.6f);
        img.FillShape(coil.Offset(1.2f), pal::kInk);
        img.FillShape(coil, Color::rgb(0xb8c0c8));
        for (int k = 0; k < 4; ++k) {
            // Four barbs a quarter turn apart, turned 17 degrees further on each ring: ring 1 has
            // them at 17, 107, 197 and 287. Without the turn they would line up in columns.
            const Vector2 p = Polar({40, y}, 20.f, k * 90.f + i * 17.f);
            img.FillShape(Shape::Polygon({{p.x - 4, p.y}, {p.x, p.y - 5}, {p.x + 4, p.y}, {p.x, p.y + 5}}),
                          Color::rgb(0xe0e6ea));
        }
    }
    return img;
}

// Kind 0 gives sandbags, 1 the steel plate, and any other value the stakes with wire. The recipes
// pass 0, 1 and 2.
Image DefenseIcon(int kind) {
    Image img = Canvas(128, 128);
    if (kind == 0) {
        // A pyramid of 3, 2 and 1 bags. Each row shifts by 18 px, half the 36 px pitch, so a bag
        // rests over a joint: x 14, 50, 86, then 32, 68, then 50.
        for (int row = 0; row < 3; ++row)
            for (int i = 0; i < 3 - row; ++i)
                Sandbag(img, 14.f + row * 18.f + i * 36.f, 88.f - row * 28.f, 40, 28, uint32_t(row * 3 + i));
    } else if (kind == 1) {
        const Shape plate = Shape::RoundRect(14, 20, 100, 92, 10);
        img.DropShadow(plate, {0, 5}, 6, pal::kShadow);
        img.FillShape(plate.Offset(3.f), pal::kInk);
        img.FillShape(plate, MetalPaint(Color::rgb(0x8d97a5), 20, 112, 4));
        img.Bevel(plate, 5.f, {1, 1, 1, 0.55f}, {0, 0, 0, 0.35f});
        const Shape band = Shape::RoundRect(14, 54, 100, 22) & plate;
        img.FillShape(band, Color::rgb(0xf2c21e));
        // Starts at x 8, left of the plate's edge at 14, so that the slanted pattern fills the
        // band from end to end; the clip removes the overhang.
        for (int s = 0; s < 6; ++s)
            img.FillShapeClipped(
                Shape::Polygon({{8.f + s * 20, 76}, {22.f + s * 20, 54}, {32.f + s * 20, 54}, {18.f + s * 20, 76}}),
                band, Color::rgb(0x2a2420));
        for (float x : {28.f, 100.f})
            for (float y : {32.f, 98.f}) Rivet(img, {x, y}, 5.f);
    } else {
        for (auto [a, b] :
             {std::pair{Vector2{18, 20}, Vector2{110, 112}}, std::pair{Vector2{110, 20}, Vector2{18, 112}}}) {
            const Shape stake = Shape::Capsule(a, b, 8.f);
            img.FillShape(stake.Offset(3.f), pal::kInk);
            img.FillShape(stake, WoodPaint(pal::kWood, false, 5u, 0.6f));
        }
        for (int i = 0; i < 3; ++i) {
            const Shape coil = Shape::Ring({64, 40.f + i * 26.f}, 34.f, 2.5f);
            img.FillShape(coil.Offset(1.5f), pal::kInk);
            img.FillShape(coil, Color::rgb(0xc8d0d8));
            // Six barbs per ring, 60 degrees apart and turned by 20 degrees from ring to ring, so
            // no two rings repeat the same positions.
            for (int k = 0; k < 6; ++k) {
                const Vector2 p = Polar({64, 40.f + i * 26.f}, 34.f, k * 60.f + i * 20.f);
                img.FillShape(
                    Shape::Polygon({{p.x - 6, p.y}, {p.x, p.y - 7}, {p.x + 6, p.y}, {p.x, p.y + 7}}).Offset(1),
                    pal::kInk);
                img.FillShape(Shape::Polygon({{p.x - 6, p.y}, {p.x, p.y - 7}, {p.x + 6, p.y}, {p.x, p.y + 7}}),
                              Color::rgb(0xeef2f5));
            }
        }
    }
    return img;
}

// ---- the battlefield -----------------------------------------------------------

Image Battlefield() {
    // Painted back to front: sky, moon, skyline, ground, road, plants and stones, then the shack.
    // The dark edge comes last so that it shades all of them.
    const int W = 1280, H = 720;
    Image img(W, H);
    const float horizon = 150.f;
    // Dusk sky, a big moon and the broken skyline of the city.
    img.FillShape(Shape::RoundRect(0, 0, W, horizon + 10),
                  Paint::Linear({0, 0}, {0, horizon}, Color::rgb(0x3a2c5a), Color::rgb(0xe0784a)));
    // The glow precedes the disc, which then covers its inner part with a crisp edge.
    img.OuterGlow(Shape::Circle({980, 62}, 34), 40, Color::rgb(0xffe6b0, 0.5f));
    img.FillCircle({980, 62}, 34, Paint::Radial({970, 52}, 40, Color::rgb(0xfff6dc), Color::rgb(0xf0c890)));
    for (int i = 0; i < 26; ++i) {
        // Position, height and width come from noise with a fixed seed instead of a random
        // generator, so rebuilding the art does not reshuffle the skyline. Different factors keep
        // the three values from following each other.
        const float x = i * 52.f + eng::ValueNoise(i * 0.7f, 1.f, 3u) * 20.f;
        const float h = 40.f + eng::ValueNoise(i * 1.3f, 2.f, 3u) * 80.f;
        const float w = 36.f + eng::ValueNoise(i * 2.1f, 3.f, 3u) * 30.f;
        // The foot reaches 16 px below the horizon; the ground painted later covers it, so no sky
        // shows under a building.
        Shape b = Shape::RoundRect(x, horizon + 6 - h, w, h + 10, 1.f);
        b = b - Shape::Polygon({{x + w * 0.6f, horizon + 6 - h - 2},
                                {x + w + 2, horizon + 6 - h - 2},
                                {x + w + 2, horizon + 6 - h + h * 0.35f}});
        img.FillShape(b, Color::rgb(0x2a2238));
        for (int k = 0; k < 4; ++k) {
            const float wy = horizon - h * 0.8f + k * h * 0.2f, wx = x + 6 + (k % 2) * w * 0.4f;
            // Each building has four window places in two alternating columns, and only those
            // whose noise exceeds 0.6 are lit.
            if (eng::ValueNoise(i * 3.f + k, 7.f, 3u) > 0.6f)
                img.FillShape(Shape::RoundRect(wx, wy, 5, 6, 1), Color::rgb(0xffc860, 0.8f));
        }
    }
    // The ground: dusty earth with darker patches, then grass tufts and cracks.
    const eng::Paint dirt = Paint::Func([](float x, float y) {
        // The y factor is twice the x factor, which stretches the patches sideways as if the
        // ground were seen at a low angle.
        const float n = eng::Fbm(x * 0.006f, y * 0.012f, 4, 11u);
        // Runs from 0 at the horizon to 1 at the bottom edge; y 435 gives 0.5. The 150 and 570
        // repeat horizon and H - horizon, because the lambda captures nothing, so they must follow
        // any change to those.
        const float d = std::clamp((y - 150.f) / 570.f, 0.f, 1.f);
        const Color base = eng::Mix(Color::rgb(0x8a7650), Color::rgb(0x6a5638), d);
        return eng::Shade(base, (n - 0.5f) * 0.35f);
    });
    img.FillShape(Shape::RoundRect(0, horizon, W, H - horizon), dirt);
    img.FillShape(
        Shape::RoundRect(0, horizon, W, 14),
        Paint::Linear({0, horizon}, {0, horizon + 14}, Color::rgb(0x4a4030, 0.8f), Color::rgb(0x4a4030, 0.f)));
    // A cracked road running across the field.
    const Shape road = Shape::RoundRect(-20, 380, W + 40, 120, 0);
    // The road extends 20 px past both sides of the picture, which keeps its ends out of view.
    img.FillShape(road, Paint::Func([](float x, float y) {
                      const float n = eng::Fbm(x * 0.02f, y * 0.03f, 3, 17u);
                      return eng::Shade(Color::rgb(0x4a4a50), (n - 0.5f) * 0.3f);
                  }));
    // Dashes of 56 px with 54 px gaps, centred on y 440, the middle of the road (380 to 500).
    for (int i = 0; i < 12; ++i)
        img.FillShape(Shape::RoundRect(40.f + i * 110.f, 436, 56, 8, 3), Color::rgb(0xd8c880, 0.75f));
    for (int i = 0; i < 9; ++i) {
        const float x = 100.f + i * 140.f + eng::ValueNoise(i, 1.f, 5u) * 50.f,
                    y = 386.f + eng::ValueNoise(i, 2.f, 5u) * 100.f;
        img.DrawPolyline({{x, y}, {x + 18, y + 10}, {x + 30, y + 4}, {x + 46, y + 16}}, 2.f,
                         Color::rgb(0x26262a, 0.8f));
    }
    // The two edge strips straddle the road's borders at 380 and 500. They follow the cracks so
    // that they cover a tail running out of the road, which can reach about y 502.
    img.FillShape(Shape::RoundRect(-20, 376, W + 40, 6, 0), Color::rgb(0x7a7060));
    img.FillShape(Shape::RoundRect(-20, 498, W + 40, 6, 0), Color::rgb(0x7a7060));
    for (int i = 0; i < 60; ++i) {
        const float x = eng::ValueNoise(i * 1.7f, 0.2f, 9u) * W,
                    y = horizon + 20 + eng::ValueNoise(i * 2.3f, 0.9f, 9u) * (H - horizon - 30);
        // Keeps tufts off the road and its edges. A skipped tuft is not placed elsewhere, so 60 is
        // an upper limit.
        if (y > 370 && y < 510) continue;
        // Four blades fan out from bases 3 px apart: tips lean by -4.5, -1.5, 1.5 and 4.5 px and
        // rise 9, 11, 13 and 15 px.
        for (int k = 0; k < 4; ++k)
            img.FillShape(Shape::Capsule({x + k * 3.f, y}, {x + k * 3.f + (k - 1.5f) * 3.f, y - 9.f - k * 2.f}, 1.3f),
                          Color::rgb(0x5a7a34));
    }
    // Puddles and stones.
    for (int i = 0; i < 8; ++i) {
        // Starting at x 300 leaves the ground near the shack free of stones.
        const float x = 300.f + eng::ValueNoise(i * 2.f, 0.f, 13u) * 900.f,
                    y = 200.f + eng::ValueNoise(i * 2.f, 3.f, 13u) * 480.f;
        if (y > 370 && y < 510) continue;
        img.FillEllipse({x, y}, {8.f + (i % 3) * 4.f, 5.f + (i % 2) * 2.f}, Color::rgb(0x5a4a38));
        img.FillEllipse({x - 2, y - 2}, {4.f + (i % 3) * 2.f, 2.5f}, Color::rgb(0x9a8a70));
    }
    // The home on the far left: a boarded shack behind the soldier.
    const Shape shack = Shape::RoundRect(-10, 130, 110, 560, 0);
    // The shack covers the road's left end and any tufts that landed there. Its own left side lies
    // outside the picture.
    img.FillShape(shack.Offset(3.f), pal::kInk);
    img.FillShape(shack, WoodPaint(Color::rgb(0x7a4a24), true, 29u, 1.2f));
    for (int i = 0; i < 6; ++i)
        img.FillShape(Shape::Bar({-10, 180.f + i * 90.f}, {100, 176.f + i * 90.f}, 1.5f), Color::rgb(0x3a2010, 0.8f));
    for (int i = 0; i < 3; ++i) {
        const Shape win = Shape::RoundRect(22, 220.f + i * 170.f, 56, 60, 4);
        img.FillShape(win.Offset(2.f), pal::kInk);
        img.FillShape(win, Color::rgb(0x1e1a24));
        // The boards reach 4 px past the window on each side, so they appear fixed to the wall
        // around it.
        img.FillShape(Shape::Bar({18, 226.f + i * 170.f}, {82, 274.f + i * 170.f}, 5.f),
                      WoodPaint(pal::kWood, false, uint32_t(i), 0.5f));
        img.FillShape(Shape::Bar({18, 270.f + i * 170.f}, {82, 230.f + i * 170.f}, 5.f),
                      WoodPaint(pal::kWood, false, uint32_t(i + 9), 0.5f));
    }
    // The roof's base is the shack's top edge, y 130, and overhangs the wall by 20 px on the
    // right. It comes after the wall to cover that edge's outline.
    img.FillShape(Shape::Polygon({{-10, 130}, {120, 130}, {60, 60}}).Offset(2.f), pal::kInk);
    img.FillShape(Shape::Polygon({{-10, 130}, {120, 130}, {60, 60}}), Color::rgb(0x5a3a2a));
    // A soft dark edge around the picture.
    img.FillShape(
        Shape::RoundRect(0, 0, W, H),
        Paint::Radial({640, 420}, 820,
                      {{0.f, Color::rgb(0, 0.f)}, {0.7f, Color::rgb(0, 0.f)}, {1.f, Color::rgb(0, 0.45f)}}, 0.75f));
    return img;
}

}  // namespace

// Each recipe holds a lambda, so nothing is drawn until the recipe is run. The names must match
// the entries in kBattleArtNames.
void AddSoldierRecipes(Recipes& r) {
    // The pivot is 6.6 px above the bottom, inside the neck, so the head turns about the neck.
    r.push_back({"soldier/head", [] { return At(SoldierHead(), {0.5f, 0.1f}); }});
    r.push_back({"soldier/torso", [] { return At(SoldierTorso(), {0.5f, 0.08f}); }});
    // Pivots count upwards: 0.94 of 64 px is about 4 px below the top, at the hip.
    r.push_back({"soldier/leg", [] { return At(SoldierLeg(), {0.5f, 0.94f}); }});
    // Gives (35, 7.4 from the bottom), which is the shoulder point in ThrowArm to within a pixel.
    r.push_back({"soldier/arm_throw", [] { return At(ThrowArm(), {0.7f, 0.1f}); }});
    r.push_back({"defense/home", [] { return At(DefenseIcon(0), {0.5f, 0.5f}); }});
    r.push_back({"defense/metal", [] { return At(DefenseIcon(1), {0.5f, 0.5f}); }});
    r.push_back({"defense/thorn", [] { return At(DefenseIcon(2), {0.5f, 0.5f}); }});
    // The walls pivot at the middle of their bottom edge, so they are placed by where they stand,
    // unlike the centred icons.
    r.push_back({"defense/home_wall", [] { return At(HomeWall(), {0.5f, 0.f}); }});
    r.push_back({"defense/metal_wall", [] { return At(MetalWall(), {0.5f, 0.f}); }});
    r.push_back({"defense/thorn_wall", [] { return At(ThornWall(), {0.5f, 0.f}); }});
    // The density is 1280 / 19.2 = 66.67 px per unit, so the picture measures 19.2 by 10.8 units.
    // With the default of 100 it would come out at 12.8 by 7.2.
    r.push_back({"bg/battle_1", [] { return At(Battlefield(), {0.5f, 0.5f}, 1280.f / 19.2f); }});
}

}  // namespace barricade::content::art::battle
