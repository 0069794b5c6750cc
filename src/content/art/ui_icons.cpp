// Button pictograms (icon/) and the support pictures (support/).
#include <cmath>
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

constexpr float kDeg = eng::mathf::Deg2Rad;

// Angles are in degrees; y grows downwards, so they turn clockwise from the right. Polar({48, 48},
// 36, 90) is {48, 84}, straight below the centre.
Vector2 Polar(Vector2 c, float r, float deg) {
    return {c.x + std::cos(deg * kDeg) * r, c.y + std::sin(deg * kDeg) * r};
}

// Glyphs are laid out directly in the pixels of this 96 x 96 canvas, with 48, 48 as the middle, so
// the shapes below must stay inside that square.
Image Icon(const Shape& glyph) {
    Image img = Canvas(96, 96);
    IconGlyph(img, glyph, 4.5f);
    return img;
}

// A red "not" slash over an icon.
void Slash(Image& img) {
    const Shape s = Shape::Capsule({20, 76}, {76, 20}, 6.5f);
    img.FillShape(s.Offset(4), Color::rgb(0x1f2536));
    img.FillShape(s, Paint::Linear({0, 20}, {0, 76}, Color::rgb(0xff7a5c), Color::rgb(0xc81e1e)));
}

Shape Gear() {
    const Vector2 c{48, 48};
    std::vector<Shape> parts{Shape::Circle(c, 25)};
    for (int i = 0; i < 8; ++i) {
        const float a = i * 45.f;
        // Teeth start at radius 18, inside the disc of 25, so no gap opens between them. Tooth 2,
        // at 90 degrees, runs from {48, 66} to {48, 84}.
        parts.push_back(Shape::Bar(Polar(c, 18, a), Polar(c, 36, a), 7.5f).Offset(1.5f));
    }
    return Shape::UnionAll(parts) - Shape::Circle(c, 11);
}

Shape ArrowRight() {
    return (Shape::Polygon({{50, 18}, {82, 48}, {50, 78}}).Offset(3) | Shape::Bar({16, 48}, {58, 48}, 11).Offset(2));
}

Shape Note() {
    const Shape heads = Shape::Ellipse({30, 70}, {12, 9}).Rotated(-20, {30, 70}) |
                        Shape::Ellipse({66, 62}, {12, 9}).Rotated(-20, {66, 62});
    // Stems start inside the heads and end inside the beam: at x 39 the beam spans about y 17 to
    // 31, and the stem ends at 22.
    const Shape stems = Shape::Bar({39, 68}, {39, 22}, 4) | Shape::Bar({75, 60}, {75, 14}, 4);
    const Shape beam = Shape::Polygon({{35, 18}, {79, 8}, {79, 22}, {35, 32}});
    return heads | stems | beam;
}

Shape Speaker() {
    return Shape::RoundRect(12, 36, 20, 26, 3) | Shape::Polygon({{28, 38}, {50, 18}, {50, 80}, {28, 60}}).Offset(2);
}

Shape Camera() {
    return Shape::RoundRect(10, 26, 54, 44, 10) | Shape::Polygon({{60, 48}, {86, 30}, {86, 66}}).Offset(2);
}

Shape Gift() {
    const Shape box = Shape::RoundRect(16, 44, 64, 38, 4) | Shape::RoundRect(10, 30, 76, 16, 4);
    const Shape bow = Shape::Ellipse({36, 22}, {14, 9}).Rotated(20, {36, 22}) |
                      Shape::Ellipse({60, 22}, {14, 9}).Rotated(-20, {60, 22});
    // The cuts are taken from the box alone, before the bow joins, so the bow stays whole. The bar
    // at y 47 parts the lid from the box, and the two upright ones, 14 px apart, mark the ribbon.
    const Shape cuts = Shape::Bar({12, 47}, {84, 47}, 1.8f) | Shape::Bar({41, 30}, {41, 84}, 1.8f) |
                       Shape::Bar({55, 30}, {55, 84}, 1.8f);
    return (box - cuts) | (bow - Shape::Ellipse({36, 22}, {6, 3}).Rotated(20, {36, 22}) -
                           Shape::Ellipse({60, 22}, {6, 3}).Rotated(-20, {60, 22}));
}

