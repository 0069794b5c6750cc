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
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vec.h"

namespace eng {

/// Axis-aligned rectangle in pixel space, [x0, x1) × [y0, y1).
struct RectF {
    float x0 = 0.f, y0 = 0.f, x1 = 0.f, y1 = 0.f;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    RectF Grown(float d) const { return {x0 - d, y0 - d, x1 + d, y1 + d}; }
};

/// A 2D region as a signed distance: negative inside, positive outside, in
/// pixels. Cheap to copy (a shared immutable tree).
class Shape {
public:
    Shape();  // empty: contains nothing

    static Shape Circle(Vector2 centre, float radius);
    static Shape Ellipse(Vector2 centre, Vector2 radii);
    /// Rectangle from its top-left corner; `radius` rounds every corner.
    static Shape RoundRect(float x, float y, float w, float h, float radius = 0.f);
    /// Closed polygon, either winding; self-intersections follow the even-odd rule.
    static Shape Polygon(std::vector<Vector2> points);
    /// A star with `points` tips; the first tip points along `rotationDeg`
    /// (-90 = straight up, since y grows downwards).
    static Shape Star(Vector2 centre, float outerRadius, float innerRadius, int points, float rotationDeg = -90.f);
    static Shape RegularPolygon(Vector2 centre, float radius, int sides, float rotationDeg = -90.f);
    /// Thick line with round caps.
    static Shape Capsule(Vector2 a, Vector2 b, float radius);
    /// Thick line with square ends flush with a and b.
    static Shape Bar(Vector2 a, Vector2 b, float halfWidth);
    /// Circular arc stroke from a0 to a1 degrees (clockwise on screen), round caps.
    static Shape Arc(Vector2 centre, float radius, float halfWidth, float a0Deg, float a1Deg);
    /// Ring (annulus) centred on `radius`.
    static Shape Ring(Vector2 centre, float radius, float halfWidth);
    /// Half-plane on the side the normal points away from: points p with dot(p - origin, normal) < 0.
    static Shape HalfPlane(Vector2 origin, Vector2 normal);

    /// Union of many shapes as a balanced tree: distance queries skip
    /// subtrees whose bounds are farther than what was already found, so
    /// long texts and scatterings stay cheap.
    static Shape UnionAll(std::vector<Shape> shapes);

    Shape operator|(const Shape& o) const;  // union
    Shape operator&(const Shape& o) const;  // intersection
    Shape operator-(const Shape& o) const;  // this minus o
    /// Grows (d > 0, rounding convex corners) or shrinks (d < 0) the shape.
    Shape Offset(float d) const;
    /// Just the band of width `width` around the edge (the outline as a shape).
    Shape Shell(float width) const;
    Shape Translated(Vector2 by) const;
    Shape Rotated(float degrees, Vector2 pivot) const;
    Shape Scaled(float s, Vector2 pivot) const;
    /// Mirror around the vertical line x = axisX.
    Shape MirroredX(float axisX) const;

    /// Samples the distance once per `step` pixels over the bounds grown by
    /// `margin` and answers later queries from that grid (exact at the
    /// samples, bilinear between). Worth it for a complex shape drawn in many
    /// passes; a step of 2 suits large smooth shapes (roads, terrain).
    Shape Baked(int margin = 12, int step = 1) const;

    float Distance(float x, float y) const;
    float Distance(Vector2 p) const { return Distance(p.x, p.y); }
    /// Conservative bounds of the inside.
    RectF Bounds() const;
    bool IsEmpty() const;

    struct Node;

private:
    explicit Shape(std::shared_ptr<const Node> n) : node_(std::move(n)) {}
    std::shared_ptr<const Node> node_;
};

struct GradientStop {
    float t;
    Color color;
};

/// Where colour comes from when a shape is filled.
class Paint {
public:
    Paint(Color c = Color::white());  // NOLINT: a colour is a paint
    /// Solid colour from components, so `{r, g, b, a}` works where a paint is expected.
    Paint(float r, float g, float b, float a = 1.f) : solid_{r, g, b, a} {}
    static Paint Solid(Color c) { return Paint(c); }
    /// Colour runs from stop t = 0 at `from` to t = 1 at `to`.
    static Paint Linear(Vector2 from, Vector2 to, std::vector<GradientStop> stops);
    static Paint Linear(Vector2 from, Vector2 to, Color a, Color b) { return Linear(from, to, {{0.f, a}, {1.f, b}}); }
    /// t = 0 at `centre`, 1 at `radius`; `scaleY` squashes it into an ellipse.
    static Paint Radial(Vector2 centre, float radius, std::vector<GradientStop> stops, float scaleY = 1.f);
    static Paint Radial(Vector2 centre, float radius, Color inner, Color outer) { return Radial(centre, radius, {{0.f, inner}, {1.f, outer}}); }

