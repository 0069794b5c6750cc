// The title logo: "LAST BARRICADE" in heavy letters over nailed planks, with
// a zombie hand reaching over the boards (a pixel-map silhouette, drawn smooth).
#include <cmath>
#include <string>

#include "content/art/glyphs.h"
#include "content/art/kit.h"
#include "content/art/ui_parts.h"

namespace barricade::content::art {

using eng::Color;
using eng::Image;
using eng::Mask;
using eng::Paint;
using eng::Shape;
using eng::Vector2;

namespace {

constexpr int kW = 1160, kH = 500;

// Blocky pixel silhouette -> smooth mask: upscale, blur, harden again.
Mask Silhouette(const Image& map, int scale, Vector2 at, float blur, float threshold) {
    const Image up = map.Upscaled(scale);
    // Room for the blur to spread: a blur of 9 gives a pad of 20. The mask's origin moves back by
    // the same pad, so at still marks the map's own top-left corner.
    const int pad = int(blur * 2.f) + 2;
    Image padded(up.Width() + 2 * pad, up.Height() + 2 * pad);
    padded.Blit(up, pad, pad);
    Mask m = Mask::FromAlpha(padded, int(at.x) - pad, int(at.y) - pad);
    m.Blur(blur);
    // The blur leaves about 0.5 along a straight edge, so a lower threshold grows the shape and a
    // higher one shrinks it.
    m.Threshold(threshold, 0.08f);
    return m;
}

// One map gives two masks: the outline's threshold of 0.28 makes it wider than the skin's at 0.5,
// so ink remains around the hand. Without the map the picture simply has no hand.
void ZombieHand(Image& img, Vector2 at, int scale) {
    const Image* hand = ArtMap("logo.txt", "hand");
    if (!hand) return;
    Mask edge = Silhouette(*hand, scale, at, scale * 0.9f, 0.28f);
    Mask body = Silhouette(*hand, scale, at, scale * 0.9f, 0.5f);
    Mask shadow = edge;
    shadow.Blur(6);
    shadow.Translate(4, 6);
    img.FillMask(shadow, {0, 0, 0, 0.4f});
    img.FillMask(edge, pal::kInk);
    const float top = at.y, bottom = at.y + hand->Height() * scale;
    img.FillMask(body, Paint::Linear({0, top}, {0, bottom}, Color::rgb(0xa9d46a), Color::rgb(0x4f7a2c)));
    // Knuckle shading: the body mask shifted up, as a soft inner shadow on the lower side.
    Mask rim = body;
    rim.Translate(0, -3);
    for (int y = 0; y < body.Height(); ++y)
        for (int x = 0; x < body.Width(); ++x) {
            float& v = body.Data()[size_t(y) * body.Width() + x];
            // Keeps what the raised copy does not cover: 1 - 1 = 0 inside, up to 1 - 0 = 1 along
            // the lower edges. Lookups go through the origin because rim was moved. After this
            // loop body holds the shading, no longer the hand.
            v = std::max(0.f, v - rim.At(body.OriginX() + x, body.OriginY() + y));
        }
    img.FillMask(body, {0.1f, 0.2f, 0.05f, 0.5f});
}

// Six zigzags start above the top edge, 16% of the width apart plus some jitter, each piece
// thinner than the last. They stop once past 35, 50 or 65% of the height, chosen by i % 3. With a
// height of 150, crack 0 reaches 39, then 75 px below the top; that is past 52.5, so it ends after
// two pieces.
Shape Cracks(const eng::RectF& area, uint32_t seed) {
    std::vector<Shape> cuts;
    for (int i = 0; i < 6; ++i) {
        const float x =
            area.x0 + (area.x1 - area.x0) * (0.1f + 0.16f * i) + (eng::ValueNoise(float(i), 0.5f, seed) - 0.5f) * 40.f;
        Vector2 p{x, area.y0 - 5};
        const int steps = 4;
        for (int s = 0; s < steps; ++s) {
            const float dx = (eng::ValueNoise(float(i) * 3.1f, float(s) * 1.7f, seed + 1) - 0.5f) * 34.f;
            const Vector2 q{p.x + dx, p.y + (area.y1 - area.y0 + 10) / steps * (s % 2 ? 0.9f : 1.1f)};
            cuts.push_back(Shape::Capsule(p, q, 1.3f - s * 0.25f));
            p = q;
            if (p.y > area.y0 + (area.y1 - area.y0) * (0.35f + 0.15f * (i % 3))) break;
        }
    }
    return Shape::UnionAll(cuts);
}

void Plank(Image& img, Vector2 c, float len, float thick, float angle, uint32_t seed) {
    const Shape p = Shape::RoundRect(c.x - len / 2, c.y - thick / 2, len, thick, 6).Rotated(angle, c);
    Solid(img, p, WoodPaint(Color::rgb(0x9c6234), false, seed), 5.f, false, true);
    const float a = angle * eng::mathf::Deg2Rad;
    // u runs along the tilted plank and n across it, so the nails turn with it. For len 290 and
    // thick 70 they sit 119 px along and 19.6 px across from the centre.
    const Vector2 u{std::cos(a), std::sin(a)}, n{-u.y, u.x};
    for (float s : {-1.f, 1.f})
        for (float t : {-0.28f, 0.28f}) Nail(img, c + u * (s * (len * 0.5f - 26.f)) + n * (t * thick), 5.f);
}

Image Logo() {
    Image img = Canvas(kW, kH);

    // Painted back to front: the planks go over the hand, and the lettering over both.
    ZombieHand(img, {990, 96}, 7);
    Plank(img, {150, 372}, 290, 70, -26, 51);
    Plank(img, {1010, 372}, 290, 70, 24, 52);
    Plank(img, {580, 392}, 1090, 92, -2, 53);

    // "LAST" on a red splash.
    if (const Image* splat = ArtMap("logo.txt", "splat")) {
        Mask m = Silhouette(*splat, 16, {444, 50}, 9, 0.5f);
        img.FillMask(m, Paint::Linear({0, 50}, {0, 250}, Color::rgb(0xe2372b), Color::rgb(0x8a1216)));
    }
    const GlyphStyle lastStyle{104.f, 0.15f, 0.07f};
    const float lw = TextWidth("LAST", lastStyle);
    const Shape last = TextShape("LAST", {(kW - lw) * 0.5f, 84}, lastStyle).Rotated(-3, {kW * 0.5f, 136}).Baked(20);
    img.DropShadow(last.Offset(8), {0, 6}, 7, {0, 0, 0, 0.5f});
    img.FillShape(last.Offset(8), pal::kInk);
    img.FillShape(last, Paint::Linear({0, 84}, {0, 190}, Color::white(), Color::rgb(0xc9d2de)));
    img.Bevel(last, 5, {1, 1, 1, 0.7f}, {0, 0, 0.2f, 0.35f});

    // "BARRICADE": bouncing, tilted letters, cracked.
    const char* word = "BARRICADE";
    // The outline and the tilt need room on both sides of the word.
    const GlyphStyle st = FittedStyle(word, {150.f, 0.122f, 0.035f}, kW - 110.f);
    const float bw = TextWidth(word, st);
    std::vector<Shape> letters;
    float x = (kW - bw) * 0.5f;
    for (int i = 0; word[i]; ++i) {
        const float lift = std::sin(i * 1.3f) * 8.f;
        // Letters smaller than 150 are centred in a band of that height: a capHeight of 130 moves
        // them down by 10.
        const Shape g = GlyphShape(word[i], {x, 232.f + (150.f - st.capHeight) * 0.5f + lift}, st);
        const eng::RectF b = g.Bounds();
        // Turning each letter about its own centre keeps the spacing; even ones tilt by -3
        // degrees, odd ones by 3.
        letters.push_back(g.Rotated((i % 2 ? 3.f : -3.f), {(b.x0 + b.x1) * 0.5f, (b.y0 + b.y1) * 0.5f}));
        x += GlyphAdvance(word[i], st);
    }
    Shape text = Shape::UnionAll(letters);
    const eng::RectF tb = text.Bounds();
    const Shape outline = text.Baked(28);
    // The cracks are cut from the face while outline stays whole, so the dark brown layer beneath
    // shows through them.
    text = (outline - Cracks(tb, 9)).Baked(24);
    img.DropShadow(outline.Offset(13), {0, 9}, 10, {0, 0, 0, 0.55f});
    // Widest layer first: offsets of 13, 9 and 3.5 leave rings of 4 and 5.5 px visible.
    img.FillShape(outline.Offset(13), pal::kInk);
    img.FillShape(outline.Offset(9), Paint::Linear({0, tb.y0}, {0, tb.y1}, Color::rgb(0xfff6da), Color::rgb(0xe8c890)));
    img.FillShape(outline.Offset(3.5f), Color::rgb(0x3a1608));
    img.FillShape(text, Paint::Linear({0, tb.y0}, {0, tb.y1},
                                      {{0.f, Color::rgb(0xfff3a0)},
                                       {0.42f, Color::rgb(0xffb321)},
                                       {0.75f, Color::rgb(0xf06a12)},
                                       {1.f, Color::rgb(0xb83a0c)}}));
    // The gloss ends at 42% of the height, where the gradient has its second stop; the extra 10 px
    // lie above the text.
    img.FillShapeClipped(Shape::RoundRect(0, tb.y0 - 10, kW, (tb.y1 - tb.y0) * 0.42f + 10), text, {1, 1, 1, 0.25f});
    img.Bevel(text, 6, {1, 1, 0.9f, 0.7f}, {0.3f, 0.05f, 0, 0.4f});
    Sparkle(img, {tb.x1 - 36, tb.y0 + 18}, 26);
    return img;
}

// The logo cut down to a square that still reads at 16 pixels: the hand
// reaching over crossed planks on a dark tile, with no letters (they would be
// a smudge at menu sizes).
Image AppIcon() {
    constexpr float kS = 512.f;
    Image img = Canvas(int(kS), int(kS));
    const Shape tile = Shape::RoundRect(20, 20, kS - 40, kS - 40, 92);
    img.DropShadow(tile, {0, 6}, 8, {0, 0, 0, 0.45f});
    img.FillShape(tile, Paint::Linear({0, 20}, {0, kS - 20}, Color::rgb(0x6b1f17), Color::rgb(0x1c0d0a)));
    if (const Image* splat = ArtMap("logo.txt", "splat")) {
        Mask m = Silhouette(*splat, 22, {70, 40}, 10, 0.5f);
        img.FillMask(m, {0.75f, 0.12f, 0.1f, 0.55f});
    }
    ZombieHand(img, {120, 34}, 14);
    Plank(img, {256, 318}, 420, 92, -30, 61);
    Plank(img, {256, 318}, 420, 92, 30, 62);
    Plank(img, {256, 392}, 420, 84, -4, 63);
    // Goes last, over the splash and the planks; Inside keeps the rim within the tile.
    img.StrokeShape(tile, 10, pal::kInk, eng::StrokeAlign::Inside);
    return img;
}

}  // namespace

eng::Image DrawAppIcon(int size) {
    // Drawn on the first call and kept; 512 returns a copy, other sizes are scaled from it.
    static const Image big = AppIcon();
    return size == big.Width() ? big : big.Resized(size, size);
}

void AddLogoRecipes(Recipes& r) {
    // BuildUiArt() spells out this name too, to start the drawing early.
    r.push_back({"ui/logo", [] { return Piece(Logo()); }});
}

}  // namespace barricade::content::art
