/*
 * Paints the pictures for the level map, the difficulty choice, the equip buttons and the gift
 * packs. Each picture has a function that makes its own canvas at a fixed pixel size, layers
 * shapes on it from back to front with the shared kit, and returns it. BuildProgressionArt ties
 * names to these functions in a table of recipes and passes the resulting jobs on to be drawn and
 * added. Because the recipes are lambdas, filling the table paints nothing yet.
 */
#include "content/art/progression_art.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "content/art/kit.h"
#include "content/art/ui_parts.h"
#include "engine/render/atlas.h"

namespace barricade::content::art {

namespace {

using eng::Color;
using eng::Image;
using eng::Paint;
using eng::Shape;
using eng::Vector2;

/// Paint running from `top` to `bottom` over the height of a shape.
Paint Down(const Shape& s, Color top, Color bottom) {
    // The gradient follows the bounds of the shape passed in, so pass the one being filled, not a
    // grown or shrunken copy.
    const eng::RectF b = s.Bounds();
    return Paint::Linear({0, b.y0}, {0, b.y1}, top, bottom);
}

// ---- gift packs -------------------------------------------------------------------------

Image GiftPack(const Tone& t, float scale, int sparkles) {
    Image img = Canvas(128, 128);
    // The bottom stays at 112 for every scale, so packs of different sizes stand on one line. At
    // scale 1 the box is 84 by 54.
    const float w = 84 * scale, h = 54 * scale, cx = 64, bottom = 112;
    const Shape body = Shape::RoundRect(cx - w * 0.5f, bottom - h, w, h, 6);
    // Starts 18 * scale above the box but is 20 * scale tall, so it overlaps the box and leaves no
    // gap. The overhang of 7 on each side does not scale.
    const Shape lid = Shape::RoundRect(cx - w * 0.5f - 7, bottom - h - 18 * scale, w + 14, 20 * scale, 6);
    Solid(img, body, Down(body, t.base, t.dark), 3.5f, false, true);
    Solid(img, lid, Down(lid, t.light, t.base), 3.5f, true, false);
    // Cut to the box and lid together so that it cannot show outside them.
    const Shape ribbon = (Shape::RoundRect(cx - 7, bottom - h - 18 * scale, 14, h + 18 * scale, 2)) & (body | lid);
    img.FillShape(ribbon, Down(ribbon, pal::kGoldLight, pal::kGoldDark));
    img.StrokeShape(ribbon, 1.5f, {0.3f, 0.15f, 0.f, 0.6f}, eng::StrokeAlign::Inside);
    const float top = bottom - h - 18 * scale;
    // Two ovals tilted opposite ways about their own centres, with a knot between them. The bow
    // follows the lid's top edge but keeps its size at every scale.
    const Shape bow = Shape::Ellipse({cx - 15, top - 8}, {15, 9}).Rotated(25, {cx - 15, top - 8}) |
                      Shape::Ellipse({cx + 15, top - 8}, {15, 9}).Rotated(-25, {cx + 15, top - 8}) |
                      Shape::Circle({cx, top - 3}, 7);
    Solid(img, bow, Down(bow, pal::kGoldLight, pal::kGoldDark), 3.f, true, false);
    const Vector2 spots[] = {{22, 30}, {104, 24}, {110, 64}, {16, 70}};
    // Stops at the four places listed, whatever the caller asks for. Even ones are drawn larger
    // than odd ones.
    for (int i = 0; i < sparkles && i < 4; ++i) Sparkle(img, spots[i], i % 2 ? 9.f : 12.f);
    return img;
}

// ---- level map and difficulty ----------------------------------------------------------------

constexpr Vector2 kFaceCentre{68, 62};

// `c` is the point where the shackle's legs end, not the middle of the lock: before outlines, it
// reaches 19.6 * s up and 22 * s down. The outline widths are fixed and do not follow `s`.
void Padlock(Image& img, Vector2 c, float s) {
    const Shape shackle = Shape::Arc({c.x, c.y - 6 * s}, 10 * s, 3.6f * s, 180, 360) |
                          Shape::Bar({c.x - 10 * s, c.y - 6 * s}, {c.x - 10 * s, c.y}, 3.6f * s) |
                          Shape::Bar({c.x + 10 * s, c.y - 6 * s}, {c.x + 10 * s, c.y}, 3.6f * s);
    Solid(img, shackle, Paint::Linear({0, c.y - 18 * s}, {0, c.y}, Color::rgb(0xf2f4f7), Color::rgb(0x707985)), 2.5f,
          false, false);
    // Painted after the shackle and starting 2 * s above the ends of its legs, so the body hides
    // them.
    const Shape body = Shape::RoundRect(c.x - 16 * s, c.y - 2 * s, 32 * s, 24 * s, 6 * s);
    Solid(img, body, Paint::Linear({0, c.y}, {0, c.y + 22 * s}, pal::kGoldLight, pal::kGoldDark), 3.f, true, true);
    img.FillShape(Shape::Circle({c.x, c.y + 8 * s}, 3.6f * s) | Shape::Polygon({{c.x - 2 * s, c.y + 9 * s},
                                                                                {c.x + 2 * s, c.y + 9 * s},
                                                                                {c.x + 3.5f * s, c.y + 17 * s},
                                                                                {c.x - 3.5f * s, c.y + 17 * s}}),
                  Color::rgb(0x3a2106));
}

Image LockedLevel() {
    Image img = Canvas(136, 150);
    GlossyBody(img, Shape::Circle(kFaceCentre, 56), tone::kStone, 4.5f, 8.f);
    // The ring is raised by 4, half the lip of 8, because the visible face ends that much higher
    // than the full circle. The face runs from 10.5 to 105.5, so its middle is 58 rather than 62.
    img.StrokeShape(Shape::Circle({kFaceCentre.x, kFaceCentre.y - 4}, 38), 2.5f, {1, 1, 1, 0.18f});
    Padlock(img, {104, 96}, 0.9f);
    return img;
}

void Skull(Image& img, Vector2 c, float s) {
    const Shape head =
        Shape::Circle({c.x, c.y - 3 * s}, 15 * s) | Shape::RoundRect(c.x - 9 * s, c.y + 4 * s, 18 * s, 12 * s, 4 * s);
    const Shape holes =
        Shape::Ellipse({c.x - 6 * s, c.y - 2 * s}, {4.5f * s, 5 * s}) |
        Shape::Ellipse({c.x + 6 * s, c.y - 2 * s}, {4.5f * s, 5 * s}) |
        Shape::Polygon({{c.x, c.y + 4 * s}, {c.x - 2.5f * s, c.y + 9 * s}, {c.x + 2.5f * s, c.y + 9 * s}});
    // Eyes and nose are real holes, so the outline that IconGlyph adds also grows into them and
    // gives them dark edges.
    IconGlyph(img, head - holes, 3.f);
}

// A lock wins over everything: it greys the body whatever `t` is and replaces the emblem. After
// that a skull wins over stars, and `stars` is then ignored. Any count other than 1 draws two
// stars.
Image DifficultyButton(const Tone& t, int stars, bool skull, bool locked) {
    Image img = Canvas(300, 100);
    GlossyBody(img, Shape::RoundRect(4, 4, 292, 88, 28), locked ? tone::kGray : t, 4.5f, 8.f);
    // Vertical middle of the face: the body runs from 4 to 92, and an outline of 4.5 and a lip of
    // 8 leave a face from 8.5 to 79.5.
    const Vector2 e{52, 44};
    img.FillShape(Shape::Circle(e, 30), {0.f, 0.f, 0.f, 0.22f});
    img.StrokeShape(Shape::Circle(e, 30), 2.f, {1.f, 1.f, 1.f, 0.35f}, eng::StrokeAlign::Inside);
    if (locked) {
        Padlock(img, {e.x, e.y - 2}, 1.05f);
    } else if (skull) {
        Skull(img, e, 1.15f);
    } else if (stars == 1) {
        GoldStar(img, e, 21);
    } else {
        // Tilted 10 degrees to either side of upright; the second star is painted over the first
        // where they meet.
        GoldStar(img, {e.x - 11, e.y + 3}, 15, -100);
        GoldStar(img, {e.x + 11, e.y - 3}, 15, -80);
    }
    return img;
}

Image ChooseFrame() {
    Image img = Canvas(340, 136);
    // Shell hollows the shape out, so only a band is filled and the middle stays open. The outer
    // box is 10 pixels wider on each side than the difficulty button's body, and 8 taller above
    // and below.
    const Shape band = Shape::RoundRect(14, 14, 312, 104, 36).Shell(9.f);
    img.OuterGlow(band, 10, {1.f, 0.85f, 0.2f, 0.85f});
    img.FillShape(band, pal::kInk);
    // Shrinking a hollow band moves both of its edges, which leaves 2 pixels of ink inside and
    // outside the gold.
    img.FillShape(band.Offset(-2.f), Paint::Linear({0, 14}, {0, 118}, pal::kGoldLight, pal::kGoldDark));
    return img;
}

Image LevelPreview() {
    constexpr int w = 400, h = 225;
    Image img(w, h);
    // The sky gradient is finished at 150, since the ground covers what lies below.
    img.FillShape(
        Shape::RoundRect(0, 0, w, h),
        Paint::Linear({0, 0}, {0, 150},
                      {{0.f, Color::rgb(0x2c1d4a)}, {0.6f, Color::rgb(0x9c3f5c)}, {1.f, Color::rgb(0xf39a4a)}}));
    img.OuterGlow(Shape::Circle({310, 48}, 20), 22, {1.f, 0.95f, 0.75f, 0.5f});
    img.FillCircle({310, 48}, 20, Paint::Radial({304, 42}, 22, Color::rgb(0xfffbe8), Color::rgb(0xf3dcae)));
    // City skyline far away.
    std::vector<Shape> towers;
    const float hs[] = {60, 84, 48, 100, 70, 56, 92, 64, 78, 50, 88, 58};
    // Each tower runs on to 160, below the ground's upper edge, so the ground painted next hides
    // its foot. The tower of height 100 (i = 3) spans 98 to 128 across and starts at 50. A step of
    // 34 with a width of 30 leaves gaps of 4.
    for (int i = 0; i < 12; ++i) towers.push_back(Shape::RoundRect(i * 34.f - 4, 150 - hs[i], 30, hs[i] + 10));
    img.FillShape(Shape::UnionAll(towers), Color::rgb(0x3a2646));
    // Ground.
    const Shape ground = Shape::Polygon({{0, 150}, {120, 142}, {260, 148}, {400, 140}, {400, 225}, {0, 225}});
    img.FillShape(ground, Paint::Linear({0, 140}, {0, 225}, Color::rgb(0x5b6b2e), Color::rgb(0x2d3418)));
    // The barricade on the left: planks and sandbags.
    for (int i = 0; i < 3; ++i) {
        const Shape plank =
            Shape::RoundRect(20, 118.f + i * 20.f, 86, 14, 3).Rotated(i % 2 ? -8.f : 8.f, {63, 125.f + i * 20.f});
        // A different seed for each plank keeps their grain from repeating.
        Solid(img, plank, WoodPaint(pal::kWood, false, 7u + i), 2.f, false, false);
    }
    for (int i = 0; i < 4; ++i) {
        // Centres are 24 apart with a half-width of 15, so each bag overlaps the one before it.
        const Shape bag = Shape::Ellipse({30.f + i * 24.f, 196}, {15, 10});
        Solid(img, bag, Down(bag, Color::rgb(0xd8c08a), Color::rgb(0x8a7040)), 2.f, true, false);
    }
    // Zombies shambling in from the right.
    const struct { float x, s; } zs[] = {{250, 0.8f}, {300, 1.f}, {352, 0.9f}};
    for (const auto& z : zs) {
        // The legs end in round caps of radius 4 * s, so lifting the base by that much puts all
        // the feet at 200 whatever the size. At s = 1 the base is 196.
        const float base = 200 - 4 * z.s;
        // Head, trunk, two arms and two legs are joined into one shape, so the outline runs around
        // the whole figure and not around each limb. The arms point towards smaller x, where the
        // barricade stands.
        const Shape body =
            Shape::Circle({z.x, base - 62 * z.s}, 10 * z.s) |
            Shape::Capsule({z.x + 2 * z.s, base - 50 * z.s}, {z.x + 4 * z.s, base - 22 * z.s}, 8 * z.s) |
            Shape::Capsule({z.x - 2 * z.s, base - 44 * z.s}, {z.x - 22 * z.s, base - 40 * z.s}, 3.5f * z.s) |
            Shape::Capsule({z.x, base - 38 * z.s}, {z.x - 20 * z.s, base - 32 * z.s}, 3.5f * z.s) |
            Shape::Capsule({z.x, base - 22 * z.s}, {z.x - 6 * z.s, base}, 4 * z.s) |
            Shape::Capsule({z.x + 6 * z.s, base - 22 * z.s}, {z.x + 10 * z.s, base}, 4 * z.s);
        img.FillShape(body.Offset(2.f), pal::kInk);
        img.FillShape(body, Down(body, Color::rgb(0x7fa866), Color::rgb(0x3e5a34)));
        img.FillCircle({z.x - 4 * z.s, base - 64 * z.s}, 2.2f * z.s, Color::rgb(0xffe066));
    }
    return img;
}

Shape Plus(Vector2 c, float arm, float half) {
    // `arm` is measured from the centre to an end and `half` is half the thickness, so arm 30 with
    // half 11 gives a cross 60 across with bars 22 thick.
    return Shape::Bar({c.x, c.y - arm}, {c.x, c.y + arm}, half) | Shape::Bar({c.x - arm, c.y}, {c.x + arm, c.y}, half);
}

Image PlusIcon() {
    Image img = Canvas(96, 96);
    IconGlyph(img, Plus({48, 48}, 30, 11), 4.5f);
    return img;
}

Image EquipButton(bool on) {
    Image img = Canvas(120, 72);
    GlossyBody(img, Shape::RoundRect(4, 4, 112, 60, 24), on ? tone::kGreen : tone::kGray, 4.f, 6.f);
    if (on)
        IconGlyph(img, Shape::Capsule({40, 32}, {54, 45}, 5.5f) | Shape::Capsule({54, 45}, {80, 20}, 5.5f), 3.f);
    else
        IconGlyph(img, Plus({60, 32}, 16, 6.f), 3.f);
    return img;
}

}  // namespace

void BuildProgressionArt() {
    // The face centre as fractions of the picture, with y counted from the bottom: 1 - 62 / 150 is
    // about 0.587, and x is 68 / 136. The 150 is the canvas height in LockedLevel, so change both
    // together.
    const Vector2 faceCentre{0.5f, 1.f - kFaceCentre.y / 150.f};
    // The normal and nightmare buttons each appear twice, differing only in the last flag; the
    // tone given to a locked one has no effect. The gift packs step up in scale from 0.78 to 1.02
    // and carry 0, 1, 2 and 4 sparkles.
    const Recipes recipes{
        {"progression/level_locked", [=] { return Piece(LockedLevel(), {}, faceCentre); }},
        {"progression/diff_easy", [] { return Piece(DifficultyButton(tone::kGreen, 1, false, false)); }},
        {"progression/diff_normal", [] { return Piece(DifficultyButton(tone::kOrange, 2, false, false)); }},
        {"progression/diff_normal_lock", [] { return Piece(DifficultyButton(tone::kOrange, 2, false, true)); }},
        {"progression/diff_nightmare", [] { return Piece(DifficultyButton(tone::kRed, 0, true, false)); }},
        {"progression/diff_nightmare_lock", [] { return Piece(DifficultyButton(tone::kRed, 0, true, true)); }},
        {"progression/diff_choose", [] { return Piece(ChooseFrame()); }},
        {"progression/level_preview", [] { return Piece(LevelPreview()); }},
        {"progression/equip_off", [] { return Piece(EquipButton(false)); }},
        {"progression/equip_on", [] { return Piece(EquipButton(true)); }},
        {"progression/icon_plus", [] { return Piece(PlusIcon()); }},
        {"ui/gift_pack_1", [] { return Piece(GiftPack(tone::kGreen, 0.78f, 0)); }},
        {"ui/gift_pack_2", [] { return Piece(GiftPack(tone::kBlue, 0.86f, 1)); }},
        {"ui/gift_pack_3", [] { return Piece(GiftPack(tone::kPurple, 0.94f, 2)); }},
        {"ui/gift_pack_4", [] { return Piece(GiftPack(tone::kYellow, 1.02f, 4)); }},
    };
    // The test picks out the level preview alone, the one picture here whose background covers its
    // whole canvas.
    DrawAndAdd(JobsFor(recipes, kProgressionArtNames), 0,
               [](const std::string& n) { return n == "progression/level_preview"; });
}

}  // namespace barricade::content::art
