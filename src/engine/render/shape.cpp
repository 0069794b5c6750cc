/*
 * Describes shapes as trees of nodes and answers how far a point is from their edge, negative
 * inside and positive outside. Factories make the leaves, and operators wrap existing nodes
 * through shared pointers, so shapes can share subtrees and combining them leaves the operands
 * unchanged. Each node gets its bounds and cost when it is built; a query then recurses from the
 * root and uses the bounds to skip union branches that are too far away. Large unions can be
 * arranged as a balanced tree, and costly shapes can be sampled into a grid that answers most
 * queries by interpolation.
 */
#include "engine/render/shape.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/image.h"
#include "engine/render/raster_detail.h"

namespace eng {

using detail::IntersectRect;
using detail::Len;
using detail::Sat;

namespace {

// The distance reported where there is no shape, large enough to lose against real distances in a
// union.
constexpr float kFar = 1e9f;
// Stands in for infinity in bounds. Being finite, opposite limits still average to 0 instead of
// giving NaN.
constexpr float kHuge = 1e6f;

}  // namespace

// One struct serves all kinds, and `k` decides which fields mean something. Nodes are shared as
// const once Make has wrapped them, so they must be complete by then.
struct Shape::Node {
    enum class K {
        Empty,
        Circle,
        Ellipse,
        RoundRect,
        Polygon,
        Capsule,
        Bar,
        Arc,
        Ring,
        HalfPlane,
        Union,
        Intersect,
        Subtract,
        Offset,
        Shell,
        Transform,
        MirrorX,
        Grid
    };
    K k = K::Empty;
    // Parameters whose layout depends on `k`; a factory and its case in DistNode must agree on the
    // slots.
    std::array<float, 8> f{};
    std::vector<Vector2> pts;
    std::shared_ptr<const Node> a, b;
    // Transform: inverse affine (point -> child space) and its forward twin.
    std::array<float, 6> inv{}, fwd{};
    // Turns a distance measured in the child's space back into outer units.
    float distScale = 1.f;
    // Must enclose the whole inside of the shape. Too small a box would make the union query skip
    // a branch that matters.
    RectF bounds;
    int cost = 1;  // rough price of one distance query, in primitive evaluations
    // Grid: samples at (gx + (i + 0.5) * step, gy + (j + 0.5) * step), gw × gh.
    int gx = 0, gy = 0, gw = 0, gh = 0, step = 1;
    std::vector<float> grid;
};

namespace {

using NodeP = std::shared_ptr<const Shape::Node>;
using K = Shape::Node::K;

// An empty box is left out, so its corner values can't stretch the result.
RectF UnionRect(const RectF& a, const RectF& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}
RectF PointsRect(const std::vector<Vector2>& pts, float grow) {
    // Starts inside out so that the first point sets all four sides.
    RectF r{kHuge, kHuge, -kHuge, -kHuge};
    for (auto p : pts) {
        r.x0 = std::min(r.x0, p.x);
        r.y0 = std::min(r.y0, p.y);
        r.x1 = std::max(r.x1, p.x);
        r.y1 = std::max(r.y1, p.y);
    }
    return r.Grown(grow);
}

// Finds the squared distance to the nearest edge and takes one root at the end. The sign flips at
// each edge that a horizontal ray from the point crosses, so an odd count means inside. Fewer than
// three points count as no shape.
float DistPolygon(const std::vector<Vector2>& v, float px, float py) {
    const size_t n = v.size();
    if (n < 3) return kFar;
    float d = (px - v[0].x) * (px - v[0].x) + (py - v[0].y) * (py - v[0].y);
    float s = 1.f;
    // `j` trails `i` and starts at the last vertex, which covers the closing edge.
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
        const float wx = px - v[i].x, wy = py - v[i].y;
        const float ee = ex * ex + ey * ey;
        // Repeated points make an edge of zero length; it is treated as a single point instead of
        // dividing by zero.
        const float t = ee > 0.f ? Sat((wx * ex + wy * ey) / ee) : 0.f;
        const float bx = wx - ex * t, by = wy - ey * t;
        d = std::min(d, bx * bx + by * by);
        // One end is tested with >= and the other with <, so a ray through a shared vertex is not
        // counted once too often.
        const bool c1 = py >= v[i].y, c2 = py<v[j].y, c3 = ex * wy> ey * wx;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// Distance from a point to a rectangle (0 inside): a lower bound on the
// distance to anything inside it.
inline float RectDistance(const RectF& r, float x, float y) {
    if (r.Empty()) return kFar;
    const float dx = std::max({r.x0 - x, 0.f, x - r.x1});
    const float dy = std::max({r.y0 - y, 0.f, y - r.y1});
    return (dx == 0.f && dy == 0.f) ? 0.f : Len(dx, dy);
}

// With negative meaning inside, a union is the smaller of two distances, an intersection the
// larger, and a subtraction an intersection with the negated second shape.
float DistNode(const Shape::Node& n, float x, float y) {
    const auto& f = n.f;
    switch (n.k) {
        case K::Empty:
            return kFar;
        case K::Circle:
            return Len(x - f[0], y - f[1]) - f[2];
        case K::Ellipse: {
            const float px = x - f[0], py = y - f[1], rx = f[2], ry = f[3];
            // An estimate: k0 is 1 on the edge, and dividing by k1 turns the relative excess into
            // length. For radii 4 and 2 and a point 6 to the right, k0 is 1.5, k1 is 0.375 and the
            // result is 2, which is exact on that axis.
            const float k0 = Len(px / rx, py / ry);
            const float k1 = Len(px / (rx * rx), py / (ry * ry));
            // At the centre k1 falls to 0, so the depth is given directly as the smaller radius.
            if (k1 < 1e-6f) return -std::min(rx, ry);
            return k0 * (k0 - 1.f) / k1;
        }
        case K::RoundRect: {
            // f: centre x, y, half w, h, radius
            const float qx = std::fabs(x - f[0]) - f[2] + f[4];
            const float qy = std::fabs(y - f[1]) - f[3] + f[4];
            // The first term measures outside the inner box, the second inside it, and the radius
            // then rounds the corners. With half sizes 10 and 5, radius 2 and a point 13 to the
            // right, the offsets are 5 and -3, giving 5 - 2 = 3.
            return Len(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - f[4];
        }
        case K::Polygon:
            return DistPolygon(n.pts, x, y);
        case K::Capsule: {
            const float pax = x - f[0], pay = y - f[1], bax = f[2] - f[0], bay = f[3] - f[1];
            const float bb = bax * bax + bay * bay;
            // The nearest place on the segment, from 0 to 1. Coincident ends give 0, which makes
            // the capsule a circle.
            const float h = bb > 0.f ? Sat((pax * bax + pay * bay) / bb) : 0.f;
            return Len(pax - bax * h, pay - bay * h) - f[4];
        }
        case K::Bar: {
            // f: centre x, y, dir x, y, half length, half width
            const float px = x - f[0], py = y - f[1];
            // The point is measured along and across the bar's direction, which reduces the rest
            // to a plain rectangle with square ends.
            const float u = std::fabs(px * f[2] + py * f[3]) - f[4];
            const float v = std::fabs(-px * f[3] + py * f[2]) - f[5];
            return Len(std::max(u, 0.f), std::max(v, 0.f)) + std::min(std::max(u, v), 0.f);
        }
        case K::Arc: {
            // f: centre x, y, radius, half width, a0 (deg), span (deg)
            const float px = x - f[0], py = y - f[1];
            float ang = std::atan2(py, px) * mathf::Rad2Deg - f[4];
            // fmod keeps the sign, so negative angles are raised by a turn: an arc starting at 350
            // sees a point at 10 as -340, then as 20.
            ang = std::fmod(ang, 360.f);
            if (ang < 0.f) ang += 360.f;
            if (ang <= f[5]) return std::fabs(Len(px, py) - f[2]) - f[3];
            // Beyond the span the nearest part is one of the two ends, each a round cap with the
            // half width as its radius.
            const float e0 = f[4] * mathf::Deg2Rad, e1 = (f[4] + f[5]) * mathf::Deg2Rad;
            const float d0 = Len(px - std::cos(e0) * f[2], py - std::sin(e0) * f[2]);
            const float d1 = Len(px - std::cos(e1) * f[2], py - std::sin(e1) * f[2]);
            return std::min(d0, d1) - f[3];
        }
        case K::Ring:
            return std::fabs(Len(x - f[0], y - f[1]) - f[2]) - f[3];
        case K::HalfPlane:
            return (x - f[0]) * f[2] + (y - f[1]) * f[3];
        case K::Union: {
            // Visit the nearer child first; the other is skipped when even its
            // bounds are farther than the distance found (bounds hold the inside).
            const float la = RectDistance(n.a->bounds, x, y), lb = RectDistance(n.b->bounds, x, y);
            const Shape::Node& first = la <= lb ? *n.a : *n.b;
            const Shape::Node& second = la <= lb ? *n.b : *n.a;
            const float d = DistNode(first, x, y);
            // The larger box distance belongs to the second child. If the first is 3 away and the
            // second's box 5 away, nothing in that box can be nearer.
            const float skip = std::max(la, lb);
            if (skip > 0.f && skip >= d) return d;  // 0 means "inside the bounds": no bound at all
            return std::min(d, DistNode(second, x, y));
        }
        case K::Intersect:
            return std::max(DistNode(*n.a, x, y), DistNode(*n.b, x, y));
        case K::Subtract:
            return std::max(DistNode(*n.a, x, y), -DistNode(*n.b, x, y));
        case K::Offset:
            return DistNode(*n.a, x, y) - f[0];
        case K::Shell:
            return std::fabs(DistNode(*n.a, x, y)) - f[0];
        case K::Transform: {
            const auto& m = n.inv;
            return DistNode(*n.a, m[0] * x + m[1] * y + m[2], m[3] * x + m[4] * y + m[5]) * n.distScale;
        }
        case K::MirrorX:
            // Reflects the point instead of the shape: with the axis at 10, x = 13 asks the child
            // about 7.
            return DistNode(*n.a, 2.f * f[0] - x, y);
        case K::Grid: {
            const float inv = 1.f / float(n.step);
            // Samples sit at cell centres, hence the half: with step 2 and gx 0, x = 3 gives u =
            // 1, exactly sample 1.
            const float u = (x - n.gx) * inv - 0.5f, v = (y - n.gy) * inv - 0.5f;
            // Outside the outermost samples there is nothing to blend between, so the original
            // shape answers.
            if (u < 0.f || v < 0.f || u > n.gw - 1.f || v > n.gh - 1.f) return DistNode(*n.a, x, y);
            // Stops one short of the last sample so that the right and lower neighbours exist; at
            // the far border the fraction becomes 1. This relies on Baked making at least 2
            // samples each way.
            const int i = std::min(int(u), n.gw - 2), j = std::min(int(v), n.gh - 2);
            const float fu = u - i, fv = v - j;
            const float* r0 = &n.grid[size_t(j) * n.gw + i];
            const float* r1 = r0 + n.gw;
            const float top = r0[0] + (r0[1] - r0[0]) * fu, bot = r1[0] + (r1[1] - r1[0]) * fu;
            return top + (bot - top) * fv;
        }
    }
    return kFar;
}

// Shared last step for building nodes. Cost adds up over the children, so a union of two circles
// costs 3; a grid costs 2 whatever it was baked from, because its child is rarely asked.
NodeP Make(Shape::Node n) {
    n.cost = 1 + int(n.pts.size() / 4) + (n.a ? n.a->cost : 0) + (n.b ? n.b->cost : 0);
    if (n.k == K::Grid) n.cost = 2;
    return std::make_shared<const Shape::Node>(std::move(n));
}

// `fwd` holds two rows of x factor, y factor and offset. Queries use the inverse, bounds use the
// forward form.
NodeP MakeTransform(const NodeP& child, std::array<float, 6> fwd, float distScale) {
    Shape::Node n;
    n.k = K::Transform;
    n.a = child;
    n.fwd = fwd;
    const float det = fwd[0] * fwd[4] - fwd[1] * fwd[3];
    const float id = det != 0.f ? 1.f / det : 0.f;
    n.inv = {fwd[4] * id, -fwd[1] * id, 0.f, -fwd[3] * id, fwd[0] * id, 0.f};
    // The offsets are inverted through the inverse factors set just above, so they come second. A
    // shift by 5 in x gives -5 here.
    n.inv[2] = -(n.inv[0] * fwd[2] + n.inv[1] * fwd[5]);
    n.inv[5] = -(n.inv[3] * fwd[2] + n.inv[4] * fwd[5]);
    n.distScale = distScale;
    const RectF& b = child->bounds;
    if (b.Empty()) {
        n.bounds = {};
    } else {
        // After a rotation each corner may become an extreme, so all four are mapped. The new box
        // can be looser than the shape but still encloses it.
        std::vector<Vector2> c;
        for (float px : {b.x0, b.x1})
            for (float py : {b.y0, b.y1})
                c.push_back({fwd[0] * px + fwd[1] * py + fwd[2], fwd[3] * px + fwd[4] * py + fwd[5]});
        n.bounds = PointsRect(c, 0.f);
    }
    return Make(std::move(n));
}

}  // namespace

// A default shape holds an Empty node, so queries need no null check.
Shape::Shape() : node_(Make(Node{})) {}

Shape Shape::Circle(Vector2 c, float r) {
    Node n;
    n.k = K::Circle;
    n.f = {c.x, c.y, r};
    n.bounds = RectF{c.x - r, c.y - r, c.x + r, c.y + r};
    return Shape(Make(std::move(n)));
}

Shape Shape::Ellipse(Vector2 c, Vector2 r) {
    Node n;
    n.k = K::Ellipse;
    // Radii have a small floor because the distance formula divides by them.
    n.f = {c.x, c.y, std::max(r.x, 1e-3f), std::max(r.y, 1e-3f)};
    n.bounds = RectF{c.x - r.x, c.y - r.y, c.x + r.x, c.y + r.y}.Grown(1.f);
    return Shape(Make(std::move(n)));
}

Shape Shape::RoundRect(float x, float y, float w, float h, float radius) {
    Node n;
    n.k = K::RoundRect;
    // The radius can't exceed half the shorter side: a 20 by 10 box asked for 8 gets 5.
    const float r = std::clamp(radius, 0.f, std::min(w, h) * 0.5f);
    n.f = {x + w * 0.5f, y + h * 0.5f, w * 0.5f, h * 0.5f, r};
    n.bounds = {x, y, x + w, y + h};
    return Shape(Make(std::move(n)));
}

Shape Shape::Polygon(std::vector<Vector2> points) {
    Node n;
    n.k = K::Polygon;
    // The bounds must be read before the points are moved into the node.
    n.bounds = PointsRect(points, 0.f);
    n.pts = std::move(points);
    return Shape(Make(std::move(n)));
}

Shape Shape::Star(Vector2 c, float outerR, float innerR, int points, float rotationDeg) {
    std::vector<Vector2> pts;
    points = std::max(points, 2);
    // Outer and inner corners alternate at half steps: 5 points give 10 corners 36 degrees apart,
    // the first an outer one at `rotationDeg`.
    for (int i = 0; i < points * 2; ++i) {
        const float a = (rotationDeg + 180.f * i / points) * mathf::Deg2Rad;
        const float r = (i % 2 == 0) ? outerR : innerR;
        pts.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return Polygon(std::move(pts));
}

Shape Shape::RegularPolygon(Vector2 c, float radius, int sides, float rotationDeg) {
    std::vector<Vector2> pts;
    // DistPolygon treats fewer than three corners as no shape.
    sides = std::max(sides, 3);
    for (int i = 0; i < sides; ++i) {
        const float a = (rotationDeg + 360.f * i / sides) * mathf::Deg2Rad;
        pts.push_back({c.x + std::cos(a) * radius, c.y + std::sin(a) * radius});
    }
    return Polygon(std::move(pts));
}

Shape Shape::Capsule(Vector2 a, Vector2 b, float radius) {
    Node n;
    n.k = K::Capsule;
    n.f = {a.x, a.y, b.x, b.y, radius};
    n.bounds = PointsRect({a, b}, radius);
    return Shape(Make(std::move(n)));
}

Shape Shape::Bar(Vector2 a, Vector2 b, float halfWidth) {
    Node n;
    n.k = K::Bar;
    const Vector2 d = b - a;
    const float len = d.magnitude();
    // Coincident ends have no direction, so the x axis is used and the half length is 0.
    const Vector2 u = len > 1e-6f ? d / len : Vector2{1.f, 0.f};
    const Vector2 c = (a + b) * 0.5f;
    n.f = {c.x, c.y, u.x, u.y, len * 0.5f, halfWidth};
    // The corners lie `halfWidth` sideways from the ends, so growing the box by that much covers
    // every angle.
    n.bounds = PointsRect({a, b}, halfWidth);
    return Shape(Make(std::move(n)));
}

Shape Shape::Arc(Vector2 c, float radius, float halfWidth, float a0Deg, float a1Deg) {
    Node n;
    n.k = K::Arc;
    float span = a1Deg - a0Deg;
    // From 350 to 10 the span is -340, which becomes 20. Spans over a full turn are cut to 360,
    // where the angle test accepts every point.
    if (span < 0.f) span = std::fmod(span, 360.f) + 360.f;
    n.f = {c.x, c.y, radius, halfWidth, a0Deg, std::min(span, 360.f)};
    const float r = radius + halfWidth;
    // The box of the whole ring, even for a short arc: looser than needed, but it encloses the
    // shape.
    n.bounds = {c.x - r, c.y - r, c.x + r, c.y + r};
    return Shape(Make(std::move(n)));
}

Shape Shape::Ring(Vector2 c, float radius, float halfWidth) {
    Node n;
    n.k = K::Ring;
    n.f = {c.x, c.y, radius, halfWidth};
    const float r = radius + halfWidth;
    n.bounds = {c.x - r, c.y - r, c.x + r, c.y + r};
    return Shape(Make(std::move(n)));
}

Shape Shape::HalfPlane(Vector2 origin, Vector2 normal) {
    Node n;
    n.k = K::HalfPlane;
    // Made unit length because the query uses the dot product as a distance. The normal points out
    // of the solid side.
    const Vector2 u = normal.normalized();
    n.f = {origin.x, origin.y, u.x, u.y};
    n.bounds = {-kHuge, -kHuge, kHuge, kHuge};
    return Shape(Make(std::move(n)));
}

// Gives the same shape as chaining | over the list, but as a balanced tree with neighbours grouped
// together, so that DistNode can skip whole branches by their bounds.
Shape Shape::UnionAll(std::vector<Shape> shapes) {
    // Empty shapes go first, since their boxes would distort the choice of axis.
    std::erase_if(shapes, [](const Shape& s) { return s.IsEmpty(); });
    if (shapes.empty()) return Shape();
    // Split along the longer axis of the centres, recursively: a small BVH.
    auto build = [](auto& self, std::vector<Shape>& v, size_t lo, size_t hi) -> Shape {
        if (hi - lo == 1) return v[lo];
        RectF c{kHuge, kHuge, -kHuge, -kHuge};
        for (size_t i = lo; i < hi; ++i) {
            const RectF b = v[i].Bounds();
            const float cx = (b.x0 + b.x1) * 0.5f, cy = (b.y0 + b.y1) * 0.5f;
            c = {std::min(c.x0, cx), std::min(c.y0, cy), std::max(c.x1, cx), std::max(c.y1, cy)};
        }
        const bool alongX = (c.x1 - c.x0) >= (c.y1 - c.y0);
        // Splits by count, so neither half is empty and the recursion ends: 5 shapes become 2 and
        // 3.
        const size_t mid = lo + (hi - lo) / 2;
        // Only the halves need separating, so this partitions around the middle instead of sorting
        // fully.
        std::nth_element(v.begin() + long(lo), v.begin() + long(mid), v.begin() + long(hi),
                         [alongX](const Shape& a, const Shape& b) {
                             const RectF ra = a.Bounds(), rb = b.Bounds();
                             // Comparing the sums of opposite sides orders the centres without
                             // halving them.
                             return alongX ? ra.x0 + ra.x1 < rb.x0 + rb.x1 : ra.y0 + ra.y1 < rb.y0 + rb.y1;
                         });
        return self(self, v, lo, mid) | self(self, v, mid, hi);
    };
    return build(build, shapes, 0, shapes.size());
}

// Returns a shape that looks up sampled distances near the original, which it keeps for points
// outside the grid. `margin` is how far beyond the bounds the samples should serve.
Shape Shape::Baked(int margin, int step) const {
    // A grid lookup costs about two primitives: cheap shapes stay as they are.
    // Where images get no pixels, nothing would read the grid.
    if (IsEmpty() || node_->cost <= 4 || Image::SizesOnly()) return *this;
    step = std::clamp(step, 1, 8);
    // The extra step and unit keep points within `margin` of the bounds between samples, despite
    // the half-cell inset.
    const RectF b = Bounds().Grown(float(margin) + 1.f + step);
    Node n;
    n.k = K::Grid;
    n.a = node_;
    n.bounds = node_->bounds;
    n.step = step;
    n.gx = int(std::floor(b.x0));
    n.gy = int(std::floor(b.y0));
    // Rounded up so that the far side is covered: a width of 21 at step 4 takes 6 samples.
    n.gw = std::max(2, (int(std::ceil(b.x1)) - n.gx + step - 1) / step);
    n.gh = std::max(2, (int(std::ceil(b.y1)) - n.gy + step - 1) / step);
    n.grid.resize(size_t(n.gw) * n.gh);
    // Tiles well away from the edge get the centre value shifted towards the
    // edge: still a lower bound, and far beyond what any effect reads.
    constexpr int T = 8;
    const float fs = float(step);
    // Half a tile's diagonal, the farthest a sample can lie from its tile's centre.
    const float reach = T * fs * 0.7072f;
    const float keep = float(margin) + reach + 2.f;
    for (int ty = 0; ty < n.gh; ty += T) {
        for (int tx = 0; tx < n.gw; tx += T) {
            const int ex = std::min(tx + T, n.gw), ey = std::min(ty + T, n.gh);
            const float cd = DistNode(*node_, n.gx + (tx + T * 0.5f) * fs, n.gy + (ty + T * 0.5f) * fs);
            // One query then serves up to 64 samples. With margin 8 and step 1 the limit is about
            // 15.66; a centre at distance 20 stores about 14.34, still beyond the margin.
            const bool coarse = std::fabs(cd) > keep;
            for (int j = ty; j < ey; ++j)
                for (int i = tx; i < ex; ++i)
                    n.grid[size_t(j) * n.gw + i] =
                        coarse ? cd - std::copysign(reach, cd)
                               : DistNode(*node_, n.gx + (i + 0.5f) * fs, n.gy + (j + 0.5f) * fs);
        }
    }
    return Shape(Make(std::move(n)));
}

// An empty operand adds no node; the other shape is returned as it is.
Shape Shape::operator|(const Shape& o) const {
    if (IsEmpty()) return o;
    if (o.IsEmpty()) return *this;
    Node n;
    n.k = K::Union;
    n.a = node_;
    n.b = o.node_;
    n.bounds = UnionRect(node_->bounds, o.node_->bounds);
    return Shape(Make(std::move(n)));
}

Shape Shape::operator&(const Shape& o) const {
    Node n;
    n.k = K::Intersect;
    n.a = node_;
    n.b = o.node_;
    // Boxes that don't overlap give an inverted result, with a left side beyond its right.
    n.bounds = IntersectRect(node_->bounds, o.node_->bounds);
    return Shape(Make(std::move(n)));
}

Shape Shape::operator-(const Shape& o) const {
    if (o.IsEmpty()) return *this;
    Node n;
    n.k = K::Subtract;
    n.a = node_;
    n.b = o.node_;
    // Cutting only removes area, so the left operand's box still encloses the result.
    n.bounds = node_->bounds;
    return Shape(Make(std::move(n)));
}

// Positive `d` grows the shape and negative shrinks it: a point 5 outside is 3 outside after an
// offset of 2. Shrinking keeps the old box, which is still large enough.
Shape Shape::Offset(float d) const {
    Node n;
    n.k = K::Offset;
    n.a = node_;
    n.f[0] = d;
    n.bounds = node_->bounds.Empty() ? RectF{} : node_->bounds.Grown(std::max(d, 0.f));
    return Shape(Make(std::move(n)));
}

// A band centred on the edge: width 4 covers 2 units on either side.
Shape Shape::Shell(float width) const {
    Node n;
    n.k = K::Shell;
    n.a = node_;
    n.f[0] = width * 0.5f;
    n.bounds = node_->bounds.Empty() ? RectF{} : node_->bounds.Grown(width * 0.5f);
    return Shape(Make(std::move(n)));
}

Shape Shape::Translated(Vector2 by) const { return Shape(MakeTransform(node_, {1.f, 0.f, by.x, 0.f, 1.f, by.y}, 1.f)); }

Shape Shape::Rotated(float degrees, Vector2 p) const {
    const float c = std::cos(degrees * mathf::Deg2Rad), s = std::sin(degrees * mathf::Deg2Rad);
    // x' = c (x - px) - s (y - py) + px
    return Shape(MakeTransform(node_, {c, -s, p.x - c * p.x + s * p.y, s, c, p.y - s * p.x - c * p.y}, 1.f));
}

Shape Shape::Scaled(float k, Vector2 p) const {
    // The offsets keep `p` in place: with k = 2 and p.x = 10, x = 12 goes to 14 and 10 stays.
    // Distances grow by the same factor.
    return Shape(MakeTransform(node_, {k, 0.f, p.x - k * p.x, 0.f, k, p.y - k * p.y}, k));
}

Shape Shape::MirroredX(float axisX) const {
    Node n;
    n.k = K::MirrorX;
    n.a = node_;
    n.f[0] = axisX;
    const RectF& b = node_->bounds;
    // The sides swap roles: with the axis at 10, a box from 12 to 15 becomes 5 to 8.
    n.bounds = b.Empty() ? RectF{} : RectF{2.f * axisX - b.x1, b.y0, 2.f * axisX - b.x0, b.y1};
    return Shape(Make(std::move(n)));
}

float Shape::Distance(float x, float y) const { return DistNode(*node_, x, y); }
RectF Shape::Bounds() const { return node_->bounds; }
// The second test catches combinations that are not of kind Empty but whose box has nothing in it.
bool Shape::IsEmpty() const { return node_->k == K::Empty || node_->bounds.Empty(); }

}  // namespace eng