Shape Cart() {
    const Shape basket = Shape::Polygon({{22, 28}, {86, 28}, {76, 60}, {30, 60}}).Offset(2);
    // Three capsules share their end points, so the bent handle has no break. The slots are cut
    // from the basket before the handle is joined and so cannot notch it.
    const Shape handle = Shape::Capsule({8, 18}, {20, 18}, 4) | Shape::Capsule({20, 18}, {32, 66}, 4) |
                         Shape::Capsule({32, 66}, {78, 66}, 4);
    const Shape wheels = Shape::Circle({38, 80}, 7) | Shape::Circle({70, 80}, 7);
    const Shape slots =
        Shape::Bar({42, 36}, {42, 52}, 2) | Shape::Bar({56, 36}, {56, 52}, 2) | Shape::Bar({70, 36}, {68, 52}, 2);
    return (basket - slots) | handle | wheels;
}

// c is the middle of the head's base and s scales the lengths. With c = {48, 46} and s = 1.1 the
// tip is at y 13 and the shaft ends at 79, before the offsets widen both.
Shape UpArrow(Vector2 c, float s) {
    return Shape::Polygon({{c.x, c.y - 30 * s}, {c.x + 28 * s, c.y}, {c.x - 28 * s, c.y}}).Offset(3 * s) |
           Shape::Bar({c.x, c.y - 6 * s}, {c.x, c.y + 30 * s}, 10 * s).Offset(2 * s);
}

Shape Bullet(float x) {
    // Keeps the upper part of the ellipse, which spans y 14 to 54 while the box ends at 36. That
    // is 2 px below the casing's top at 34, so tip and casing join.
    const Shape tip = Shape::Ellipse({x, 34}, {9, 20}) & Shape::RoundRect(x - 10, 12, 20, 24);
    const Shape casing = Shape::RoundRect(x - 9, 34, 18, 48, 3);
    return tip | (casing - Shape::Bar({x - 12, 46}, {x + 12, 46}, 1.8f));
}

Shape House() {
    const Shape roof = Shape::Polygon({{48, 12}, {88, 48}, {8, 48}}).Offset(3);
    const Shape body = Shape::RoundRect(20, 42, 56, 40, 3);
    const Shape chimney = Shape::RoundRect(64, 18, 12, 24, 2);
    // Reaches y 84, past the walls' lower edge at 82, so the opening is cut right through the
    // bottom.
    const Shape door = Shape::RoundRect(40, 56, 16, 28, 5);
    return (roof | body | chimney) - door - Shape::Bar({14, 50}, {82, 50}, 1.8f);
}

Shape Replay() {
    const Vector2 c{48, 50};
    const Vector2 end = Polar(c, 27, -60);
    const Vector2 dir = Polar({0, 0}, 1, 30);  // tangent at the end, clockwise
    const Vector2 n{-dir.y, dir.x};
    // n is dir turned by 90 degrees, so the base runs 15 px to each side of end and the tip lies
    // 16 px ahead of it, before the offset.
    const Shape head = Shape::Polygon({end + dir * 16.f, end + n * 15.f, end - n * 15.f}).Offset(2);
    return Shape::Arc(c, 27, 8, -20 + 0, 300 - 60) | head;
}

Shape Envelope() {
    const Shape body = Shape::RoundRect(10, 22, 76, 54, 7);
    // The two folds meet at {48, 54} and are cut out of the body, so they show as gaps rather than
    // as lines drawn on top.
    const Shape flap = Shape::Capsule({14, 28}, {48, 54}, 2) | Shape::Capsule({48, 54}, {82, 28}, 2);
    return body - flap;
}

