// What zombies wear and carry: six hats, four weapons, two shields.
#include <cmath>

#include "content/art/battle_art_parts.h"

namespace barricade::content::art::battle {

using eng::Color;
using eng::Image;
using eng::Paint;
using eng::Shape;
using eng::Vector2;

namespace {

// The base goes down before the cone, which overlaps it by two pixels (base from y 50, cone to y
// 52), so no gap shows between them. White details are clipped to the cone shrunk by a pixel,
// which keeps them off its edge.
Image TrafficCone() {
    Image img = Canvas(56, 64);
    const Shape cone = Shape::Polygon({{22, 4}, {34, 4}, {46, 52}, {10, 52}}).Offset(-1).Offset(1);
    const Shape base = Shape::RoundRect(3, 50, 50, 10, 3);
    Part(img, base, Color::rgb(0xe8601c));
    Part(img, cone, Color::rgb(0xff7a22));
    const Shape in = cone.Offset(-1.f);
    // The bands are as wide as the canvas and get their slanted ends from the clip, so they still
    // fit if the cone's slope changes.
    for (float y : {18.f, 34.f}) img.FillShapeClipped(Shape::RoundRect(0, y, 56, 7), in, Color::rgb(0xf5f5f0));
    img.FillShapeClipped(Shape::Capsule({24, 8}, {16, 48}, 2.5f), in, eng::WithAlpha(Color::white(), 0.35f));
    return img;
}

// The dome is an ellipse cut flat at y 48, and the dark strip from y 44 to 52 is drawn last to
// cover that cut. The visor sticks out left of the dome, so its gloss is clipped to the visor and
// not to the dome.
Image BikeHelmet() {
    Image img = Canvas(76, 58);
    const Shape dome = Shape::Ellipse({40, 34}, {33, 30}) & Shape::RoundRect(0, 0, 76, 48);
    const Shape visor = Shape::RoundRect(4, 30, 34, 14, 6);
    Part(img, dome, Color::rgb(0xd9262a));
    const Shape in = dome.Offset(-1.f);
    img.FillShapeClipped(Shape::Bar({44, 4}, {44, 48}, 4.f), in, Color::white());
    img.FillShapeClipped(Shape::Ellipse({30, 14}, {14, 6}), in, eng::WithAlpha(Color::white(), 0.5f));
    Part(img, visor, Color::rgb(0x2a2f3a), 2.5f);
    img.FillShapeClipped(Shape::Capsule({10, 34}, {30, 34}, 1.5f), visor, eng::WithAlpha(Color::white(), 0.6f));
    Part(img, Shape::RoundRect(8, 44, 64, 8, 4), Color::rgb(0x2a2a2a), 2.f);
    return img;
}

// The rim is painted first and centred on the line where the dome is cut, y 36. The dome then
// hides the rim's far half and leaves the near half, down to y 42, showing as a brim.
Image SteelHelmet() {
    Image img = Canvas(80, 46);
    const Shape dome = Shape::Ellipse({40, 34}, {30, 28}) & Shape::RoundRect(0, 0, 80, 36);
    const Shape rim = Shape::Ellipse({40, 36}, {37, 6});
    Part(img, rim, Color::rgb(0x4e5a30));
    Part(img, dome, Color::rgb(0x5f6d3a));
    const Shape in = dome.Offset(-1.f);
    img.FillShapeClipped(Shape::Ellipse({30, 14}, {12, 5}), in, eng::WithAlpha(Color::white(), 0.35f));
    img.FillShapeClipped(Shape::Circle({52, 22}, 3), in, eng::Shade(Color::rgb(0x5f6d3a), -0.45f));
    img.FillShapeClipped(Shape::Capsule({56, 14}, {62, 26}, 1.2f), in, eng::WithAlpha(pal::kInk, 0.5f));
    return img;
}

Image Fedora() {
    Image img = Canvas(86, 46);
    const Shape brim = Shape::Ellipse({43, 36}, {40, 7});
    // The ellipse reaches down to y 11 and the crown starts at y 8, so the subtraction leaves a
    // dent three pixels deep in the top. The band drawn later is wider than the crown and relies
    // on the clip for its ends.
    const Shape crown = Shape::RoundRect(18, 8, 50, 30, 12) - Shape::Ellipse({43, 6}, {12, 5});
    Part(img, brim, Color::rgb(0x6b4a2c));
    Part(img, crown, Color::rgb(0x7d5836));
    img.FillShapeClipped(Shape::RoundRect(16, 26, 54, 7), crown.Offset(-1.f), Color::rgb(0x2a1a12));
    img.FillShape(Shape::Ellipse({58, 24}, {3, 6}), Color::rgb(0xc9302c));
    return img;
}

Image WoodMask() {
    Image img = Canvas(50, 62);
    const Shape mask = Shape::Ellipse({25, 32}, {21, 28});
    const Paint wood = WoodPaint(Color::rgb(0xb27a3e), true, 41u, 0.6f);
    // The same shape grown by three pixels is filled with ink first, and what stays visible round
    // the wood becomes the outline. The bevel comes before the eyes and mouth, so those stay flat
    // and dark.
    img.FillShape(mask.Offset(3.f), pal::kInk);
    img.FillShape(mask, wood);
    img.Bevel(mask, 3.f, {1, 1, 1, 0.35f}, {0, 0, 0, 0.3f});
    for (Vector2 e : {Vector2{15, 26}, Vector2{33, 26}}) {
        const Shape hole = Shape::Ellipse(e, {6, 4.5f});
        img.FillShape(hole, Color::rgb(0x1a0f08));
        img.FillCircle(e, 1.8f, Color::rgb(0xff5a3a));
    }
    img.FillShape(Shape::RoundRect(14, 44, 22, 6, 3), Color::rgb(0x1a0f08));
    img.FillShape(Shape::Bar({25, 10}, {25, 20}, 1.5f), eng::WithAlpha(Color::rgb(0x4a2a10), 0.7f));
    // Painted war stripes.
    img.FillShapeClipped(Shape::Bar({6, 36}, {18, 38}, 2.f), mask, Color::rgb(0xc9302c));
    img.FillShapeClipped(Shape::Bar({32, 38}, {44, 36}, 2.f), mask, Color::rgb(0xc9302c));
    return img;
}

Image Viking() {
    Image img = Canvas(92, 62);
    // A thick capsule followed by a thinner one from the same joint gives the taper; dir is -1 for
    // left and 1 for right. With x 20 and dir -1 the joint is at x 6 and the tip at x 2. The other
    // horn, from x 72, mirrors this about the middle of the canvas, x 46.
    auto horn = [](float x, float dir) {
        return Shape::Capsule({x, 40}, {x + dir * 14, 20}, 6.f) |
               Shape::Capsule({x + dir * 14, 20}, {x + dir * 18, 4}, 3.5f);
    };
    const Color bone = Color::rgb(0xf0e6c6);
    // Horns are painted before the dome so that it hides their blunt roots at y 40.
    Part(img, horn(20, -1) | horn(72, 1), bone, 2.5f);
    const Shape dome = Shape::Ellipse({46, 46}, {28, 26}) & Shape::RoundRect(0, 0, 92, 50);
    Part(img, dome, Color::rgb(0x8d97a5));
    const Shape in = dome.Offset(-1.f);
    img.FillShapeClipped(Shape::Bar({46, 18}, {46, 50}, 4.f), in, Color::rgb(0xc08a2a));
    Part(img, Shape::RoundRect(16, 44, 60, 8, 3), Color::rgb(0xc08a2a), 2.f);
    for (float x : {24.f, 46.f, 68.f}) Rivet(img, {x, 48}, 2.5f);
    img.FillShapeClipped(Shape::Ellipse({36, 30}, {8, 4}), in, eng::WithAlpha(Color::white(), 0.45f));
    return img;
}

// ---- weapons: held at the top, hanging along the arm ---------------------------

Image Stick() {
    Image img = Canvas(18, 92);
    const Shape stick = Shape::Capsule({9, 6}, {9, 86}, 5.f);
    img.FillShape(stick.Offset(2.5f), pal::kInk);
    img.FillShape(stick, WoodPaint(Color::rgb(0xa8642e), true, 7u, 0.7f));
    img.Bevel(stick, 2.f, {1, 1, 1, 0.35f}, {0, 0, 0, 0.3f});
    // The two grip bands cover y 10 to 14 and 16 to 20, next to the pivot that AddItemRecipes sets
    // about 11 pixels from the top. Move them together with that pivot.
    for (float y : {10.f, 16.f}) img.FillShape(Shape::RoundRect(3, y, 12, 4, 1.5f), Color::rgb(0x3a3a44));
    return img;
}

Image Mace() {
    Image img = Canvas(44, 100);
    // The handle's round end reaches y 74, inside the ball that starts at y 65 and is painted
    // later, so the joint is hidden.
    const Shape handle = Shape::Capsule({22, 6}, {22, 70}, 4.f);
    Part(img, handle, Color::rgb(0x6b4a2c), 2.5f);
    const Vector2 c{22, 78};
    std::vector<Shape> spikes;
    // Eight triangles stand 45 degrees apart. Their base corners lie 11 pixels from the centre,
    // inside the ball's radius of 13, so no gap opens at the root; the tips reach 20.
    for (int i = 0; i < 8; ++i)
        spikes.push_back(
            Shape::Polygon({Polar(c, 11, i * 45.f - 12), Polar(c, 20, i * 45.f), Polar(c, 11, i * 45.f + 12)}));
    // Ball and spikes become one shape so that a single ink outline and a single gradient run
    // round all of it, with no lines where a spike meets the ball.
    const Shape ball = Shape::Circle(c, 13.f) | Shape::UnionAll(spikes);
    img.FillShape(ball.Offset(2.5f), pal::kInk);
    img.FillShape(ball,
                  Paint::Radial({c.x - 5, c.y - 5}, 22.f,
                                {{0, Color::rgb(0xe6ebf0)}, {0.5f, Color::rgb(0x8d97a5)}, {1, Color::rgb(0x3f4650)}}));
    return img;
}

Image Club() {
    Image img = Canvas(36, 98);
    const Shape club = Shape::Polygon({{14, 4}, {22, 4}, {30, 88}, {18, 94}, {6, 88}}).Offset(-2).Offset(2);
    img.FillShape(club.Offset(2.5f), pal::kInk);
    img.FillShape(club, WoodPaint(Color::rgb(0x8f5a2a), true, 13u, 0.8f));
    img.Bevel(club, 2.5f, {1, 1, 1, 0.3f}, {0, 0, 0, 0.3f});
    // Nails alternate sides on the way down, 8.5 pixels apart. For i = 0 the shank runs from x 8
    // out to x 2 at y 50 and the head sits at x 9; for i = 1 it runs from x 28 to x 34 at y 58.5
    // with the head at x 27.
    for (int i = 0; i < 5; ++i) {
        const float y = 50.f + i * 8.5f, x = i % 2 ? 28.f : 8.f;
        const float dir = i % 2 ? 1.f : -1.f;
        img.FillShape(Shape::Capsule({x, y}, {x + dir * 6, y - 1}, 1.2f), Color::rgb(0x9aa3ad));
        Nail(img, {x - dir * 1, y}, 1.6f);
    }
    return img;
}

Image Wrench() {
    Image img = Canvas(34, 92);
    const Shape shaft = Shape::RoundRect(11, 4, 12, 66, 5);
    const Shape head = Shape::Circle({17, 76}, 14) - Shape::RoundRect(12, 76, 10, 20) - Shape::Circle({17, 78}, 5);
    // The shaft must end above the jaw. It stops at y 70 and the cut-out begins at y 73; a longer
    // shaft would fill the opening again in this union.
    const Shape wrench = shaft | head;
    img.FillShape(wrench.Offset(2.5f), pal::kInk);
    img.FillShape(wrench, MetalPaint(pal::kSteel, 4, 92, 9));
    img.Bevel(wrench, 2.5f, {1, 1, 1, 0.45f}, {0, 0, 0, 0.3f});
    img.FillShapeClipped(Shape::RoundRect(14, 14, 6, 40, 3), shaft, eng::Shade(pal::kSteel, -0.3f));
    // Clipped to the head, because the patch starts at x 19 and the jaw is open up to x 22.
    img.FillShapeClipped(Shape::Ellipse({24, 84}, {5, 3}), head, eng::WithAlpha(Color::rgb(0x8a1a1a), 0.8f));
    return img;
}

// ---- shields ---------------------------------------------------------------

Image WoodShield() {
    Image img = Canvas(72, 84);
    const Shape s = Shape::Ellipse({36, 42}, {32, 38});
    img.FillShape(s.Offset(3.f), pal::kInk);
    img.FillShape(s, WoodPaint(Color::rgb(0xb06a32), true, 23u, 0.9f));
    // Three seams at x 18, 36 and 54 divide the face into four planks. They run the full canvas
    // height, and the metal rim drawn next covers their ends.
    for (int i = 1; i < 4; ++i)
        img.FillShapeClipped(Shape::Bar({float(i) * 18.f, 0}, {float(i) * 18.f, 84}, 1.2f), s,
                             eng::Shade(pal::kWood, -0.5f));
    img.StrokeShape(s, 5.f, MetalPaint(Color::rgb(0x7d858f), 4, 80, 3), eng::StrokeAlign::Inside);
    img.Bevel(s, 4.f, {1, 1, 1, 0.35f}, {0, 0, 0, 0.35f});
    img.FillCircle({36, 42}, 10, pal::kInk);
    img.FillCircle({36, 42}, 8.5f, Paint::Radial({33, 39}, 11, Color::rgb(0xe8ecf0), Color::rgb(0x59616c)));
    // The half step of 22.5 degrees puts the nails at 22.5, 67.5 and so on, leaving the top,
    // bottom and both sides free.
    for (int i = 0; i < 8; ++i) Nail(img, Polar({36, 42}, 29.f, i * 45.f + 22.5f), 1.8f);
    img.FillShape(Shape::Polygon({{58, 20}, {64, 30}, {54, 28}}), Color::rgb(0x3a2010));
    return img;
}

Image RiotShield() {
    Image img = Canvas(60, 94);
    const Shape s = Shape::RoundRect(4, 4, 52, 86, 10);
    img.FillShape(s.Offset(3.f), pal::kInk);
    img.FillShape(s, MetalPaint(Color::rgb(0x9aa4b0), 4, 90, 17));
    const Shape slot = Shape::RoundRect(12, 16, 36, 12, 4);
    img.FillShape(slot, Paint::Linear({0, 16}, {0, 28}, Color::rgb(0x9fd6ff), Color::rgb(0x2a5f8a)));
    img.FillShape(Shape::Capsule({16, 20}, {30, 20}, 1.3f), eng::WithAlpha(Color::white(), 0.7f));
    // The stroke lies outside the slot, so the ink frame takes nothing from the 36 by 12 pixel
    // window.
    img.StrokeShape(slot, 2.f, pal::kInk, eng::StrokeAlign::Outside);
    for (float y : {40.f, 78.f})
        for (float x : {14.f, 30.f, 46.f}) Rivet(img, {x, y}, 3.f);
    img.FillShapeClipped(Shape::Bar({4, 56}, {56, 64}, 4.f), s, Color::rgb(0xf0c020));
    img.FillShapeClipped(Shape::Capsule({40, 46}, {50, 70}, 1.5f), s, eng::WithAlpha(pal::kInk, 0.5f));
    // The bevel comes last so that its light and shade also pass over the stripe and scratch where
    // they meet the edge.
    img.Bevel(s, 4.f, {1, 1, 1, 0.5f}, {0, 0, 0, 0.35f});
    return img;
}

}  // namespace

// Appends name and draw function pairs; nothing is drawn until a recipe is called. The second
// argument of At is the pivot as a fraction of the picture, with y counted from the bottom:
// weapons, gripped at the top, use about 0.9, hats sit low at 0.12 to 0.22, and shields use the
// centre. Changing a canvas size moves the pivot in pixels too.
void AddItemRecipes(Recipes& r) {
    r.push_back({"item/hat_ong", [] { return At(TrafficCone(), {0.5f, 0.12f}); }});
    r.push_back({"item/hat_mubaohiem", [] { return At(BikeHelmet(), {0.5f, 0.22f}); }});
    r.push_back({"item/hat_muthep", [] { return At(SteelHelmet(), {0.5f, 0.18f}); }});
    r.push_back({"item/hat_muphot", [] { return At(Fedora(), {0.5f, 0.2f}); }});
    // Unlike the other hats, the mask has its pivot near the top and right of the middle, so it
    // hangs below that point instead of standing on it.
    r.push_back({"item/hat_matnago", [] { return At(WoodMask(), {0.64f, 0.95f}); }});
    r.push_back({"item/hat_viking", [] { return At(Viking(), {0.5f, 0.2f}); }});
    r.push_back({"item/weapon_gaygo", [] { return At(Stick(), {0.5f, 0.88f}); }});
    r.push_back({"item/weapon_chuythep", [] { return At(Mace(), {0.5f, 0.9f}); }});
    r.push_back({"item/weapon_chuygo", [] { return At(Club(), {0.5f, 0.9f}); }});
    r.push_back({"item/weapon_cole", [] { return At(Wrench(), {0.5f, 0.9f}); }});
    r.push_back({"item/shield_wood", [] { return At(WoodShield(), {0.5f, 0.5f}); }});
    r.push_back({"item/shield_steel", [] { return At(RiotShield(), {0.5f, 0.5f}); }});
}

}  // namespace barricade::content::art::battle
