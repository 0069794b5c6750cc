/*
 * Paints shapes, masks and other images into a straight-alpha pixel buffer, and makes resized,
 * cropped or flipped copies. Shape drawing goes through FillCoverage, which turns a distance field
 * into coverage per pixel; shadows and glows go through a Mask and FillMask. Both end in Blend,
 * where the compositing is done. An image made while a SizesOnlyScope is alive has a size but an
 * empty px_, so drawing code checks px_ rather than the size before touching pixels.
 */
#include "engine/render/image.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/render/raster_detail.h"

namespace eng {

using detail::IntersectRect;
using detail::IRect;
using detail::Len;
using detail::ModeDistance;
using detail::PixelWindow;
using detail::Rasterize;
using detail::Sat;
using detail::To8;

namespace {
// A count rather than a flag, so scopes may nest or overlap across threads; sizes-only mode ends
// when the last one is destroyed.
std::atomic<int> g_sizesOnly{0};
}

Image::SizesOnlyScope::SizesOnlyScope() { g_sizesOnly.fetch_add(1); }
Image::SizesOnlyScope::~SizesOnlyScope() { g_sizesOnly.fetch_sub(1); }
bool Image::SizesOnly() { return g_sizesOnly.load(std::memory_order_relaxed) > 0; }

// Negative sizes become 0. The mode is read only here, so an image keeps or lacks its pixels for
// good, even after the scope ends.
Image::Image(int w, int h, uint32_t fill) : w_(std::max(w, 0)), h_(std::max(h, 0)) {
    if (!SizesOnly()) px_.assign(size_t(w_) * h_, fill);
}

uint32_t Image::FromColor(Color c) { return Pack(To8(c.r), To8(c.g), To8(c.b), To8(c.a)); }

Color Image::ToColor(uint32_t p) {
    constexpr float k = 1.f / 255.f;
    return {R(p) * k, G(p) * k, B(p) * k, A(p) * k};
}

uint32_t Image::GetClamped(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return 0;
    return Get(x, y);
}

void Image::Fill(Color c) { std::fill(px_.begin(), px_.end(), FromColor(c)); }

void Image::Blend(int x, int y, Color c, float coverage) {
    if (px_.empty()) return;
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    const float sa = c.a * coverage;
    if (sa <= 0.f) return;
    uint32_t& dst = px_[size_t(y) * w_ + x];
    // With an almost opaque source, or nothing underneath, there is nothing to mix. This also
    // keeps the colour of an invisible pixel from leaking into the result.
    if (sa >= 0.999f || A(dst) == 0) {
        dst = Pack(To8(c.r), To8(c.g), To8(c.b), To8(sa));
        return;
    }
    constexpr float k = 1.f / 255.f;
    if (A(dst) == 255) {
        // Over an opaque pixel the result stays opaque: a plain mix.
        const float s8 = sa * 255.f, d = 1.f - sa;
        // The source is scaled to 0..255 once and the destination already is, so adding 0.5 rounds
        // to nearest. Full red at half strength over black gives 127.5 + 0.5 = 128.
        dst = Pack(uint8_t(Sat(c.r) * s8 + R(dst) * d + 0.5f), uint8_t(Sat(c.g) * s8 + G(dst) * d + 0.5f),
                   uint8_t(Sat(c.b) * s8 + B(dst) * d + 0.5f), 255);
        return;
    }
    const float da = A(dst) * k;
    // What remains of the old pixel after the source covers it. With both alphas at 0.5, keep is
    // 0.25 and the new alpha 0.75, so the source supplies two thirds of the colour. Dividing by
    // the new alpha makes the colour straight again.
    const float keep = da * (1.f - sa);
    const float oa = sa + keep;
    const float inv = 1.f / oa;
    dst = Pack(To8((c.r * sa + R(dst) * k * keep) * inv), To8((c.g * sa + G(dst) * k * keep) * inv),
               To8((c.b * sa + B(dst) * k * keep) * inv), To8(oa));
}

void Image::FillCoverage(const RectF& bounds, const Paint& p, float opacity, const Shape* shape, const Shape* clip,
                         int mode, float param) {
    if (px_.empty()) return;
    // The window must reach past the bounds: one pixel for the soft edge, plus the stroke width,
    // since a stroke can lie outside the shape.
    const float grow = (mode == 0 ? 1.f : param + 1.f);
    RectF b = bounds;
    if (clip) b = IntersectRect(b, clip->Bounds().Grown(1.f));
    if (b.Empty()) return;
    const IRect win = PixelWindow(b, w_, h_, grow);
    const bool solid = p.IsSolid();
    const Color sc = p.At(0.f, 0.f);
    auto dist = [&](float x, float y) {
        float d = ModeDistance(shape->Distance(x, y), mode, param);
        // The larger of two distances is negative only inside both shapes, which gives their
        // intersection.
        if (clip) d = std::max(d, clip->Distance(x, y));
        return d;
    };
    // Gradients along one axis are looked up per row or column.
    std::vector<Color> lut;
    // Axis 1 means the colour depends on x alone and 2 on y alone; with 0 a gradient is evaluated
    // at each pixel.
    const int axis = solid ? 0 : p.Axis();
    if (axis == 1)
        for (int x = win.x0; x < win.x1; ++x) lut.push_back(p.At(x + 0.5f, 0.f));
    else if (axis == 2)
        for (int y = win.y0; y < win.y1; ++y) lut.push_back(p.At(0.f, y + 0.5f));
    Rasterize(win, dist, [&](int x, int y, float cov) {
        // The tables begin at the window's edge, not at the image's, hence the subtraction of x0
        // or y0.
        const Color c = solid       ? sc
                        : axis == 1 ? lut[size_t(x - win.x0)]
                        : axis == 2 ? lut[size_t(y - win.y0)]
                                    : p.At(x + 0.5f, y + 0.5f);
        Blend(x, y, c, cov * opacity);
    });
}

void Image::FillShape(const Shape& s, const Paint& p, float opacity) {
    FillCoverage(s.Bounds(), p, opacity, &s, nullptr, 0, 0.f);
}

void Image::FillShapeClipped(const Shape& s, const Shape& clip, const Paint& p, float opacity) {
    FillCoverage(s.Bounds(), p, opacity, &s, &clip, 0, 0.f);
}

void Image::StrokeShape(const Shape& s, float width, const Paint& p, StrokeAlign align) {
    // ModeDistance takes the alignment as a number: 1 centre, 2 inside, 3 outside. Mode 0 is the
    // plain fill used by FillShape.
    const int mode = align == StrokeAlign::Center ? 1 : (align == StrokeAlign::Inside ? 2 : 3);
    FillCoverage(s.Bounds(), p, 1.f, &s, nullptr, mode, width);
}

void Image::FillMask(const Mask& m, const Paint& p, float opacity) {
    if (px_.empty()) return;
    // The mask has its own origin in image coordinates and may hang over the edges, so only the
    // overlap is visited.
    const int x0 = std::max(m.OriginX(), 0), y0 = std::max(m.OriginY(), 0);
    const int x1 = std::min(m.OriginX() + m.Width(), w_), y1 = std::min(m.OriginY() + m.Height(), h_);
    const bool solid = p.IsSolid();
    const Color sc = p.At(0.f, 0.f);
    for (int y = y0; y < y1; ++y) {
        const float* row = &m.Data()[size_t(y - m.OriginY()) * m.Width()];
        for (int x = x0; x < x1; ++x) {
            const float a = row[x - m.OriginX()];
            // Coverage up to 0.002 is about half of one 8-bit step (0.002 * 255 = 0.51), so it is
            // skipped.
            if (a > 0.002f) Blend(x, y, solid ? sc : p.At(x + 0.5f, y + 0.5f), a * opacity);
        }
    }
}

void Image::DropShadow(const Shape& s, Vector2 offset, float blur, Color c) {
    if (px_.empty()) return;
    // The margin gives the blur room to spread: a blur of 10 adds 12 + 2 = 14 pixels on each side.
    // Without it the shadow would end in a straight cut.
    Mask m = Mask::FromShape(s, int(std::ceil(blur * 1.2f)) + 2);
    m.Blur(blur);
    // The mask moves by whole pixels, so an offset of 2.4 becomes 2.
    m.Translate(int(std::lround(offset.x)), int(std::lround(offset.y)));
    FillMask(m, c);
}

void Image::OuterGlow(const Shape& s, float radius, Color c) {
    if (px_.empty()) return;
    // The shape is offset by a quarter of the radius before blurring. The glow is not cut out
    // where the shape lies, so it has to be drawn before the shape itself.
    Mask m = Mask::FromShape(s.Offset(radius * 0.25f), int(std::ceil(radius * 1.3f)) + 2);
    m.Blur(radius);
    FillMask(m, c);
}

void Image::Bevel(const Shape& s, float width, Color light, Color dark, Vector2 lightDir) {
    if (px_.empty()) return;
    const Vector2 L = lightDir.normalized();
    const IRect win = PixelWindow(s.Bounds(), w_, h_, 1.f);
    constexpr float e = 0.75f;
    // Band just inside the edge: distance in (-width, 0].
    auto band = [&](float x, float y) { return ModeDistance(s.Distance(x, y), 2, width); };
    Rasterize(win, band, [&](int x, int y, float cov) {
        const float px = x + 0.5f, py = y + 0.5f;
        const float d = s.Distance(px, py);
        const float depth = Sat(-d / width);
        // Differences taken 0.75 pixels to each side give the slope of the distance field, which
        // points outwards, away from the shape.
        const float gx = s.Distance(px + e, py) - s.Distance(px - e, py);
        const float gy = s.Distance(px, py + e) - s.Distance(px, py - e);
        const float gl = Len(gx, gy);
        // Where the field is flat, as on a centre line, there is no direction to light and the
        // division below would fail.
        if (gl < 1e-5f) return;
        // The cosine between the outward direction and the light: 1 faces it, -1 faces away, and 0
        // gets no shading.
        const float k = (gx * L.x + gy * L.y) / gl;
        // Shading fades with the square of the depth: halfway into the band a quarter of the
        // strength is left.
        const float fall = (1.f - depth) * (1.f - depth);
        // Coverage is 1 from half a pixel inside the edge and 0 from half a pixel outside, which
        // keeps the bevel from spilling over the outline.
        const float inside = Sat(0.5f - d);
        if (k > 0.f)
            Blend(x, y, light, std::min(cov, inside) * k * fall);
        else
            Blend(x, y, dark, std::min(cov, inside) * -k * fall);
    });
}

void Image::InnerShadow(const Shape& s, Vector2 offset, float blur, Color c) {
    if (px_.empty()) return;
    // The larger offset component is added to the blur's reach, so the moved shape still fits in
    // the raster.
    const int margin = int(std::ceil(blur * 1.2f + std::max(std::fabs(offset.x), std::fabs(offset.y)))) + 2;
    Mask m = Mask::FromShape(s, margin);
    // Complement of the shape moved by the offset: the shadow source.
    Mask src(m.OriginX(), m.OriginY(), m.Width(), m.Height());
    const int ox = int(std::lround(offset.x)), oy = int(std::lround(offset.y));
    for (int y = 0; y < m.Height(); ++y)
        for (int x = 0; x < m.Width(); ++x)
            src.Data()[size_t(y) * m.Width() + x] = 1.f - m.At(m.OriginX() + x - ox, m.OriginY() + y - oy);
    src.Blur(blur);
    // Blurring spreads the shadow both ways across the edge; multiplying by the shape's own
    // coverage keeps only the part inside.
    for (size_t i = 0; i < src.Data().size(); ++i) src.Data()[i] *= m.Data()[i];
    FillMask(src, c);
}

void Image::DrawPolyline(const std::vector<Vector2>& pts, float thickness, const Paint& p) {
    if (px_.empty()) return;
    if (pts.size() < 2) return;
    Shape s = Shape::Capsule(pts[0], pts[1], thickness * 0.5f);
    // The segments are joined into one shape and painted once, so overlapping joints do not become
    // denser with translucent paint.
    for (size_t i = 2; i < pts.size(); ++i) s = s | Shape::Capsule(pts[i - 1], pts[i], thickness * 0.5f);
    FillShape(s, p);
}

void Image::Blit(const Image& src, int x, int y, float opacity) {
    if (px_.empty() || src.px_.empty()) return;
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + src.w_, w_), y1 = std::min(y + src.h_, h_);
    for (int yy = y0; yy < y1; ++yy) {
        for (int xx = x0; xx < x1; ++xx) {
            const uint32_t s = src.Get(xx - x, yy - y);
            if (A(s) == 0) continue;
            // An opaque pixel at full opacity replaces what is there, so it is copied without the
            // conversion to floats and back.
            if (A(s) == 255 && opacity >= 1.f) {
                Set(xx, yy, s);
                continue;
            }
            Blend(xx, yy, ToColor(s), opacity);
        }
    }
}

