// Zombie and boss shots: the mosquito's blood sting, the mug boss's foaming
// brew, the frog's toxic glob and the sergeant's rocket with its flame. All
// face left, the way they fly.
#include "content/art/battle_art_boss.h"

#include <cmath>
#include <functional>
#include <map>

#include "content/art/battle_art_parts.h"
#include "engine/render/atlas.h"

namespace barricade::content::art {

using battle::At;
using eng::Color;
using eng::Image;
using eng::Paint;
using eng::Shape;
using eng::Vector2;

namespace {

Image Sting() {
    Image img = Canvas(48, 24);
    // The circle is the heavy end and the triangle narrows to x 4, so the point leads when flying
    // left.
    const Shape drop = Shape::Circle({34, 12}, 7.5f) | Shape::Polygon({{4, 12}, {32, 5}, {32, 19}});
    img.OuterGlow(drop, 4.f, Color::rgb(0xff3b3b, 0.55f));
    img.FillShape(drop.Offset(1.5f), pal::kInk);
    img.FillShape(drop, Paint::Linear({0, 4}, {0, 20}, Color::rgb(0xff6a5a), Color::rgb(0x9c0f18)));
    img.FillShape(Shape::Ellipse({34, 9}, {3.5f, 2}), Color::rgb(0xffffff, 0.7f));
    return img;
}

// A wooden tankard, mouth up-left, spilling a green brew.
Image Brew() {
    Image img = Canvas(84, 84);
    const Vector2 c{44, 46};
    const Shape mug = Shape::RoundRect(c.x - 17, c.y - 16, 34, 38, 6).Rotated(-28.f, c);
    // The ring turns with the mug about the same centre, then has the mug cut out of it, leaving
    // just the part outside the wall.
    const Shape handle = Shape::Ring({c.x + 20, c.y + 6}, 10.f, 4.f).Rotated(-28.f, c) - mug;
    img.FillShape(handle.Offset(2.5f), pal::kInk);
    img.FillShape(handle, Color::rgb(0x8a5428));
    battle::Part(img, mug, pal::kWood, 3.f);
    // Hoops.
    for (float dy : {-6.f, 12.f}) {
        // Each hoop reaches 20 px either side of the centre while the mug reaches 17; the clip
        // trims the ends to the wall, and the shared turn keeps the hoops square to it.
        const Shape hoop = Shape::Bar({c.x - 20, c.y + dy}, {c.x + 20, c.y + dy}, 2.6f).Rotated(-28.f, c);
        img.FillShapeClipped(hoop, mug, Color::rgb(0x59606b));
        img.FillShapeClipped(hoop.Translated({0, -1}), mug, Color::rgb(0xb9c0cb, 0.6f));
    }
    // Foam bulging out of the mouth, drips running down.
    const Vector2 mouth = battle::Polar(c, 19.f, -118.f);
    // The middle of the upright mug's rim lies at -90 degrees; turned by -28 it is at -118, so
    // mouth comes to about {35, 29}. The radius of 19 puts it 3 px beyond the rim, which is 16
    // from the centre. A new tilt has to change both angles.
    Shape foam = Shape::Circle(mouth, 11) | Shape::Circle({mouth.x - 10, mouth.y + 4}, 8) |
                 Shape::Circle({mouth.x + 9, mouth.y - 2}, 8) | Shape::Circle({mouth.x - 4, mouth.y - 8}, 7);
    // The drip joins the foam before the glow, outline and fill, so they wrap the two as one
    // shape.
    foam = foam | Shape::Capsule({mouth.x - 12, mouth.y + 6}, {mouth.x - 15, mouth.y + 20}, 3.f);
    img.OuterGlow(foam, 5.f, Color::rgb(0x9dff4a, 0.45f));
    img.FillShape(foam.Offset(2.f), pal::kInk);
    img.FillShape(foam, Paint::Radial({mouth.x - 4, mouth.y - 6}, 20, Color::rgb(0xeaffb0), Color::rgb(0x6cc92a)));
    for (auto [p, r] :
         {std::pair{Vector2{mouth.x + 2, mouth.y - 3}, 2.5f}, std::pair{Vector2{mouth.x - 8, mouth.y + 1}, 1.8f}})
        img.FillCircle(p, r, Color::rgb(0xffffff, 0.75f));
    return img;
}

// A ball of green slime with darker swirls, bubbles and a highlight.
Image Glob() {
    Image img = Canvas(76, 76);
    const Vector2 c{38, 40};
    Shape glob = Shape::Circle(c, 22);
    // Six lobes at 15, 75 and so on up to 315 degrees, with radius 7 on even i and 10 on odd, make
    // the edge uneven.
    for (int i = 0; i < 6; ++i)
        glob = glob | Shape::Circle(battle::Polar(c, 19.f, i * 60.f + 15.f), 7.f + (i % 2) * 3.f);
    glob = glob.Baked(8);
    img.OuterGlow(glob, 6.f, Color::rgb(0x7dff3a, 0.5f));
    img.FillShape(glob.Offset(2.5f), pal::kInk);
    img.FillShape(
        glob, Paint::Radial({c.x - 8, c.y - 10}, 34,
                            {{0.f, Color::rgb(0xd8ff7a)}, {0.45f, Color::rgb(0x66c52a)}, {1.f, Color::rgb(0x2b6a14)}}));
    img.FillShapeClipped(Shape::Arc(c, 12.f, 3.f, 20.f, 200.f), glob, Color::rgb(0x2f7a18, 0.8f));
    for (auto [p, r] : {std::pair{Vector2{c.x + 9, c.y + 6}, 4.f}, std::pair{Vector2{c.x - 6, c.y + 11}, 3.f},
                        std::pair{Vector2{c.x + 13, c.y - 8}, 2.5f}}) {
        img.FillCircle(p, r, Color::rgb(0xb6f56a));
        // The shine scales with the bubble: for r 4 it is a dot of radius 1.6 moved 1.2 px up and
        // left.
        img.FillCircle({p.x - r * 0.3f, p.y - r * 0.3f}, r * 0.4f, Color::rgb(0xffffff, 0.8f));
    }
    img.FillShape(Shape::Ellipse({c.x - 9, c.y - 12}, {7, 4}).Rotated(-30.f, {c.x - 9, c.y - 12}),
                  Color::rgb(0xffffff, 0.65f));
    return img;
}

// A big warhead pointing left: red nose, olive body with a yellow band, fins at the back.
Image Rocket() {
    Image img = Canvas(120, 44);
    const float cy = 22;
    const Shape fins = Shape::Polygon({{92, cy - 6}, {112, cy - 19}, {114, cy - 6}}) |
                       Shape::Polygon({{92, cy + 6}, {112, cy + 19}, {114, cy + 6}});
    const Shape body = Shape::RoundRect(30, cy - 10, 80, 20, 5);
    const Shape nose =
        Shape::Polygon({{6, cy}, {20, cy - 10}, {34, cy - 10}, {34, cy + 10}, {20, cy + 10}}).Offset(-1).Offset(1);
    // Painted back to front: the body covers the fin roots, which start at x 92 inside its span of
    // 30 to 110, and the nose overlaps the front of the body by 4 px.
    battle::Part(img, fins, Color::rgb(0x4b5a2a), 2.5f);
    battle::Part(img, body, Color::rgb(0x6f7f3c), 2.5f);
    // The bands are 22 tall against the body's 20, so the clip gives them the body's exact edge.
    img.FillShapeClipped(Shape::RoundRect(52, cy - 11, 9, 22, 0), body, Color::rgb(0xf2c12e));
    img.FillShapeClipped(Shape::RoundRect(55, cy - 11, 2, 22, 0), body, Color::rgb(0x2a2a22, 0.6f));
    battle::Part(img, nose, Color::rgb(0xd8382c), 2.5f);
    for (float x : {72.f, 84.f}) img.FillCircle({x, cy - 4}, 1.6f, Color::rgb(0x2c3318));
    img.FillShape(Shape::Capsule({40, cy - 5}, {100, cy - 5}, 1.6f), Color::rgb(0xffffff, 0.35f));
    return img;
}

// The exhaust behind the rocket, streaming right from its pivot on the left.
Image Flame() {
    Image img = Canvas(64, 34);
    const Shape outer = Shape::Circle({10, 17}, 11) | Shape::Polygon({{10, 6}, {62, 17}, {10, 28}});
    const Shape inner = Shape::Circle({9, 17}, 6) | Shape::Polygon({{9, 11}, {40, 17}, {9, 23}});
    img.OuterGlow(outer, 5.f, Color::rgb(0xff8a1a, 0.55f));
    // Alpha falls to 0.2 at the tip, so the tail fades out; the inner flame on top ends sooner, at
    // x 40.
    img.FillShape(outer, Paint::Linear({0, 0}, {62, 0}, Color::rgb(0xffb02a), Color::rgb(0xff3a0a, 0.2f)));
    img.FillShape(inner, Paint::Linear({0, 0}, {40, 0}, Color::rgb(0xfffbe0), Color::rgb(0xffd23a, 0.6f)));
    return img;
}

using Make = std::function<ArtPiece()>;

// Built on the first call and kept. The keys have to match kBossArtNames letter for letter, since
// a name without an entry is skipped when the atlas is filled.
const std::map<std::string, Make>& All() {
    static const std::map<std::string, Make> m = {
        {"zshot/mosquito_sting",
         [] {
             return At(Sting(), {0.5f, 0.5f});
         }},
        {"zshot/boss_mug_brew",
         [] {
             // Pivots are fractions of the image with y counted up from the bottom: 0.52 of 84 is
             // 43.7 across, and 0.45 leaves 46.2 from the top, which is the mug's centre {44, 46}.
             return At(Brew(), {0.52f, 0.45f});
         }},
        {"zshot/boss_frog_glob",
         [] {
             return At(Glob(), {0.5f, 0.48f});
         }},
        {"zshot/boss_soldier_rocket",
         [] {
             return At(Rocket(), {0.45f, 0.5f});
         }},
        {"zshot/rocket_flame",
         [] {
             return At(Flame(), {0.1f, 0.5f});
         }},
    };
    return m;
}

}  // namespace

// `out` is written only when the name is found, so a caller's piece survives a false return.
bool DrawBossPiece(const std::string& name, ArtPiece& out) {
    auto it = All().find(name);
    if (it == All().end()) return false;
    out = it->second();
    out.name = name;
    return true;
}

void BuildBossArt() {
    // Goes through the header's list and not the map, because the map would give alphabetical
    // order.
    for (std::string_view n : kBossArtNames) {
        // A fresh piece for each name, as the image is moved out of it into the atlas.
        ArtPiece p;
        if (DrawBossPiece(std::string(n), p))
            eng::SpriteAtlas::Add(p.name, std::move(p.image), p.pivot, p.pixelsPerUnit, p.borders);
    }
}

}  // namespace barricade::content::art