Shape StarUpgrade() { return RoundStar({48, 50}, 42) - UpArrow({48, 54}, 0.5f); }

// --- support pictures ---------------------------------------------------

Image Grenade() {
    Image img = Canvas(128, 128);
    const Shape body = Shape::Ellipse({60, 76}, {34, 40});
    Solid(img, body, Paint::Radial({48, 60}, 60, Color::rgb(0x9fd45a), Color::rgb(0x2f5d1c)), 5.f, false, true);
    // Pineapple segments.
    for (float x : {44.f, 60.f, 76.f})
        img.FillShapeClipped(Shape::Bar({x, 36}, {x, 118}, 2.2f), body, {0.1f, 0.2f, 0.05f, 0.55f});
    for (float y : {58.f, 78.f, 98.f})
        img.FillShapeClipped(Shape::Bar({20, y}, {100, y}, 2.2f), body, {0.1f, 0.2f, 0.05f, 0.55f});
    img.Bevel(body, 8, {1, 1, 1, 0.55f}, {0, 0, 0, 0.35f});
    img.FillShape(Shape::Ellipse({46, 56}, {10, 6}).Rotated(-30, {46, 56}), {1, 1, 1, 0.55f});
    const Shape cap = Shape::RoundRect(46, 26, 30, 18, 4);
    Solid(img, cap, MetalPaint(pal::kSteel, 26, 44, 3), 4.f, false, false);
    const Shape lever = Shape::Polygon({{70, 28}, {98, 40}, {102, 70}, {94, 72}, {88, 46}, {70, 38}}).Offset(1.5f);
    Solid(img, lever, MetalPaint(Color::rgb(0xb8c0ca), 26, 72, 4), 4.f, false, false);
    const Shape ring = Shape::Ring({40, 26}, 12, 3.5f);
    img.FillShape(ring.Offset(3.5f), pal::kInk);
    img.FillShape(ring, Paint::Linear({0, 12}, {0, 40}, Color::rgb(0xfff0a0), Color::rgb(0xc08a20)));
    return img;
}

Image Freeze() {
    Image img = Canvas(128, 128);
    const Vector2 c{64, 64};
    img.FillCircle(c, 60, Paint::Radial(c, 60, {0.6f, 0.9f, 1.f, 0.55f}, {0.4f, 0.8f, 1.f, 0.f}));
    std::vector<Shape> arms;
    for (int i = 0; i < 6; ++i) {
        const float a = -90.f + i * 60.f;
        arms.push_back(Shape::Capsule(c, Polar(c, 48, a), 6.5f));
        for (float r : {26.f, 38.f}) {
            const Vector2 p = Polar(c, r, a);
            // Comparing floats is exact here because r holds one of the loop's two literals. The
            // inner pair is longer, 14 against 10, so the branches shorten towards the tip.
            const float len = r == 26.f ? 14.f : 10.f;
            arms.push_back(Shape::Capsule(p, Polar(p, len, a + 45), 4.5f));
            arms.push_back(Shape::Capsule(p, Polar(p, len, a - 45), 4.5f));
        }
    }
    arms.push_back(Shape::RegularPolygon(c, 14, 6));
    // Six arms of 5 capsules and the hexagon make 31 shapes, merged so that Solid() gets a single
    // shape and the joins do not show.
    const Shape flake = Shape::UnionAll(arms);
    Solid(img, flake, Paint::Radial({54, 50}, 60, Color::rgb(0xf2fdff), Color::rgb(0x3ab4f0)), 4.f, false, true);
    Sparkle(img, {96, 30}, 12);
    Sparkle(img, {30, 100}, 8);
    return img;
}