namespace {
// Premultiplied bilinear sample at source coordinates (pixel centres at +0.5).
Color SampleBilinear(const Image& img, float u, float v) {
    // Pixel centres lie at +0.5, so the shift makes whole numbers mean centres: u = 0.5 reads
    // column 0 alone, u = 1 mixes columns 0 and 1 equally.
    u -= 0.5f;
    v -= 0.5f;
    const int x0 = int(std::floor(u)), y0 = int(std::floor(v));
    const float fx = u - x0, fy = v - y0;
    float r = 0, g = 0, b = 0, a = 0;
    const float w[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
    const int xs[4] = {x0, x0 + 1, x0, x0 + 1}, ys[4] = {y0, y0, y0 + 1, y0 + 1};
    for (int i = 0; i < 4; ++i) {
        // Neighbours beyond the border repeat the edge pixel. The image must not be empty, or the
        // upper limit would be -1.
        const int sx = std::clamp(xs[i], 0, img.Width() - 1), sy = std::clamp(ys[i], 0, img.Height() - 1);
        const uint32_t p = img.Get(sx, sy);
        // Colours are weighted by alpha, so a transparent neighbour adds none of its hidden
        // colour.
        const float pa = Image::A(p) * w[i];
        a += pa;
        r += Image::R(p) * pa;
        g += Image::G(p) * pa;
        b += Image::B(p) * pa;
    }
    if (a <= 0.f) return Color::clear();
    // The alpha sum is on a 0..255 scale and the colour sums carry a further factor of 255, so
    // these divisions return straight colour in 0..1.
    return {r / (a * 255.f), g / (a * 255.f), b / (a * 255.f), a / 255.f};
}
}  // namespace

void Image::BlitScaled(const Image& src, float x, float y, float w, float h, bool smooth, float opacity) {
    if (px_.empty() || src.px_.empty()) return;
    if (src.Empty() || w <= 0.f || h <= 0.f) return;
    if (smooth && (w < src.w_ * 0.66f || h < src.h_ * 0.66f)) {
        // Shrink with a box filter first so detail averages instead of aliasing.
        const Image small = src.Resized(std::max(1, int(std::lround(w))), std::max(1, int(std::lround(h))));
        BlitScaled(small, x, y, w, h, true, opacity);
        return;
    }
    const int x0 = std::max(int(std::floor(x)), 0), y0 = std::max(int(std::floor(y)), 0);
    const int x1 = std::min(int(std::ceil(x + w)), w_), y1 = std::min(int(std::ceil(y + h)), h_);
    // Source pixels per destination pixel: 10 pixels drawn 20 wide give 0.5, so the first centre,
    // at 0.5, reads u = 0.25.
    const float sx = src.w_ / w, sy = src.h_ / h;
    for (int yy = y0; yy < y1; ++yy) {
        const float v = (yy + 0.5f - y) * sy;
        // Rounding the rectangle outwards can include pixels whose centre lies outside it; those
        // are left untouched.
        if (v < 0.f || v > src.h_) continue;
        for (int xx = x0; xx < x1; ++xx) {
            const float u = (xx + 0.5f - x) * sx;
            if (u < 0.f || u > src.w_) continue;
            const Color c = smooth ? SampleBilinear(src, u, v)
                                   : ToColor(src.Get(std::min(int(u), src.w_ - 1), std::min(int(v), src.h_ - 1)));
            Blend(xx, yy, c, opacity);
        }
    }
}

void Image::CopyFrom(const Image& src, int sx, int sy, int w, int h, int dx, int dy) {
    if (px_.empty() || src.px_.empty()) return;
    for (int y = 0; y < h; ++y) {
        const int ty = dy + y, fy = sy + y;
        // Source and destination are both tested, so a rectangle may hang over either image.
        // Skipped pixels keep their old value.
        if (ty < 0 || ty >= h_ || fy < 0 || fy >= src.h_) continue;
        for (int x = 0; x < w; ++x) {
            const int tx = dx + x, fx = sx + x;
            if (tx < 0 || tx >= w_ || fx < 0 || fx >= src.w_) continue;
            Set(tx, ty, src.Get(fx, fy));
        }
    }
}

Image Image::Cropped(int x, int y, int w, int h) const {
    Image out(w, h);
    // Parts of the rectangle outside this image stay transparent, as the new image starts at 0.
    out.CopyFrom(*this, x, y, w, h, 0, 0);
    return out;
}

Image Image::Upscaled(int k) const {
    if (k <= 1) return *this;
    Image out(w_ * k, h_ * k);
    if (px_.empty() || out.px_.empty()) return out;
    for (int y = 0; y < out.h_; ++y)
        for (int x = 0; x < out.w_; ++x) out.Set(x, y, Get(x / k, y / k));
    return out;
}

Image Image::Resized(int w, int h) const {
    Image out(w, h);
    if (Empty() || w <= 0 || h <= 0 || px_.empty() || out.px_.empty()) return out;
    const float sx = float(w_) / w, sy = float(h_) / h;
    // This path needs both axes to grow or stay equal; if either shrinks, the sampling loop
    // further down handles both.
    if (sx <= 1.f && sy <= 1.f) {
        // Growing: one bilinear tap per pixel, columns precomputed.
        std::vector<int> cx0(size_t(w), 0), cx1(size_t(w), 0);
        std::vector<float> cf(size_t(w), 0.f);
        for (int x = 0; x < w; ++x) {
            // Maps an output centre back to the source. From 2 to 4 columns, x = 1 gives 1.5 * 0.5
            // - 0.5 = 0.25, so a quarter of column 1 is mixed into column 0. At x = 0 the result
            // is -0.25 and is raised to 0.
            const float u = std::max((x + 0.5f) * sx - 0.5f, 0.f);
            cx0[size_t(x)] = std::min(int(u), w_ - 1);
            cx1[size_t(x)] = std::min(cx0[size_t(x)] + 1, w_ - 1);
            cf[size_t(x)] = u - cx0[size_t(x)];
        }
        for (int y = 0; y < h; ++y) {
            const float v = std::max((y + 0.5f) * sy - 0.5f, 0.f);
            const int y0 = std::min(int(v), h_ - 1), y1 = std::min(y0 + 1, h_ - 1);
            const float fy = v - y0;
            const uint32_t* r0 = &px_[size_t(y0) * w_];
            const uint32_t* r1 = &px_[size_t(y1) * w_];
            for (int x = 0; x < w; ++x) {
                const uint32_t a = r0[cx0[size_t(x)]], b = r0[cx1[size_t(x)]], c = r1[cx0[size_t(x)]],
                               d = r1[cx1[size_t(x)]];
                const float fx = cf[size_t(x)];
                const float wa = (1 - fx) * (1 - fy), wb = fx * (1 - fy), wc = (1 - fx) * fy, wd = fx * fy;
                const float aa = A(a) * wa, ab = A(b) * wb, ac = A(c) * wc, ad = A(d) * wd;
                const float at = aa + ab + ac + ad;
                // When all four neighbours are transparent, the pixel keeps its initial 0 and the
                // division is avoided.
                if (at <= 0.f) continue;
                const float k = 1.f / at;
                out.px_[size_t(y) * w + x] =
                    Pack(uint8_t((R(a) * aa + R(b) * ab + R(c) * ac + R(d) * ad) * k + 0.5f),
                         uint8_t((G(a) * aa + G(b) * ab + G(c) * ac + G(d) * ad) * k + 0.5f),
                         uint8_t((B(a) * aa + B(b) * ab + B(c) * ac + B(d) * ad) * k + 0.5f), uint8_t(at + 0.5f));
            }
        }
        return out;
    }
    // Enough samples to have at least one per source pixel: from 10 to 4 columns the ratio is 2.5,
    // so 3 are spread evenly over each output pixel.
    const int nx = std::max(1, int(std::ceil(sx))), ny = std::max(1, int(std::ceil(sy)));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < ny; ++j) {
                for (int i = 0; i < nx; ++i) {
                    const Color c = SampleBilinear(*this, (x + (i + 0.5f) / nx) * sx, (y + (j + 0.5f) / ny) * sy);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            // Colour is divided by the summed alpha but alpha by the number of samples, so
            // transparent samples make the pixel fainter, not darker.
            if (a > 0.f) out.Set(x, y, FromColor({r / a, g / a, b / a, a / float(nx * ny)}));
        }
    }
    return out;
}

Image Image::FlippedX() const {
    Image out(w_, h_);
    if (px_.empty() || out.px_.empty()) return out;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) out.Set(w_ - 1 - x, y, Get(x, y));
    return out;
}

void Image::Multiply(Color c) {
    for (auto& p : px_) {
        const Color s = ToColor(p);
        p = FromColor({s.r * c.r, s.g * c.g, s.b * c.b, s.a * c.a});
    }
}

void Image::Desaturate(float amount) {
    for (auto& p : px_) {
        Color s = ToColor(p);
        // The weights add up to 1, so a grey pixel keeps its value. An amount of 0 leaves colours
        // alone and 1 makes them fully grey; alpha is unchanged.
        const float l = 0.3f * s.r + 0.59f * s.g + 0.11f * s.b;
        p = FromColor({mathf::Lerp(s.r, l, amount), mathf::Lerp(s.g, l, amount), mathf::Lerp(s.b, l, amount), s.a});
    }
}

}  // namespace eng
