#pragma once
// Shapes for the drawing kit: a region as a signed distance field, so edges
// come out anti-aliased and shapes can be grown, rounded and combined.
#include <memory>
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

}  // namespace eng
