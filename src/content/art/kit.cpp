/*
 * Paints the shared look of the art: glossy bodies, icons, outlined objects, metal fittings, stars
 * and gems, plus wood and metal paints. Functions that return a Shape or a Paint leave images
 * alone, while the others paint straight onto the image they are given, over whatever is there.
 * They work from back to front, typically shadow, outline, fill and then highlights, so the order
 * of calls is part of the result. Nothing is remembered between calls.
 */
#include "content/art/kit.h"

#include <algorithm>
#include <cmath>

namespace barricade::content::art {

using eng::Color;
using eng::Image;
using eng::Paint;
using eng::Shape;
using eng::Vector2;

Shape GlossyFace(const Shape& outer, float outline, float lip) {
    // Intersecting the inner shape with a copy moved up by `lip` cuts only the bottom. For a body
    // from 0 to 100 with outline 4 and lip 6, the inner part is 4 to 96, the copy -2 to 90, and
    // the face 4 to 90. GlossyBody repeats this step, so keep the two alike.
    const Shape inner = outer.Offset(-outline);
    return inner & inner.Translated({0.f, -lip});
}

void GlossyBody(Image& img, const Shape& outer, const Tone& t, float outline, float lip, bool shadow) {
    const Shape body = outer.Baked(int(outline + lip) + 14);
    const eng::RectF b = body.Bounds();
    // A thicker lip casts a longer shadow: a lip of 6 drops it by 5.1.
    if (shadow) img.DropShadow(body, {0.f, 3.f + lip * 0.35f}, 5.f + lip * 0.4f, pal::kShadow);
    // Fills the whole body; the smaller inner fill on top leaves a ring of ink as wide as the
    // outline.
    img.FillShape(body, pal::kInk);
    const Shape inner = body.Offset(-outline);
    // The lip colour covers all of the inner shape, but the face hides it except along the bottom.
    img.FillShape(inner, Paint::Linear({0, b.y0}, {0, b.y1}, eng::Shade(t.dark, 0.1f), eng::Shade(t.dark, -0.25f)));
    const Shape face = (inner & inner.Translated({0.f, -lip})).Baked(12);
    const eng::RectF f = face.Bounds();
    const float fh = f.y1 - f.y0;
    img.FillShape(face, Paint::Linear({0, f.y0}, {0, f.y1},
                                      {{0.f, t.light}, {0.55f, t.base}, {1.f, eng::Shade(t.base, -0.08f)}}));
    // Gloss: a soft band over the upper part of the face.
    const float inset = std::max(3.f, fh * 0.07f);
    const float gh = fh * 0.46f;
    // A face 80 tall gets an inset of 5.6 and a band 36.8 high. The band is a plain rounded box,
    // so it is clipped to the face for bodies that curve in faster, such as circles.
    const Shape band = Shape::RoundRect(f.x0 + inset, f.y0 + inset * 0.7f, (f.x1 - f.x0) - 2.f * inset, gh,
                                        std::min(gh, (f.x1 - f.x0) * 0.5f));
    img.FillShapeClipped(band, face,
                         Paint::Linear({0, f.y0}, {0, f.y0 + gh}, {1.f, 1.f, 1.f, 0.55f}, {1.f, 1.f, 1.f, 0.08f}));
    img.Bevel(face, std::max(3.f, fh * 0.12f), {1.f, 1.f, 1.f, 0.6f}, {0.f, 0.f, 0.f, 0.22f});
    // A crisp dark line where the face meets the lip sells the thickness.
    img.StrokeShape(face, 1.5f, {0.f, 0.f, 0.f, 0.25f}, eng::StrokeAlign::Outside);
}

void IconGlyph(Image& img, const Shape& glyph, float outline, Color top, Color bottom) {
    const Shape g = glyph.Baked(int(outline) + 12);
    const eng::RectF b = g.Bounds();
    // The outline grows outwards from the glyph, so the canvas needs room for it and for the
    // shadow around it.
    img.DropShadow(g.Offset(outline), {0.f, outline * 0.9f}, outline * 1.4f, {0.f, 0.f, 0.f, 0.45f});
    img.FillShape(g.Offset(outline), Color::rgb(0x1f2536));
    img.FillShape(g, Paint::Linear({0, b.y0}, {0, b.y1}, top, bottom));
    img.Bevel(g, std::max(2.f, outline * 0.8f), {1.f, 1.f, 1.f, 0.7f}, {0.1f, 0.15f, 0.3f, 0.35f});
}

// Unlike GlossyBody, where `outer` already includes the outline, this adds the outline around `s`.
void Solid(Image& img, const Shape& s, const Paint& fill, float outline, bool gloss, bool shadow) {
    const Shape g = s.Baked(int(outline) + 12);
    const eng::RectF b = g.Bounds();
    // The constants added here keep a shadow visible even when the outline is 0.
    if (shadow) img.DropShadow(g.Offset(outline), {0.f, outline + 1.f}, outline * 1.5f + 2.f, pal::kShadow);
    if (outline > 0.f) img.FillShape(g.Offset(outline), pal::kInk);
    img.FillShape(g, fill);
    const float h = b.y1 - b.y0;
    if (gloss) {
        // Sits left of centre to match the light. On a 100 by 100 shape it is centred at (38, 18)
        // with radii 42 and 30, so it ends at 48, just before its paint fades out at 50. The clip
        // keeps it 2 pixels off the rim.
        const Shape hi = Shape::Ellipse({(b.x0 + b.x1) * 0.5f - (b.x1 - b.x0) * 0.12f, b.y0 + h * 0.18f},
                                        {(b.x1 - b.x0) * 0.42f, h * 0.3f});
        img.FillShapeClipped(hi, g.Offset(-2.f),
                             Paint::Linear({0, b.y0}, {0, b.y0 + h * 0.5f}, {1, 1, 1, 0.5f}, {1, 1, 1, 0.0f}));
    }
    img.Bevel(g, std::clamp(h * 0.1f, 2.f, 8.f), {1.f, 1.f, 1.f, 0.5f}, {0.f, 0.f, 0.f, 0.3f});
}

Paint WoodPaint(Color base, bool vertical, uint32_t seed, float scale) {
    // Everything is captured by value, because the paint is evaluated after this call has
    // returned.
    return Paint::Func([=](float x, float y) {
        const float u = (vertical ? y : x) / scale, v = (vertical ? x : y) / scale;
        // The noise changes far more slowly along the grain (0.012) than across it (0.09), which
        // stretches it into long fibres.
        const float n = eng::Fbm(u * 0.012f, v * 0.09f, 3, seed);
        // Dark lines repeat about every 11 units across the grain, and the noise bends them. Only
        // peaks above 0.9 darken the wood, by 0.22 at most.
        const float rings = 0.5f + 0.5f * std::sin(v * 0.55f + n * 9.f);
        float k = (n - 0.5f) * 0.45f;
        if (rings > 0.9f) k -= (rings - 0.9f) * 2.2f;
        // A changed seed keeps the knots from following the grain noise.
        const float knot = eng::ValueNoise(u * 0.02f, v * 0.05f, seed ^ 0x9e37u);
        if (knot > 0.86f) k -= (knot - 0.86f) * 2.5f;
        return eng::Shade(base, std::clamp(k, -0.45f, 0.3f));
    });
}

Paint MetalPaint(Color base, float top, float bottom, uint32_t seed) {
    return Paint::Func([=](float x, float y) {
        const float streak = eng::ValueNoise(x * 0.01f, y * 0.6f, seed) - 0.5f;
        // The floor of 1 avoids dividing by zero when top and bottom are equal.
        const float t = std::clamp((y - top) / std::max(bottom - top, 1.f), 0.f, 1.f);
        // Falls from 0.25 at the top to -0.20 at the bottom, with a bright stripe around the
        // middle: at t = 0.5 it is 0.025 + 0.12 = 0.145.
        const float sheen = 0.25f - t * 0.45f + (t > 0.45f && t < 0.55f ? 0.12f : 0.f);
        return eng::Shade(base, std::clamp(sheen + streak * 0.12f, -0.6f, 0.6f));
    });
}

void Rivet(Image& img, Vector2 c, float r) {
    img.DropShadow(Shape::Circle(c, r), {0.f, r * 0.35f}, r * 0.6f, {0, 0, 0, 0.5f});
    img.FillCircle(c, r, pal::kInk);
    // Leaves 1.2 pixels of ink as a rim, so r has to be larger than that.
    img.FillCircle(
        c, r - 1.2f,
        Paint::Radial({c.x - r * 0.35f, c.y - r * 0.4f}, r * 1.4f,
                      {{0.f, Color::rgb(0xf4f6f8)}, {0.45f, Color::rgb(0xa9b1bc)}, {1.f, Color::rgb(0x4b525d)}}));
}

void Nail(Image& img, Vector2 c, float r) {
    // One pixel larger and 0.6 lower than the head, so the dark edge is 1.6 below but 0.4 above.
    img.FillCircle({c.x, c.y + 0.6f}, r + 1.f, {0, 0, 0, 0.45f});
    img.FillCircle(
        c, r, Paint::Radial({c.x - r * 0.3f, c.y - r * 0.3f}, r * 1.3f, Color::rgb(0xd9dde2), Color::rgb(0x3f444c)));
}

Shape RoundStar(Vector2 c, float r, float roundness, float rotation) {
    // The star is drawn smaller and then grown by `round`, which rounds its tips. With r = 100 and
    // roundness 0.16, that is a star of radius 74.4 grown by 16. Roundness must stay under 0.625
    // or the radius is no longer positive.
    const float round = r * roundness;
    return Shape::Star(c, r - round * 1.6f, (r - round * 1.6f) * 0.5f, 5, rotation).Offset(round);
}

void GoldStar(Image& img, Vector2 c, float r, float rotation) {
    const Shape s = RoundStar(c, r, 0.16f, rotation).Baked(int(r * 0.3f) + 10);
    const float ow = std::max(2.f, r * 0.09f);
    img.DropShadow(s.Offset(ow), {0.f, r * 0.08f + 1.f}, r * 0.12f + 2.f, pal::kShadow);
    img.FillShape(s.Offset(ow), Color::rgb(0x5a2a08));
    img.FillShape(
        s,
        Paint::Radial(
            {c.x, c.y - r * 0.25f}, r * 1.05f,
            {{0.f, Color::rgb(0xfffbb0)}, {0.35f, pal::kGoldLight}, {0.7f, pal::kGold}, {1.f, Color::rgb(0xf07f0c)}}));
    // Facets: the star's arms lit on one side and shaded on the other.
    for (int i = 0; i < 5; ++i) {
        // Each triangle runs from the centre to a tip and on to the next valley, 36 degrees
        // further, so it shades one half of an arm. At rotation -90 the first one covers the right
        // half of the top arm. The points reach past the rounded tips, hence the clip.
        const float a = (rotation + 72.f * i) * eng::mathf::Deg2Rad;
        const Vector2 tip{c.x + std::cos(a) * r, c.y + std::sin(a) * r};
        const float b = a + 36.f * eng::mathf::Deg2Rad;
        const Vector2 valley{c.x + std::cos(b) * r * 0.5f, c.y + std::sin(b) * r * 0.5f};
        img.FillShapeClipped(Shape::Polygon({c, tip, valley}), s, {0.85f, 0.4f, 0.0f, 0.22f});
    }
    img.Bevel(s, std::max(2.f, r * 0.13f), {1.f, 1.f, 0.9f, 0.75f}, {0.5f, 0.2f, 0.f, 0.35f});
    img.FillShape(Shape::Ellipse({c.x - r * 0.28f, c.y - r * 0.3f}, {r * 0.13f, r * 0.08f}).Rotated(-35.f, c),
                  {1.f, 1.f, 1.f, 0.8f});
}

void EmptyStar(Image& img, Vector2 c, float r, float rotation) {
    // Built exactly as in GoldStar, so that the two cover the same area and can replace each
    // other.
    const Shape s = RoundStar(c, r, 0.16f, rotation).Baked(int(r * 0.3f) + 10);
    const float ow = std::max(2.f, r * 0.09f);
    img.FillShape(s.Offset(ow), Color::rgb(0x1c1d2b));
    img.FillShape(s, Paint::Linear({0, c.y - r}, {0, c.y + r}, Color::rgb(0x3a3f58), Color::rgb(0x4f5674)));
    img.InnerShadow(s, {0.f, r * 0.12f}, r * 0.15f, {0.f, 0.f, 0.f, 0.6f});
    // Dark first and light second, the reverse of the other bevels here, which together with the
    // inner shadow makes the star look sunken.
    img.Bevel(s, std::max(2.f, r * 0.1f), {0.f, 0.f, 0.f, 0.3f}, {1.f, 1.f, 1.f, 0.25f});
}

void Gem(Image& img, Vector2 c, float size, const Tone& t) {
    const float w = size, h = size * 0.86f;
    const float x0 = c.x - w * 0.5f, y0 = c.y - h * 0.5f;
    // Maps the unit square onto the gem's box, so every facet scales with `size`.
    auto P = [&](float u, float v) { return Vector2{x0 + u * w, y0 + v * h}; };
    const Shape outline =
        Shape::Polygon({P(0.22f, 0.f), P(0.78f, 0.f), P(1.f, 0.3f), P(0.5f, 1.f), P(0.f, 0.3f)}).Offset(size * 0.02f);
    const float ow = std::max(2.f, size * 0.05f);
    img.DropShadow(outline.Offset(ow), {0.f, size * 0.05f}, size * 0.06f + 2.f, pal::kShadow);
    img.FillShape(outline.Offset(ow), Color::rgb(0x101a38));
    const Color L = t.light, B = t.base, D = t.dark;
    struct Facet {
        std::vector<Vector2> pts;
        Color c;
    };
    const Facet facets[] = {
        {{P(0.22f, 0.f), P(0.5f, 0.f), P(0.36f, 0.3f), P(0.f, 0.3f)}, eng::Shade(L, 0.3f)},
        {{P(0.5f, 0.f), P(0.78f, 0.f), P(1.f, 0.3f), P(0.64f, 0.3f)}, L},
        {{P(0.5f, 0.f), P(0.64f, 0.3f), P(0.36f, 0.3f)}, eng::Shade(L, 0.55f)},
        {{P(0.f, 0.3f), P(0.36f, 0.3f), P(0.5f, 1.f)}, B},
        {{P(0.36f, 0.3f), P(0.64f, 0.3f), P(0.5f, 1.f)}, eng::Mix(L, B, 0.4f)},
        {{P(0.64f, 0.3f), P(1.f, 0.3f), P(0.5f, 1.f)}, D},
    };
    // Each facet is grown by 0.7 so that neighbours overlap and no seam shows; the clip stops that
    // growth from spilling onto the outline.
    for (const Facet& f : facets) img.FillShapeClipped(Shape::Polygon(f.pts).Offset(0.7f), outline, f.c);
    img.Bevel(outline, std::max(2.f, size * 0.06f), {1.f, 1.f, 1.f, 0.45f}, {0.f, 0.f, 0.1f, 0.3f});
    Sparkle(img, P(0.3f, 0.16f), size * 0.16f);
}

void Sparkle(Image& img, Vector2 c, float r, Color col) {
    // Tips at distance r alternate with waist points only 0.18 * r out on each axis, which makes
    // the arms thin.
    const Shape s = Shape::Polygon({{c.x, c.y - r},
                                    {c.x + r * 0.18f, c.y - r * 0.18f},
                                    {c.x + r, c.y},
                                    {c.x + r * 0.18f, c.y + r * 0.18f},
                                    {c.x, c.y + r},
                                    {c.x - r * 0.18f, c.y + r * 0.18f},
                                    {c.x - r, c.y},
                                    {c.x - r * 0.18f, c.y - r * 0.18f}});
    img.FillCircle(c, r * 0.5f, Paint::Radial(c, r * 0.5f, eng::WithAlpha(col, 0.6f), eng::WithAlpha(col, 0.f)));
    img.FillShape(s, col);
}

}  // namespace barricade::content::art
