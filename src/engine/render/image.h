#pragma once
// CPU images and the drawing kit every sprite of the game is made with.
//
// Pixels are `uint32_t`, one per pixel, row-major from the top-left, packed
// as R | G << 8 | B << 16 | A << 24 — so on a little-endian machine the bytes
// in memory read R, G, B, A (SDL's RGBA32). Alpha is straight (colour is not
// multiplied by alpha). Drawing coordinates are in pixels with y down; the
// centre of pixel (i, j) is (i + 0.5, j + 0.5).
//
// The model: a `Shape` says *where* (a signed distance field, so edges come
// out anti-aliased and shapes can be grown, rounded, combined), a `Paint`
// says *what colour* (solid, linear or radial gradient), and `Image` puts one
// through the other. `Mask` is a coverage raster for what needs a pixel
// buffer: blurred shadows and glows.
//
// The shape, paint, mask, colour and pixel-map headers are included here, so
// this one header is all art code needs.
#include <cstdint>
#include <vector>

#include "engine/math/vec.h"
#include "engine/render/colour.h"
#include "engine/render/mask.h"
#include "engine/render/paint.h"
#include "engine/render/shape.h"

namespace eng {

enum class StrokeAlign { Inside, Center, Outside };

class Image {
public:
    Image() = default;
    Image(int w, int h, uint32_t fill = 0);

    /// While one is alive (on any thread), new images have a size but no
    /// pixels and every drawing call on them does nothing: the art recipes
    /// then say what size each sprite is without painting it, which is all a
    /// run that shows nothing needs.
    class SizesOnlyScope {
    public:
        SizesOnlyScope();
        ~SizesOnlyScope();
        SizesOnlyScope(const SizesOnlyScope&) = delete;
        SizesOnlyScope& operator=(const SizesOnlyScope&) = delete;
    };
    static bool SizesOnly();
    /// A size without pixels (made under a SizesOnlyScope).
    bool HasPixels() const { return !px_.empty(); }

    static constexpr uint32_t Pack(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
        return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24;
    }
    static uint32_t FromColor(Color c);
    static Color ToColor(uint32_t p);
    static constexpr uint8_t R(uint32_t p) { return p & 0xff; }
    static constexpr uint8_t G(uint32_t p) { return (p >> 8) & 0xff; }
    static constexpr uint8_t B(uint32_t p) { return (p >> 16) & 0xff; }
    static constexpr uint8_t A(uint32_t p) { return p >> 24; }

    int Width() const { return w_; }
    int Height() const { return h_; }
    bool Empty() const { return w_ <= 0 || h_ <= 0; }
    std::vector<uint32_t>& Pixels() { return px_; }
    const std::vector<uint32_t>& Pixels() const { return px_; }
    uint32_t Get(int x, int y) const { return px_.empty() ? 0u : px_[size_t(y) * w_ + x]; }
    void Set(int x, int y, uint32_t p) {
        if (!px_.empty()) px_[size_t(y) * w_ + x] = p;
    }
    /// Pixel or 0 (transparent) outside.
    uint32_t GetClamped(int x, int y) const;

    /// Replaces every pixel.
    void Fill(Color c);
    void Clear() { Fill(Color::clear()); }
    /// Composites `c` over one pixel with the given coverage (straight alpha "over").
    void Blend(int x, int y, Color c, float coverage = 1.f);

    // --- shapes ---------------------------------------------------------
    void FillShape(const Shape& s, const Paint& p, float opacity = 1.f);
    /// Draws only where `clip` is inside as well (the paint is clipped, the
    /// coverage stays anti-aliased on both edges).
    void FillShapeClipped(const Shape& s, const Shape& clip, const Paint& p, float opacity = 1.f);
    void StrokeShape(const Shape& s, float width, const Paint& p, StrokeAlign align = StrokeAlign::Center);
    /// Blurred copy of the shape, offset, drawn under whatever comes next.
    void DropShadow(const Shape& s, Vector2 offset, float blur, Color c);
    /// Soft light outside the shape (a glow), `radius` pixels wide.
    void OuterGlow(const Shape& s, float radius, Color c);
    /// Shading just inside the edge, lit from `lightDir` (pointing towards the
    /// light, y down): the lit rim gets `light`, the far rim `dark`.
    void Bevel(const Shape& s, float width, Color light, Color dark, Vector2 lightDir = {-0.45f, -0.9f});
    /// Shadow cast inside the shape by its own edge, offset by `offset`.
    void InnerShadow(const Shape& s, Vector2 offset, float blur, Color c);
    void FillMask(const Mask& m, const Paint& p, float opacity = 1.f);

    // --- convenience wrappers ------------------------------------------
    void FillCircle(Vector2 c, float r, const Paint& p) { FillShape(Shape::Circle(c, r), p); }
    void FillEllipse(Vector2 c, Vector2 radii, const Paint& p) { FillShape(Shape::Ellipse(c, radii), p); }
    void FillRoundRect(float x, float y, float w, float h, float radius, const Paint& p) {
        FillShape(Shape::RoundRect(x, y, w, h, radius), p);
    }
    void FillPolygon(std::vector<Vector2> pts, const Paint& p) { FillShape(Shape::Polygon(std::move(pts)), p); }
    void DrawLine(Vector2 a, Vector2 b, float thickness, const Paint& p) {
        FillShape(Shape::Capsule(a, b, thickness * 0.5f), p);
    }
    /// Polyline of capsules; joints come out round.
    void DrawPolyline(const std::vector<Vector2>& pts, float thickness, const Paint& p);

    // --- whole images ----------------------------------------------------
    /// Composites `src` over this image with its top-left at (x, y).
    void Blit(const Image& src, int x, int y, float opacity = 1.f);
    /// Composites `src` scaled into the rectangle (x, y, w, h); bilinear
    /// (premultiplied, so no dark fringes) or nearest.
    void BlitScaled(const Image& src, float x, float y, float w, float h, bool smooth = true, float opacity = 1.f);
    /// Copies a rectangle verbatim (no blending); parts outside are skipped.
    void CopyFrom(const Image& src, int sx, int sy, int w, int h, int dx, int dy);
    Image Cropped(int x, int y, int w, int h) const;
    /// Nearest-neighbour integer upscale (pixel art).
    Image Upscaled(int factor) const;
    /// Resampled to a new size (box filter when shrinking, bilinear when growing).
    Image Resized(int w, int h) const;
    Image FlippedX() const;
    /// Multiplies every pixel by a colour (alpha included).
    void Multiply(Color c);
    /// Turns colours to their luminance, then tints (for "locked" greys).
    void Desaturate(float amount);

private:
    void FillCoverage(const RectF& bounds, const Paint& p, float opacity, const Shape* shape, const Shape* clip,
                      int mode, float param);
    int w_ = 0, h_ = 0;
    std::vector<uint32_t> px_;
};

}  // namespace eng

// Pixel maps hold Images, so their header can only follow the class.
#include "engine/render/pixel_map.h"
