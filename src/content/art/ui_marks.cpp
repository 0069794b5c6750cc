// Stars, gems, badges and the small marks (lock, check, close, markers, glow).
#include <algorithm>
#include <cmath>
#include <string>

#include "content/art/glyphs.h"
#include "content/art/kit.h"
#include "content/art/ui_parts.h"

namespace barricade::content::art {

using eng::Color;
using eng::Image;
using eng::Paint;
using eng::Shape;
using eng::Vector2;

namespace {

Image StarPicture(bool on, int size) {
    Image img = Canvas(size, size);
    const Vector2 c{size * 0.5f, size * 0.5f};
    // The radius is 0.44 of the canvas side, so a margin stays free for the outline. At size 96
    // the centre is 48 and the radius 42.24, which leaves about 5.8 px to each edge.
    if (on)
        GoldStar(img, c, size * 0.44f);
    else
        EmptyStar(img, c, size * 0.44f);
    return img;
}

Image BigStar() {
    Image img = Canvas(256, 256);
    // The halo goes down first so the star covers its bright middle. Its alpha reaches 0 at radius
    // 124, which from (128, 130) ends at y 254, so the glow fades out before the 256 px canvas
    // cuts it off.
    img.FillCircle(
        {128, 130}, 124,
        Paint::Radial(
            {128, 130}, 124,
            {{0.f, {1.f, 0.95f, 0.5f, 0.85f}}, {0.5f, {1.f, 0.8f, 0.2f, 0.3f}}, {1.f, {1.f, 0.7f, 0.1f, 0.f}}}));
    GoldStar(img, {128, 132}, 104);
    Sparkle(img, {200, 52}, 22);
    Sparkle(img, {52, 196}, 14);
    return img;
}

Image StarsRow(int count) {
    Image img = Canvas(300, 124);
    // Spots run left to right. The outer stars lean 14 degrees either way from the middle star's
    // -90.
    const struct {
        Vector2 c;
        float r, rot;
    } spots[] = {{{62, 72}, 42, -104}, {{150, 58}, 52, -90}, {{238, 72}, 42, -76}};
    // Middle star last so it overlaps its neighbours.
    for (int i : {0, 2, 1}) {
        // The index is the position from the left, not the drawing order, so stars fill from the
        // left. With count 2, spots 0 and 1 are gold and spot 2 is empty; 0 leaves all three
        // empty.
        if (i < count)
            GoldStar(img, spots[i].c, spots[i].r, spots[i].rot);
        else
            EmptyStar(img, spots[i].c, spots[i].r, spots[i].rot);
    }
    return img;
}

Image GemPicture() {
    Image img = Canvas(96, 96);
    Gem(img, {48, 50}, 80);
    return img;
}

Image GemPile() {
    Image img = Canvas(200, 168);
    const struct {
        Vector2 c;
        float s;
        Tone t;
    } gems[] = {{{58, 74}, 64, tone::kGreen}, {{142, 70}, 64, tone::kPurple}, {{100, 56}, 74, tone::kRed},
                {{62, 118}, 72, tone::kBlue}, {{138, 118}, 72, tone::kBlue},  {{100, 110}, 92, tone::kBlue}};
    // Array order is depth order: later gems cover earlier ones, so the 92 px blue gem at the end
    // sits in front. Reordering the table changes the overlaps.
    for (const auto& g : gems) Gem(img, g.c, g.s, g.t);
    Sparkle(img, {168, 36}, 16);
    Sparkle(img, {30, 50}, 11);
    return img;
}

Image Badge() {
    Image img = Canvas(112, 112);
    const Shape outer = Shape::Circle({56, 54}, 50);
    Solid(img, outer, Paint::Linear({0, 4}, {0, 104}, pal::kGoldLight, pal::kGoldDark), 4.f, false, true);
    const Shape inner = Shape::Circle({56, 54}, 38);
    // The ink copy is grown by 2 and painted first, so a 2 px dark ring stays visible around the
    // blue disc laid over it.
    img.FillShape(inner.Offset(2), eng::WithAlpha(pal::kInk, 0.8f));
    img.FillShape(inner, Paint::Linear({0, 16}, {0, 92}, Color::rgb(0x5fb8ff), Color::rgb(0x1c4fa8)));
    img.FillShapeClipped(Shape::Ellipse({56, 34}, {30, 16}), inner, {1, 1, 1, 0.3f});
    img.InnerShadow(inner, {0, 3}, 4, {0, 0, 0.2f, 0.5f});
    return img;
}

// Shield with the level's numeral; metal by rank.
Image LevelBadge(int level) {
    Image img = Canvas(112, 128);
    // One tone per level, in ascending order: levels 1-2, 3-4 and 5-6 share a metal and 7 stands
    // alone. The clamp below has 7 written into it, so a new row needs that bound raised as well.
    const Tone tones[] = {{Color::rgb(0xf2b67a), Color::rgb(0xb86c33), Color::rgb(0x6e3a17)},
                          {Color::rgb(0xf2b67a), Color::rgb(0xb86c33), Color::rgb(0x6e3a17)},
                          {Color::rgb(0xf4f7fb), Color::rgb(0xa9b3c0), Color::rgb(0x5c6673)},
                          {Color::rgb(0xf4f7fb), Color::rgb(0xa9b3c0), Color::rgb(0x5c6673)},
                          {pal::kGoldLight, pal::kGold, pal::kGoldDark},
                          {pal::kGoldLight, pal::kGold, pal::kGoldDark},
                          tone::kPurple};
    // Clamping keeps the index inside the table for any level: 0 gives row 0 and 9 gives row 6.
    // The numeral further down still prints the unclamped level.
    const Tone& t = tones[std::clamp(level, 1, 7) - 1];
    // Growing the polygon by 4 moves its top from y 10 to 6 and its tip from 118 to about 122, the
    // range the gradient below spans. Move the points and the gradient ends must follow.
    const Shape shield =
        Shape::Polygon({{14, 10}, {98, 10}, {98, 62}, {86, 92}, {56, 118}, {26, 92}, {14, 62}}).Offset(4.f);
    Solid(img, shield, Paint::Linear({0, 6}, {0, 122}, t.light, t.dark), 4.f, false, true);
    const Shape inner =
        Shape::Polygon({{26, 22}, {86, 22}, {86, 60}, {76, 84}, {56, 102}, {36, 84}, {26, 60}}).Offset(2.f);
    img.FillShape(inner, Paint::Linear({0, 20}, {0, 104}, eng::Shade(t.base, -0.1f), eng::Shade(t.dark, -0.1f)));
    img.InnerShadow(inner, {0, 3}, 4, {0, 0, 0, 0.45f});
    if (level >= 7) {
        // Top rank gets a star crest.
        GoldStar(img, {56, 18}, 16);
    }
    // The same style has to go to both TextWidth and TextShape, or the measured width no longer
    // matches the drawn numeral and the centring drifts.
    GlyphStyle st{44.f, 0.15f, 0.05f};
    const std::string text = std::to_string(level);
    const float w = TextWidth(text, st);
    // Starting half the text width left of x 56, the middle of the 112 px canvas, centres the
    // numeral. A width of 30 would start it at 41.
    IconGlyph(img, TextShape(text, {56 - w * 0.5f, 38}, st), 3.f);
    return img;
}

Image Lock() {
    Image img = Canvas(96, 96);
    // The arc spans x 48 - 19 = 29 to 48 + 19 = 67, exactly where the two legs begin. The legs run
    // down to y 52 while the body starts at 44, so the body, painted later, hides their ends.
    const Shape shackle = Shape::Arc({48, 38}, 19, 6.5f, 180, 360) | Shape::Bar({29, 38}, {29, 52}, 6.5f) |
                          Shape::Bar({67, 38}, {67, 52}, 6.5f);
    Solid(img, shackle, Paint::Linear({0, 12}, {0, 52}, Color::rgb(0xeef1f5), Color::rgb(0x6d7683)), 3.5f, false, true);
    const Shape body = Shape::RoundRect(18, 44, 60, 44, 10);
    Solid(img, body, Paint::Linear({0, 44}, {0, 88}, pal::kGoldLight, pal::kGoldDark), 4.f, true, true);
    const Shape hole =
        Shape::Circle({48, 61}, 7) | Shape::Polygon({{44, 63}, {52, 63}, {54, 78}, {42, 78}}).Offset(1.f);
    img.FillShape(hole, Color::rgb(0x3a2106));
    // The darker copy is shifted 2 px down and clipped to the hole, which leaves a lighter sliver
    // along the hole's top edge.
    img.FillShapeClipped(hole.Translated({0, 2}), hole, {0, 0, 0, 0.5f});
    return img;
}

Image Check() {
    Image img = Canvas(96, 96);
    // Both strokes share the point (38, 70) and are joined before painting, so the outline runs
    // round the whole tick and not across the joint.
    const Shape tick = Shape::Capsule({18, 50}, {38, 70}, 9) | Shape::Capsule({38, 70}, {78, 24}, 9);
    Solid(img, tick, Paint::Linear({0, 16}, {0, 80}, Color::rgb(0xb8f56a), Color::rgb(0x2f9b1f)), 4.5f, true, true);
    return img;
}

Image Close() {
    Image img = Canvas(96, 96);
    GlossyBody(img, Shape::Circle({48, 45}, 41), tone::kRed, 4.f, 5.f);
    const Shape x = Shape::Capsule({34, 30}, {62, 58}, 6.5f) | Shape::Capsule({62, 30}, {34, 58}, 6.5f);
    IconGlyph(img, x, 3.f);
    return img;
}

Image SelectRing() {
    Image img = Canvas(160, 160);
    const Shape ring = Shape::Ring({80, 80}, 62, 7);
    // Glow, grown ink and gold are stacked from the bottom up. Each later layer covers the middle
    // of the one before, so the order decides what shows at the rim.
    img.OuterGlow(ring, 12, {1.f, 0.9f, 0.3f, 0.9f});
    img.FillShape(ring.Offset(3), pal::kInk);
    img.FillShape(ring, Paint::Linear({0, 10}, {0, 150}, pal::kGoldLight, pal::kGoldDark));
    img.Bevel(ring, 4, {1, 1, 1, 0.7f}, {0.3f, 0.1f, 0, 0.4f});
    return img;
}

Image ArrowMarker() {
    Image img = Canvas(88, 104);
    const Shape arrow =
        Shape::Polygon({{30, 10}, {58, 10}, {58, 48}, {76, 48}, {44, 88}, {12, 48}, {30, 48}}).Offset(3.f);
    Solid(img, arrow, Paint::Linear({0, 6}, {0, 92}, pal::kGoldLight, Color::rgb(0xf08a0c)), 4.5f, true, true);
    return img;
}

Image Hand() {
    Image img = Canvas(128, 140);
    // All the skin parts are merged into one shape so that Solid outlines the hand as a whole.
    // Painted one by one, each finger would get its own outline across the palm.
    const Shape skin = Shape::UnionAll({
        Shape::Capsule({54, 16}, {54, 64}, 11.5f),  // pointing finger
        Shape::RoundRect(38, 52, 60, 56, 22),       // palm
        Shape::Capsule({70, 62}, {86, 62}, 10),     // folded fingers
        Shape::Capsule({72, 78}, {90, 78}, 10), Shape::Capsule({72, 94}, {88, 94}, 9.5f),
        Shape::Capsule({44, 82}, {28, 64}, 10.5f),  // thumb
    });
    Solid(img, skin, Paint::Linear({0, 6}, {0, 110}, Color::rgb(0xffe2c2), Color::rgb(0xf1a878)), 4.f, false, true);
    // The creases sit halfway between the folded fingers, whose axes are at y 62, 78 and 94: (62 +
    // 78) / 2 = 70 and (78 + 94) / 2 = 86.
    for (float y : {70.f, 86.f}) img.FillShape(Shape::Capsule({66, y}, {84, y}, 1.4f), {0.55f, 0.25f, 0.1f, 0.6f});
    img.FillShape(Shape::Ellipse({54, 22}, {6, 4}), {1, 1, 1, 0.7f});  // nail shine
    // The cuff starts at y 104 and the palm ends at 52 + 56 = 108, so painting the cuff last hides
    // the palm's lower edge.
    const Shape cuff = Shape::RoundRect(40, 104, 58, 26, 6);
    Solid(img, cuff, Paint::Linear({0, 104}, {0, 130}, Color::rgb(0x6ec3ff), Color::rgb(0x1d5fb8)), 4.f, true, false);
    return img;
}

// The tutorial's highlight: a glowing gold band drawn around the control a
// step points at, sliced so it fits any control.
Image TutorialFrame() {
    Image img = Canvas(112, 112);
    // Shell turns the filled rectangle into a hollow band, so the middle of the picture stays
    // transparent and the control inside it remains visible.
    const Shape band = Shape::RoundRect(14, 14, 84, 84, 22).Shell(9);
    img.OuterGlow(band, 12, {1.f, 0.9f, 0.3f, 0.95f});
    img.FillShape(band.Offset(2), pal::kInk);
    img.FillShape(band, Paint::Linear({0, 10}, {0, 100}, pal::kGoldLight, pal::kGoldDark));
    return img;
}

Image Ray() {
    Image img = Canvas(256, 256);
    const Vector2 c{128, 128};
    std::vector<Shape> wedges;
    constexpr int kRays = 14;
    for (int i = 0; i < kRays; ++i) {
        // The product starts with a float, so the division by kRays keeps its fraction. Rays are
        // about 0.449 rad apart and each is 2 * 0.11 = 0.22 rad wide, so rays and gaps are nearly
        // equal.
        const float a = 360.f * i / kRays * eng::mathf::Deg2Rad, hw = 0.11f;
        wedges.push_back(Shape::Polygon({c,
                                         {c.x + std::cos(a - hw) * 140, c.y + std::sin(a - hw) * 140},
                                         {c.x + std::cos(a + hw) * 140, c.y + std::sin(a + hw) * 140}}));
    }
    const Paint fade = Paint::Radial(
        c, 127, {{0.f, {1.f, 1.f, 0.85f, 0.95f}}, {0.35f, {1.f, 0.95f, 0.6f, 0.7f}}, {1.f, {1.f, 0.9f, 0.4f, 0.f}}});
    // The wedges reach out to 140 and the circle trims them at 127, which replaces their straight
    // outer edges with a round limit where the fade has also reached alpha 0.
    img.FillShape(Shape::UnionAll(wedges) & Shape::Circle(c, 127), fade);
    // A soft core covers the point where all the wedges meet.
    img.FillCircle(c, 60, Paint::Radial(c, 60, {1.f, 1.f, 0.9f, 0.8f}, {1.f, 1.f, 0.8f, 0.f}));
    return img;
}

Image Glow() {
    Image img = Canvas(128, 128);
    // The colour is pure white at every stop and just the alpha falls off, so a tint multiplied in
    // later colours it evenly.
    img.FillCircle(
        {64, 64}, 63,
        Paint::Radial(
            {64, 64}, 63,
            {{0.f, {1, 1, 1, 1}}, {0.25f, {1, 1, 1, 0.75f}}, {0.6f, {1, 1, 1, 0.22f}}, {1.f, {1, 1, 1, 0.f}}}));
    return img;
}

// A word of heavy letters, each tilted a little, for result banners.
Image TitleWord(const char* word, Color top, Color mid, Color bottom, Color edge) {
    // Enough tracking that the thick outline joins letters without hiding their shapes.
    GlyphStyle st{96.f, 0.15f, 0.09f};
    const float w = TextWidth(word, st);
    // The extra 60 px give 30 on each side, matching the starting x of 30. That has to hold the
    // widest layer, the outline grown by 12, plus the soft shadow around it.
    Image img = Canvas(int(w) + 60, 150);
    std::vector<Shape> letters;
    float x = 30.f;
    int i = 0;
    for (const char* p = word; *p; ++p, ++i) {
        // Even letters sit at y 24 and odd ones at 30, and the tilt below alternates with them.
        const Shape g = GlyphShape(*p, {x, 26.f + ((i % 2) ? 4.f : -2.f)}, st);
        const eng::RectF b = g.Bounds();
        // Each letter turns about the centre of its own bounds, so it tilts in place. A shared
        // pivot would swing letters further the farther they stand from it.
        letters.push_back(g.Rotated((i % 2) ? 3.5f : -3.5f, {(b.x0 + b.x1) * 0.5f, (b.y0 + b.y1) * 0.5f}));
        x += GlyphAdvance(*p, st);
    }
    const Shape text = Shape::UnionAll(letters).Baked(24);
    img.DropShadow(text.Offset(12), {0, 6}, 8, {0, 0, 0, 0.5f});
    // The layers must go from widest to narrowest, as each covers the inside of the last. Offsets
    // 12, 8, 3 and 0 leave visible bands of 4 px ink, 5 px edge colour and 3 px ink around the
    // face.
    img.FillShape(text.Offset(12), pal::kInk);
    img.FillShape(text.Offset(8), edge);
    img.FillShape(text.Offset(3), pal::kInk);
    img.FillShape(text, Paint::Linear({0, 22}, {0, 126}, {{0.f, top}, {0.5f, mid}, {1.f, bottom}}));
    img.FillShapeClipped(Shape::RoundRect(0, 10, float(img.Width()), 62), text, {1, 1, 1, 0.28f});
    img.Bevel(text, 5, {1, 1, 1, 0.6f}, {0, 0, 0, 0.3f});
    return img;
}

}  // namespace

void AddMarkRecipes(Recipes& r) {
    // Each entry pairs a sprite name with a lambda, so nothing is painted here; the picture is
    // drawn when the lambda is called.
    r.push_back({"ui/star_on", [] { return Piece(StarPicture(true, 96)); }});
    r.push_back({"ui/star_off", [] { return Piece(StarPicture(false, 96)); }});
    r.push_back({"ui/star_big", [] { return Piece(BigStar()); }});
    // k is captured by value because the lambda outlives the loop. The names run from ui/stars_0
    // to ui/stars_3, one for each possible count of gold stars.
    for (int k = 0; k <= 3; ++k) r.push_back({"ui/stars_" + std::to_string(k), [k] { return Piece(StarsRow(k)); }});
    r.push_back({"ui/gem", [] { return Piece(GemPicture()); }});
    r.push_back({"ui/gem_pile", [] { return Piece(GemPile()); }});
    r.push_back({"ui/badge", [] { return Piece(Badge()); }});
    for (int k = 1; k <= 7; ++k)
        r.push_back({"ui/badge_level_" + std::to_string(k), [k] { return Piece(LevelBadge(k)); }});
    r.push_back({"ui/lock", [] { return Piece(Lock()); }});
    r.push_back({"ui/check", [] { return Piece(Check()); }});
    r.push_back({"ui/close", [] { return Piece(Close()); }});
    r.push_back({"ui/select_ring", [] { return Piece(SelectRing()); }});
    // The last pair marks the arrow's tip when y is counted from the bottom edge: 0.5 * 88 = 44 is
    // the tip's x, and 0.1 * 104 is about 10 px up, just under the tip.
    r.push_back({"ui/arrow_marker", [] { return Piece(ArrowMarker(), {}, {0.5f, 0.1f}); }});
    // The pair follows the fingertip: 0.42 * 128 is about 54, the finger's axis, and 0.9 of the
    // height leaves 14 px from the top, near the finger's upper end at y 16. Moving the finger in
    // Hand means changing it.
    r.push_back({"ui/hand", [] { return Piece(Hand(), {}, {0.42f, 0.9f}); }});
    // The band's corners end at 14 + 22 = 36, inside the 40 px borders, so the corners keep their
    // shape and the 32 px between the borders stretches.
    r.push_back({"ui/tutorial_frame", [] { return Piece(TutorialFrame(), {40, 40, 40, 40}); }});
    r.push_back({"ui/ray", [] { return Piece(Ray()); }});
    r.push_back({"ui/glow", [] { return Piece(Glow()); }});
    r.push_back({"ui/white", [] { return Piece(Image(8, 8, Image::Pack(255, 255, 255, 255))); }});
    r.push_back({"ui/title_victory", [] {
                     return Piece(TitleWord("VICTORY!", Color::rgb(0xfffbb0), pal::kGold, Color::rgb(0xf0700c),
                                            Color::rgb(0xfff4d6)));
                 }});
    r.push_back({"ui/title_defeat", [] {
                     return Piece(TitleWord("DEFEAT", Color::rgb(0xffb0a0), Color::rgb(0xd8302a), Color::rgb(0x7a1014),
                                            Color::rgb(0xcfd3da)));
                 }});
}

}  // namespace barricade::content::art
