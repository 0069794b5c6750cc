/*
 * Turns a piece name into a finished picture and registers the listed pieces in the sprite atlas.
 * BuildSupportArt walks kSupportArtNames and hands each name to DrawSupportPiece, which picks the
 * drawing function and pairs its image with a centred pivot. The two name lists have to agree,
 * because a listed name that DrawSupportPiece does not know is skipped without a message.
 */
#include "content/art/battle_art_support.h"

#include <cmath>
#include <vector>

#include "content/art/battle_art_parts.h"
#include "engine/render/atlas.h"

namespace barricade::content::art {

using eng::Color;
using eng::Image;
using eng::Shape;
using eng::Vector2;

namespace {

// A red and white reticle: a ring with four notches and a dot, over a faint disc.
Image Marker() {
    Image img = Canvas(132, 132);
    const Vector2 c{66, 66};
    img.FillCircle(c, 50, Color::rgb(0xff3a2a, 0.16f));
    const Shape ring = Shape::Ring(c, 44, 4.5f);
    Shape ticks;
    // Each notch runs from radius 30 to 58, so its middle sits on the ring at radius 44. The union
    // in ticks lets one outline and one glow cover all four.
    for (int i = 0; i < 4; ++i) {
        const float a = i * 90.f;
        ticks = ticks | Shape::Capsule(battle::Polar(c, 30, a), battle::Polar(c, 58, a), 4.f);
    }
    const Shape all = ring | ticks | Shape::Circle(c, 6);
    img.OuterGlow(all, 4.f, Color::rgb(0x000000, 0.35f));
    // The ink shape is 2.5 larger than the whole reticle and goes down first; the colours painted
    // over it leave it showing as an outline.
    img.FillShape(all.Offset(2.5f), pal::kInk);
    img.FillShape(ring, Color::rgb(0xff4a36));
    img.FillShape(ticks, Color::white());
    img.FillShape(Shape::Circle(c, 6), Color::rgb(0xffe14a));
    img.FillShape(Shape::Arc(c, 44, 2.f, 200.f, 250.f), Color::rgb(0xffffff, 0.6f));
    return img;
}

// Where a thrown support will come down: a soft shadow on the ground inside a
// dashed red ring, seen at the battlefield's slant.
Image Landing() {
    Image img = Canvas(176, 72);
    const Vector2 c{88, 36};
    img.FillShape(Shape::Ellipse(c, {70, 26}), eng::Paint::Radial(c, 70,
                                                                  {{0.f, Color::rgb(0x000000, 0.55f)},
                                                                   {0.7f, Color::rgb(0x000000, 0.35f)},
                                                                   {1.f, Color::rgb(0x000000, 0.f)}},
                                                                  26.f / 70.f));
    // Twelve steps of 30 degrees close the circle: 18 degrees of dash, then 12 of gap. Each dash
    // is six short capsules along an ellipse of radii 78 and 30.
    for (int i = 0; i < 12; ++i) {
        const float a0 = i * 30.f, a1 = a0 + 18.f;
        std::vector<Vector2> pts;
        for (int k = 0; k <= 6; ++k) {
            const float a = (a0 + (a1 - a0) * k / 6.f) * eng::mathf::Deg2Rad;
            pts.push_back({c.x + std::cos(a) * 78.f, c.y + std::sin(a) * 30.f});
        }
        for (size_t k = 1; k < pts.size(); ++k) {
            img.FillShape(Shape::Capsule(pts[k - 1], pts[k], 3.2f), pal::kInk);
            img.FillShape(Shape::Capsule(pts[k - 1], pts[k], 2.0f), Color::rgb(0xff4a36));
        }
    }
    return img;
}

}  // namespace

bool DrawSupportPiece(const std::string& name, ArtPiece& out) {
    // An unknown name returns before out is written, so the caller's piece stays as it was.
    if (name == "aim/marker")
        out = battle::At(Marker(), {0.5f, 0.5f});
    else if (name == "aim/landing")
        out = battle::At(Landing(), {0.5f, 0.5f});
    else
        return false;
    out.name = name;
    return true;
}

void BuildSupportArt() {
    for (std::string_view n : kSupportArtNames) {
        ArtPiece p;
        if (DrawSupportPiece(std::string(n), p))
            eng::SpriteAtlas::Add(p.name, std::move(p.image), p.pivot, p.pixelsPerUnit, p.borders);
    }
}

}  // namespace barricade::content::art