Image Poison() {
    Image img = Canvas(128, 128);
    const Shape flask = Shape::Circle({64, 80}, 38) | Shape::RoundRect(50, 16, 28, 44, 4);
    img.DropShadow(flask.Offset(5), {0, 5}, 6, pal::kShadow);
    img.FillShape(flask.Offset(5), pal::kInk);
    img.FillShape(flask, Paint::Linear({0, 16}, {0, 118}, Color::rgb(0xdfe9f2), Color::rgb(0x9fb3c6)));
    // The intersection gives the liquid the flask's round bottom and a flat top at y 62.
    const Shape liquid = flask & Shape::RoundRect(0, 62, 128, 70);
    img.FillShape(liquid, Paint::Linear({0, 62}, {0, 118}, Color::rgb(0xb4ff4a), Color::rgb(0x2f9a16)));
    img.FillShapeClipped(Shape::Ellipse({64, 63}, {40, 5}), flask, Color::rgb(0xd8ff8a));
    // The first entry spells out std::pair so that the list has a type for the bare braces after
    // it. The last two bubbles lie above the liquid's surface at y 62.
    for (auto [p, r] :
         {std::pair{Vector2{52, 88}, 6.f}, {{74, 98}, 4.f}, {{70, 78}, 3.f}, {{58, 46}, 4.f}, {{70, 34}, 3.f}})
        img.FillShapeClipped(Shape::Ring(p, r, 1.4f), flask, {1, 1, 1, 0.75f});
    img.Bevel(flask, 7, {1, 1, 1, 0.6f}, {0, 0, 0, 0.3f});
    img.FillShapeClipped(Shape::Ellipse({44, 74}, {8, 18}).Rotated(20, {44, 74}), flask, {1, 1, 1, 0.45f});
    const Shape cork = Shape::RoundRect(46, 8, 36, 16, 5);
    Solid(img, cork, WoodPaint(Color::rgb(0xc08040), true, 8), 4.f, false, false);
    // Skull mark on the glass.
    const Shape skull = (Shape::Circle({64, 88}, 13) | Shape::RoundRect(56, 92, 16, 12, 3)) -
                        Shape::Circle({59, 87}, 4) - Shape::Circle({69, 87}, 4) - Shape::Bar({64, 98}, {64, 104}, 1.2f);
    // Growing the shape by 2 also narrows its eye holes from radius 4 to 2, so the dark rim shows
    // inside the eyes too.
    img.FillShape(skull.Offset(2), {0.05f, 0.2f, 0.02f, 0.8f});
    img.FillShape(skull, Color::rgb(0xf5f8e8));
    return img;
}

Image BigBomb() {
    Image img = Canvas(128, 128);
    const Shape ball = Shape::Circle({58, 74}, 42);
    const Shape neck = Shape::RoundRect(64, 24, 26, 22, 4).Rotated(40, {77, 35});
    // Goes before the ball, which then covers the lower end of the neck.
    Solid(img, neck, MetalPaint(Color::rgb(0x5d6570), 20, 50, 2), 4.f, false, true);
    Solid(img, ball, Paint::Radial({44, 58}, 64, Color::rgb(0x5a6075), Color::rgb(0x12141c)), 5.f, false, true);
    img.FillShape(Shape::Ellipse({42, 56}, {14, 9}).Rotated(-35, {42, 56}), {1, 1, 1, 0.45f});
    img.FillShape(Shape::Circle({34, 68}, 3.5f), {1, 1, 1, 0.35f});
    const std::vector<Vector2> fuse{{84, 30}, {92, 18}, {104, 14}, {110, 20}};
    // Starts at 1 because each piece joins a point to the one before it: 4 points, 3 pieces. The
    // dark pieces must lie under the rope colour.
    for (size_t i = 1; i < fuse.size(); ++i) img.FillShape(Shape::Capsule(fuse[i - 1], fuse[i], 5.f), pal::kInk);
    img.DrawPolyline(fuse, 5.f, Color::rgb(0xd9b36a));
    img.FillCircle({110, 20}, 16, Paint::Radial({110, 20}, 16, {1.f, 0.95f, 0.6f, 1.f}, {1.f, 0.5f, 0.1f, 0.f}));
    Sparkle(img, {110, 20}, 14, Color::rgb(0xfff6c0));
    return img;
}

}  // namespace