    /// Any colour function of the pixel centre: textures (wood, noise, stripes).
    static Paint Func(std::function<Color(float x, float y)> fn);

    Color At(float x, float y) const;
    bool IsSolid() const { return kind_ == Kind::Solid; }
    /// 1 when the colour depends on x only, 2 on y only, 0 otherwise.
    int Axis() const;

private:
    enum class Kind { Solid, Linear, Radial, Func };
    std::function<Color(float, float)> fn_;
    Kind kind_ = Kind::Solid;
    Color solid_;
    Vector2 a_, b_;
    float radius_ = 1.f, scaleY_ = 1.f;
    std::vector<GradientStop> stops_;
};

/// Single-channel coverage 0..1 over a window of some image space, placed at
/// (originX, originY). Used for blurred shadows, glows and cut-outs.
class Mask {
public:
    Mask() = default;
    Mask(int originX, int originY, int w, int h);
    /// Rasterises a shape (anti-aliased) into a window that covers its
    /// bounds plus `margin` pixels.
    static Mask FromShape(const Shape& s, int margin = 0);
    /// The alpha channel of an image, placed at (x, y).
    static Mask FromAlpha(const class Image& img, int x = 0, int y = 0);

    /// Approximate Gaussian blur (three box passes) of the given radius.
    void Blur(float radius);
    /// Hardens a blurred mask back into a smooth edge around `threshold`
    /// (turns blocky pixel silhouettes into round ones after a blur).
    void Threshold(float threshold, float softness);
    void Translate(int dx, int dy) { ox_ += dx; oy_ += dy; }

    float At(int x, int y) const;  // in image space; 0 outside the window
    int OriginX() const { return ox_; }
    int OriginY() const { return oy_; }
    int Width() const { return w_; }
    int Height() const { return h_; }
    std::vector<float>& Data() { return a_; }
    const std::vector<float>& Data() const { return a_; }

private:
    int ox_ = 0, oy_ = 0, w_ = 0, h_ = 0;
    std::vector<float> a_;
};

enum class StrokeAlign { Inside, Center, Outside };

class Image {
public:
    Image() = default;
    Image(int w, int h, uint32_t fill = 0);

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
    uint32_t Get(int x, int y) const { return px_[size_t(y) * w_ + x]; }
    void Set(int x, int y, uint32_t p) { px_[size_t(y) * w_ + x] = p; }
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

/// Colour helpers for art code.
Color Mix(Color a, Color b, float t);
Color WithAlpha(Color c, float a);
/// Scales the RGB towards white (amount > 0) or black (amount < 0).
Color Shade(Color c, float amount);
/// Parses "#RGB", "#RRGGBB" or "#RRGGBBAA"; false when malformed.
bool ParseHexColor(std::string_view text, Color& out);

/// Smooth value noise in [0, 1], deterministic for a seed; one cell per unit.
float ValueNoise(float x, float y, uint32_t seed);
/// Fractal sum of `octaves` noise layers, each twice the frequency and half
/// the amplitude of the one before; result in [0, 1].
float Fbm(float x, float y, int octaves, uint32_t seed);

// --- text pixel maps ------------------------------------------------------
//
// Format (a plain text file, usually under assets/art/):
//
//     # comments start with '#', anywhere outside the map rows
//     scale 4                 optional: integer upscale applied to every map
//     K #1b1b1b               palette: one character, then a colour
//     R #e03a2f
//     g #3fbf3f80             (#RGB, #RRGGBB or #RRGGBBAA)
//     --- hand                a map starts; the name is optional
//     ..KK..
//     .KRRK.
//     --- skull               any number of maps may follow
//     ...
//
// '.' and ' ' are transparent unless the palette redefines them. Every row of
// one map must be as wide as its first row. Palette lines may appear only
// before the first map. Errors name the line and column they were found at.
struct PixelMap {
    std::string name;
    Image image;
};

struct PixelMapResult {
    std::vector<PixelMap> maps;
    std::string error;  // "line L, column C: ..." when parsing failed
    int line = 0, column = 0;
    bool ok() const { return error.empty(); }
    /// The map of that name, or nullptr.
    const Image* Find(std::string_view name) const;
};

PixelMapResult ParsePixelMaps(std::string_view text, int extraScale = 1);

}  // namespace eng