// Adds recipes without drawing: each lambda captures nothing and makes its own canvas when called,
// so they can run on different threads at once. The names are the keys that DrawUiPiece() looks
// up, so a renamed icon must be renamed at its users too; the settings switches ask for
// icon/music_on and icon/sound_off this way.
void AddIconRecipes(Recipes& r) {
    r.push_back({"icon/settings", [] { return Piece(Icon(Gear())); }});
    r.push_back({"icon/next", [] { return Piece(Icon(ArrowRight())); }});
    // Mirrored about x 48, the middle of the canvas: the tip moves from 82 to 14.
    r.push_back({"icon/back", [] { return Piece(Icon(ArrowRight().MirroredX(48))); }});
    r.push_back({"icon/play", [] { return Piece(Icon(Shape::RegularPolygon({52, 48}, 30, 3, 0).Offset(6))); }});
    r.push_back({"icon/pause", [] {
                     return Piece(Icon(Shape::RoundRect(22, 16, 18, 64, 5) | Shape::RoundRect(56, 16, 18, 64, 5)));
                 }});
    r.push_back({"icon/music_on", [] { return Piece(Icon(Note())); }});
    r.push_back({"icon/music_off", [] {
                     Image img = Icon(Note());
                     // Painted onto the finished icon so that it keeps its own red; joined into
                     // the glyph it would take the glyph's colours.
                     Slash(img);
                     return Piece(std::move(img));
                 }});
    r.push_back({"icon/sound_on", [] {
                     return Piece(Icon(Speaker() | Shape::Arc({50, 49}, 16, 4.5f, -50, 50) |
                                       Shape::Arc({50, 49}, 30, 4.5f, -50, 50)));
                 }});
    r.push_back({"icon/sound_off", [] {
                     return Piece(Icon(Speaker() | Shape::Capsule({62, 36}, {84, 62}, 5) |
                                       Shape::Capsule({84, 36}, {62, 62}, 5)));
                 }});
    r.push_back({"icon/video", [] { return Piece(Icon(Camera() - Shape::RegularPolygon({36, 48}, 10, 3, 0))); }});
    r.push_back({"icon/gift", [] { return Piece(Icon(Gift())); }});
    r.push_back({"icon/store", [] { return Piece(Icon(Cart())); }});
    r.push_back({"icon/upgrade", [] { return Piece(Icon(UpArrow({48, 46}, 1.1f))); }});
    // The centres are 22 px apart and a casing is 18 px wide, which leaves 4 px between
    // neighbours.
    r.push_back({"icon/ammo", [] { return Piece(Icon(Bullet(26) | Bullet(48) | Bullet(70))); }});
    r.push_back({"icon/info", [] {
                     return Piece(Icon(Shape::Circle({48, 20}, 9) | Shape::RoundRect(38, 36, 20, 46, 5) |
                                       Shape::RoundRect(30, 36, 18, 10, 3) | Shape::RoundRect(30, 74, 36, 10, 3)));
                 }});
    r.push_back({"icon/home", [] { return Piece(Icon(House())); }});
    r.push_back({"icon/replay", [] { return Piece(Icon(Replay())); }});
    r.push_back({"icon/mail", [] { return Piece(Icon(Envelope())); }});
    r.push_back({"icon/star_upgrade", [] { return Piece(Icon(StarUpgrade())); }});
    r.push_back({"support/grenade", [] { return Piece(Grenade()); }});
    r.push_back({"support/freeze", [] { return Piece(Freeze()); }});
    r.push_back({"support/poison", [] { return Piece(Poison()); }});
    r.push_back({"support/big_bomb", [] { return Piece(BigBomb()); }});
}

}  // namespace barricade::content::art
