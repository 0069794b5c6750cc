#include "engine/render/image.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace eng {

namespace {

constexpr float kFar = 1e9f;
constexpr float kHuge = 1e6f;

inline float Sat(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }
inline float Len(float x, float y) { return std::sqrt(x * x + y * y); }
inline uint8_t To8(float v) { return uint8_t(Sat(v) * 255.f + 0.5f); }

}  // namespace

// ---------------------------------------------------------------------------
// Shape

struct Shape::Node {
    enum class K {
        Empty, Circle, Ellipse, RoundRect, Polygon, Capsule, Bar, Arc, Ring, HalfPlane,
        Union, Intersect, Subtract, Offset, Shell, Transform, MirrorX, Grid
    };
    K k = K::Empty;
    std::array<float, 8> f{};
    std::vector<Vector2> pts;
    std::shared_ptr<const Node> a, b;
    // Transform: inverse affine (point -> child space) and its forward twin.
    std::array<float, 6> inv{}, fwd{};
    float distScale = 1.f;
    RectF bounds;
    int cost = 1;  // rough price of one distance query, in primitive evaluations
    // Grid: samples at (gx + (i + 0.5) * step, gy + (j + 0.5) * step), gw × gh.
    int gx = 0, gy = 0, gw = 0, gh = 0, step = 1;
    std::vector<float> grid;
};

namespace {

using NodeP = std::shared_ptr<const Shape::Node>;
using K = Shape::Node::K;

RectF UnionRect(const RectF& a, const RectF& b) {
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}
RectF IntersectRect(const RectF& a, const RectF& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}
RectF PointsRect(const std::vector<Vector2>& pts, float grow) {
    RectF r{kHuge, kHuge, -kHuge, -kHuge};
    for (auto p : pts) {
        r.x0 = std::min(r.x0, p.x); r.y0 = std::min(r.y0, p.y);
        r.x1 = std::max(r.x1, p.x); r.y1 = std::max(r.y1, p.y);
    }
    return r.Grown(grow);
}

float DistPolygon(const std::vector<Vector2>& v, float px, float py) {
    const size_t n = v.size();
    if (n < 3) return kFar;
    float d = (px - v[0].x) * (px - v[0].x) + (py - v[0].y) * (py - v[0].y);
    float s = 1.f;
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
        const float wx = px - v[i].x, wy = py - v[i].y;
        const float ee = ex * ex + ey * ey;
        const float t = ee > 0.f ? Sat((wx * ex + wy * ey) / ee) : 0.f;
        const float bx = wx - ex * t, by = wy - ey * t;
        d = std::min(d, bx * bx + by * by);
        const bool c1 = py >= v[i].y, c2 = py < v[j].y, c3 = ex * wy > ey * wx;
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

float DistNode(const Shape::Node& n, float x, float y) {
    const auto& f = n.f;
    switch (n.k) {
        case K::Empty: return kFar;
        case K::Circle: return Len(x - f[0], y - f[1]) - f[2];
        case K::Ellipse: {
            const float px = x - f[0], py = y - f[1], rx = f[2], ry = f[3];
            const float k0 = Len(px / rx, py / ry);
            const float k1 = Len(px / (rx * rx), py / (ry * ry));
            if (k1 < 1e-6f) return -std::min(rx, ry);
            return k0 * (k0 - 1.f) / k1;
        }
        case K::RoundRect: {
            // f: centre x, y, half w, h, radius
            const float qx = std::fabs(x - f[0]) - f[2] + f[4];
            const float qy = std::fabs(y - f[1]) - f[3] + f[4];
            return Len(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - f[4];
        }
        case K::Polygon: return DistPolygon(n.pts, x, y);
        case K::Capsule: {
            const float pax = x - f[0], pay = y - f[1], bax = f[2] - f[0], bay = f[3] - f[1];
            const float bb = bax * bax + bay * bay;
            const float h = bb > 0.f ? Sat((pax * bax + pay * bay) / bb) : 0.f;
            return Len(pax - bax * h, pay - bay * h) - f[4];
        }
        case K::Bar: {
            // f: centre x, y, dir x, y, half length, half width
            const float px = x - f[0], py = y - f[1];
            const float u = std::fabs(px * f[2] + py * f[3]) - f[4];
            const float v = std::fabs(-px * f[3] + py * f[2]) - f[5];
            return Len(std::max(u, 0.f), std::max(v, 0.f)) + std::min(std::max(u, v), 0.f);
        }
        case K::Arc: {
            // f: centre x, y, radius, half width, a0 (deg), span (deg)
            const float px = x - f[0], py = y - f[1];
            float ang = std::atan2(py, px) * mathf::Rad2Deg - f[4];
            ang = std::fmod(ang, 360.f);
            if (ang < 0.f) ang += 360.f;
            if (ang <= f[5]) return std::fabs(Len(px, py) - f[2]) - f[3];
            const float e0 = f[4] * mathf::Deg2Rad, e1 = (f[4] + f[5]) * mathf::Deg2Rad;
            const float d0 = Len(px - std::cos(e0) * f[2], py - std::sin(e0) * f[2]);
            const float d1 = Len(px - std::cos(e1) * f[2], py - std::sin(e1) * f[2]);
            return std::min(d0, d1) - f[3];
        }
        case K::Ring: return std::fabs(Len(x - f[0], y - f[1]) - f[2]) - f[3];
        case K::HalfPlane: return (x - f[0]) * f[2] + (y - f[1]) * f[3];
        case K::Union: {
            // Visit the nearer child first; the other is skipped when even its
            // bounds are farther than the distance found (bounds hold the inside).
            const float la = RectDistance(n.a->bounds, x, y), lb = RectDistance(n.b->bounds, x, y);
            const Shape::Node& first = la <= lb ? *n.a : *n.b;
            const Shape::Node& second = la <= lb ? *n.b : *n.a;
            const float d = DistNode(first, x, y);
            const float skip = std::max(la, lb);
            if (skip > 0.f && skip >= d) return d;  // 0 means "inside the bounds": no bound at all
            return std::min(d, DistNode(second, x, y));
        }
        case K::Intersect: return std::max(DistNode(*n.a, x, y), DistNode(*n.b, x, y));
        case K::Subtract: return std::max(DistNode(*n.a, x, y), -DistNode(*n.b, x, y));
        case K::Offset: return DistNode(*n.a, x, y) - f[0];
        case K::Shell: return std::fabs(DistNode(*n.a, x, y)) - f[0];
        case K::Transform: {
            const auto& m = n.inv;
            return DistNode(*n.a, m[0] * x + m[1] * y + m[2], m[3] * x + m[4] * y + m[5]) * n.distScale;
        }
        case K::MirrorX: return DistNode(*n.a, 2.f * f[0] - x, y);
        case K::Grid: {
            const float inv = 1.f / float(n.step);
            const float u = (x - n.gx) * inv - 0.5f, v = (y - n.gy) * inv - 0.5f;
            if (u < 0.f || v < 0.f || u > n.gw - 1.f || v > n.gh - 1.f) return DistNode(*n.a, x, y);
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

NodeP Make(Shape::Node n) {
    n.cost = 1 + int(n.pts.size() / 4) + (n.a ? n.a->cost : 0) + (n.b ? n.b->cost : 0);
    if (n.k == K::Grid) n.cost = 2;
    return std::make_shared<const Shape::Node>(std::move(n));
}

NodeP MakeTransform(const NodeP& child, std::array<float, 6> fwd, float distScale) {
    Shape::Node n;
    n.k = K::Transform;
    n.a = child;
    n.fwd = fwd;
    const float det = fwd[0] * fwd[4] - fwd[1] * fwd[3];
    const float id = det != 0.f ? 1.f / det : 0.f;
    n.inv = {fwd[4] * id, -fwd[1] * id, 0.f, -fwd[3] * id, fwd[0] * id, 0.f};
    n.inv[2] = -(n.inv[0] * fwd[2] + n.inv[1] * fwd[5]);
    n.inv[5] = -(n.inv[3] * fwd[2] + n.inv[4] * fwd[5]);
    n.distScale = distScale;
    const RectF& b = child->bounds;
    if (b.Empty()) {
        n.bounds = {};
    } else {
        std::vector<Vector2> c;
        for (float px : {b.x0, b.x1})
            for (float py : {b.y0, b.y1}) c.push_back({fwd[0] * px + fwd[1] * py + fwd[2], fwd[3] * px + fwd[4] * py + fwd[5]});
        n.bounds = PointsRect(c, 0.f);
    }
    return Make(std::move(n));
}

}  // namespace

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
    n.f = {c.x, c.y, std::max(r.x, 1e-3f), std::max(r.y, 1e-3f)};
    n.bounds = RectF{c.x - r.x, c.y - r.y, c.x + r.x, c.y + r.y}.Grown(1.f);
    return Shape(Make(std::move(n)));
}

Shape Shape::RoundRect(float x, float y, float w, float h, float radius) {
    Node n;
    n.k = K::RoundRect;
    const float r = std::clamp(radius, 0.f, std::min(w, h) * 0.5f);
    n.f = {x + w * 0.5f, y + h * 0.5f, w * 0.5f, h * 0.5f, r};
    n.bounds = {x, y, x + w, y + h};
    return Shape(Make(std::move(n)));
}

Shape Shape::Polygon(std::vector<Vector2> points) {
    Node n;
    n.k = K::Polygon;
    n.bounds = PointsRect(points, 0.f);
    n.pts = std::move(points);
    return Shape(Make(std::move(n)));
}

Shape Shape::Star(Vector2 c, float outerR, float innerR, int points, float rotationDeg) {
    std::vector<Vector2> pts;
    points = std::max(points, 2);
    for (int i = 0; i < points * 2; ++i) {
        const float a = (rotationDeg + 180.f * i / points) * mathf::Deg2Rad;
        const float r = (i % 2 == 0) ? outerR : innerR;
        pts.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return Polygon(std::move(pts));
}

Shape Shape::RegularPolygon(Vector2 c, float radius, int sides, float rotationDeg) {
    std::vector<Vector2> pts;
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
    const Vector2 u = len > 1e-6f ? d / len : Vector2{1.f, 0.f};
    const Vector2 c = (a + b) * 0.5f;
    n.f = {c.x, c.y, u.x, u.y, len * 0.5f, halfWidth};
    n.bounds = PointsRect({a, b}, halfWidth);
    return Shape(Make(std::move(n)));
}

Shape Shape::Arc(Vector2 c, float radius, float halfWidth, float a0Deg, float a1Deg) {
    Node n;
    n.k = K::Arc;
    float span = a1Deg - a0Deg;
    if (span < 0.f) span = std::fmod(span, 360.f) + 360.f;
    n.f = {c.x, c.y, radius, halfWidth, a0Deg, std::min(span, 360.f)};
    const float r = radius + halfWidth;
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
    const Vector2 u = normal.normalized();
    n.f = {origin.x, origin.y, u.x, u.y};
    n.bounds = {-kHuge, -kHuge, kHuge, kHuge};
    return Shape(Make(std::move(n)));
}

Shape Shape::UnionAll(std::vector<Shape> shapes) {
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
        const size_t mid = lo + (hi - lo) / 2;
        std::nth_element(v.begin() + long(lo), v.begin() + long(mid), v.begin() + long(hi),
                         [alongX](const Shape& a, const Shape& b) {
                             const RectF ra = a.Bounds(), rb = b.Bounds();
                             return alongX ? ra.x0 + ra.x1 < rb.x0 + rb.x1 : ra.y0 + ra.y1 < rb.y0 + rb.y1;
                         });
        return self(self, v, lo, mid) | self(self, v, mid, hi);
    };
    return build(build, shapes, 0, shapes.size());
}

Shape Shape::Baked(int margin, int step) const {
    // A grid lookup costs about two primitives: cheap shapes stay as they are.
    if (IsEmpty() || node_->cost <= 4) return *this;
    step = std::clamp(step, 1, 8);
    const RectF b = Bounds().Grown(float(margin) + 1.f + step);
    Node n;
    n.k = K::Grid;
    n.a = node_;
    n.bounds = node_->bounds;
    n.step = step;
    n.gx = int(std::floor(b.x0));
    n.gy = int(std::floor(b.y0));
    n.gw = std::max(2, (int(std::ceil(b.x1)) - n.gx + step - 1) / step);
    n.gh = std::max(2, (int(std::ceil(b.y1)) - n.gy + step - 1) / step);
    n.grid.resize(size_t(n.gw) * n.gh);
    // Tiles well away from the edge get the centre value shifted towards the
    // edge: still a lower bound, and far beyond what any effect reads.
    constexpr int T = 8;
    const float fs = float(step);
    const float reach = T * fs * 0.7072f;
    const float keep = float(margin) + reach + 2.f;
    for (int ty = 0; ty < n.gh; ty += T) {
        for (int tx = 0; tx < n.gw; tx += T) {
            const int ex = std::min(tx + T, n.gw), ey = std::min(ty + T, n.gh);
            const float cd = DistNode(*node_, n.gx + (tx + T * 0.5f) * fs, n.gy + (ty + T * 0.5f) * fs);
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
    n.bounds = IntersectRect(node_->bounds, o.node_->bounds);
    return Shape(Make(std::move(n)));
}

Shape Shape::operator-(const Shape& o) const {
    if (o.IsEmpty()) return *this;
    Node n;
    n.k = K::Subtract;
    n.a = node_;
    n.b = o.node_;
    n.bounds = node_->bounds;
    return Shape(Make(std::move(n)));
}

Shape Shape::Offset(float d) const {
    Node n;
    n.k = K::Offset;
    n.a = node_;
    n.f[0] = d;
    n.bounds = node_->bounds.Empty() ? RectF{} : node_->bounds.Grown(std::max(d, 0.f));
    return Shape(Make(std::move(n)));
}

Shape Shape::Shell(float width) const {
    Node n;
    n.k = K::Shell;
    n.a = node_;
    n.f[0] = width * 0.5f;
    n.bounds = node_->bounds.Empty() ? RectF{} : node_->bounds.Grown(width * 0.5f);
    return Shape(Make(std::move(n)));
}

Shape Shape::Translated(Vector2 by) const {
    return Shape(MakeTransform(node_, {1.f, 0.f, by.x, 0.f, 1.f, by.y}, 1.f));
}

Shape Shape::Rotated(float degrees, Vector2 p) const {
    const float c = std::cos(degrees * mathf::Deg2Rad), s = std::sin(degrees * mathf::Deg2Rad);
    // x' = c (x - px) - s (y - py) + px
    return Shape(MakeTransform(node_, {c, -s, p.x - c * p.x + s * p.y, s, c, p.y - s * p.x - c * p.y}, 1.f));
}

Shape Shape::Scaled(float k, Vector2 p) const {
    return Shape(MakeTransform(node_, {k, 0.f, p.x - k * p.x, 0.f, k, p.y - k * p.y}, k));
}

Shape Shape::MirroredX(float axisX) const {
    Node n;
    n.k = K::MirrorX;
    n.a = node_;
    n.f[0] = axisX;
    const RectF& b = node_->bounds;
    n.bounds = b.Empty() ? RectF{} : RectF{2.f * axisX - b.x1, b.y0, 2.f * axisX - b.x0, b.y1};
    return Shape(Make(std::move(n)));
}

float Shape::Distance(float x, float y) const { return DistNode(*node_, x, y); }
RectF Shape::Bounds() const { return node_->bounds; }
bool Shape::IsEmpty() const { return node_->k == K::Empty || node_->bounds.Empty(); }

// ---------------------------------------------------------------------------
// Paint

Paint::Paint(Color c) : solid_(c) {}

Paint Paint::Linear(Vector2 from, Vector2 to, std::vector<GradientStop> stops) {
    Paint p;
    p.kind_ = Kind::Linear;
    p.a_ = from;
    p.b_ = to;
    p.stops_ = std::move(stops);
    if (p.stops_.empty()) p.stops_ = {{0.f, Color::white()}};
    return p;
}

Paint Paint::Radial(Vector2 centre, float radius, std::vector<GradientStop> stops, float scaleY) {
    Paint p;
    p.kind_ = Kind::Radial;
    p.a_ = centre;
    p.radius_ = std::max(radius, 1e-3f);
    p.scaleY_ = scaleY > 1e-3f ? scaleY : 1.f;
    p.stops_ = std::move(stops);
    if (p.stops_.empty()) p.stops_ = {{0.f, Color::white()}};
    return p;
}

Paint Paint::Func(std::function<Color(float, float)> fn) {
    Paint p;
    p.kind_ = Kind::Func;
    p.fn_ = std::move(fn);
    return p;
}

int Paint::Axis() const {
    if (kind_ != Kind::Linear) return 0;
    if (a_.y == b_.y) return 1;
    if (a_.x == b_.x) return 2;
    return 0;
}

Color Paint::At(float x, float y) const {
    float t = 0.f;
    switch (kind_) {
        case Kind::Solid: return solid_;
        case Kind::Func: return fn_(x, y);
        case Kind::Linear: {
            const float dx = b_.x - a_.x, dy = b_.y - a_.y;
            const float dd = dx * dx + dy * dy;
            t = dd > 0.f ? ((x - a_.x) * dx + (y - a_.y) * dy) / dd : 0.f;
            break;
        }
        case Kind::Radial: t = Len(x - a_.x, (y - a_.y) / scaleY_) / radius_; break;
    }
    if (t <= stops_.front().t) return stops_.front().color;
    for (size_t i = 1; i < stops_.size(); ++i) {
        if (t <= stops_[i].t) {
            const float span = stops_[i].t - stops_[i - 1].t;
            return Mix(stops_[i - 1].color, stops_[i].color, span > 0.f ? (t - stops_[i - 1].t) / span : 1.f);
        }
    }
    return stops_.back().color;
}

// ---------------------------------------------------------------------------
// Rasterising

namespace {

// Distance as seen by a fill mode: 0 fill, 1 centred stroke, 2 inside
// stroke, 3 outside stroke (param = stroke width).
inline float ModeDistance(float d, int mode, float w) {
    switch (mode) {
        case 1: return std::fabs(d) - w * 0.5f;
        case 2: return std::max(d, -d - w);
        case 3: return std::max(-d, d - w);
        default: return d;
    }
}

struct IRect {
    int x0, y0, x1, y1;
};

IRect PixelWindow(const RectF& b, int w, int h, float grow) {
    IRect r{int(std::floor(b.x0 - grow)), int(std::floor(b.y0 - grow)), int(std::ceil(b.x1 + grow)),
            int(std::ceil(b.y1 + grow))};
    r.x0 = std::max(r.x0, 0);
    r.y0 = std::max(r.y0, 0);
    r.x1 = std::min(r.x1, w);
    r.y1 = std::min(r.y1, h);
    return r;
}

// Visits every pixel of the window with its coverage (> 0). Tiles far
// outside the shape are skipped and tiles deep inside skip the distance
// evaluation (both are safe because distances never overestimate).
template <class Dist, class Fn>
void Rasterize(const IRect& win, Dist&& dist, Fn&& fn) {
    constexpr int T = 8;
    constexpr float kTileReach = T * 0.7072f + 1.f;
    for (int ty = win.y0; ty < win.y1; ty += T) {
        for (int tx = win.x0; tx < win.x1; tx += T) {
            const int ex = std::min(tx + T, win.x1), ey = std::min(ty + T, win.y1);
            const float cd = dist(tx + T * 0.5f, ty + T * 0.5f);
            if (cd > kTileReach) continue;
            const bool solid = cd < -kTileReach;
            for (int y = ty; y < ey; ++y) {
                for (int x = tx; x < ex; ++x) {
                    const float cov = solid ? 1.f : Sat(0.5f - dist(x + 0.5f, y + 0.5f));
                    if (cov > 0.f) fn(x, y, cov);
                }
            }
        }
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Mask

Mask::Mask(int ox, int oy, int w, int h) : ox_(ox), oy_(oy), w_(std::max(w, 0)), h_(std::max(h, 0)) {
    a_.assign(size_t(w_) * h_, 0.f);
}

Mask Mask::FromShape(const Shape& s, int margin) {
    const RectF b = s.Bounds();
    if (b.Empty()) return Mask();
    const int x0 = int(std::floor(b.x0)) - 1 - margin, y0 = int(std::floor(b.y0)) - 1 - margin;
    const int x1 = int(std::ceil(b.x1)) + 1 + margin, y1 = int(std::ceil(b.y1)) + 1 + margin;
    Mask m(x0, y0, x1 - x0, y1 - y0);
    Rasterize(IRect{x0, y0, x1, y1}, [&](float x, float y) { return s.Distance(x, y); },
              [&](int x, int y, float cov) { m.a_[size_t(y - y0) * m.w_ + (x - x0)] = cov; });
    return m;
}

Mask Mask::FromAlpha(const Image& img, int x, int y) {
    Mask m(x, y, img.Width(), img.Height());
    const auto& px = img.Pixels();
    for (size_t i = 0; i < px.size(); ++i) m.a_[i] = Image::A(px[i]) / 255.f;
    return m;
}

namespace {
void BoxPass(float* data, int count, int stride, int k, std::vector<float>& tmp) {
    tmp.resize(size_t(count));
    const float inv = 1.f / float(2 * k + 1);
    float sum = 0.f;
    for (int i = 0; i <= std::min(k, count - 1); ++i) sum += data[size_t(i) * stride];
    for (int i = 0; i < count; ++i) {
        tmp[size_t(i)] = sum * inv;
        const int add = i + k + 1, sub = i - k;
        if (add < count) sum += data[size_t(add) * stride];
        if (sub >= 0) sum -= data[size_t(sub) * stride];
    }
    for (int i = 0; i < count; ++i) data[size_t(i) * stride] = tmp[size_t(i)];
}
}  // namespace

void Mask::Blur(float radius) {
    if (radius < 0.5f || a_.empty()) return;
    const float sigma = radius * 0.5f;
    const int k = std::max(1, int(std::lround((std::sqrt(4.f * sigma * sigma + 1.f) - 1.f) * 0.5f)));
    std::vector<float> tmp;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h_; ++y) BoxPass(&a_[size_t(y) * w_], w_, 1, k, tmp);
        for (int x = 0; x < w_; ++x) BoxPass(&a_[size_t(x)], h_, w_, k, tmp);
    }
}

void Mask::Threshold(float threshold, float softness) {
    const float lo = threshold - softness, hi = threshold + softness;
    for (float& v : a_) {
        const float t = Sat((v - lo) / std::max(hi - lo, 1e-5f));
        v = t * t * (3.f - 2.f * t);
    }
}

float Mask::At(int x, int y) const {
    const int lx = x - ox_, ly = y - oy_;
    if (lx < 0 || ly < 0 || lx >= w_ || ly >= h_) return 0.f;
    return a_[size_t(ly) * w_ + lx];
}

// ---------------------------------------------------------------------------
// Image

Image::Image(int w, int h, uint32_t fill) : w_(std::max(w, 0)), h_(std::max(h, 0)) {
    px_.assign(size_t(w_) * h_, fill);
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
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    const float sa = c.a * coverage;
    if (sa <= 0.f) return;
    uint32_t& dst = px_[size_t(y) * w_ + x];
    if (sa >= 0.999f || A(dst) == 0) {
        dst = Pack(To8(c.r), To8(c.g), To8(c.b), To8(sa));
        return;
    }
    constexpr float k = 1.f / 255.f;
    if (A(dst) == 255) {
        // Over an opaque pixel the result stays opaque: a plain mix.
        const float s8 = sa * 255.f, d = 1.f - sa;
        dst = Pack(uint8_t(Sat(c.r) * s8 + R(dst) * d + 0.5f), uint8_t(Sat(c.g) * s8 + G(dst) * d + 0.5f),
                   uint8_t(Sat(c.b) * s8 + B(dst) * d + 0.5f), 255);
        return;
    }
    const float da = A(dst) * k;
    const float keep = da * (1.f - sa);
    const float oa = sa + keep;
    const float inv = 1.f / oa;
    dst = Pack(To8((c.r * sa + R(dst) * k * keep) * inv), To8((c.g * sa + G(dst) * k * keep) * inv),
               To8((c.b * sa + B(dst) * k * keep) * inv), To8(oa));
}

void Image::FillCoverage(const RectF& bounds, const Paint& p, float opacity, const Shape* shape, const Shape* clip,
                         int mode, float param) {
    const float grow = (mode == 0 ? 1.f : param + 1.f);
    RectF b = bounds;
    if (clip) b = IntersectRect(b, clip->Bounds().Grown(1.f));
    if (b.Empty()) return;
    const IRect win = PixelWindow(b, w_, h_, grow);
    const bool solid = p.IsSolid();
    const Color sc = p.At(0.f, 0.f);
    auto dist = [&](float x, float y) {
        float d = ModeDistance(shape->Distance(x, y), mode, param);
        if (clip) d = std::max(d, clip->Distance(x, y));
        return d;
    };
    // Gradients along one axis are looked up per row or column.
    std::vector<Color> lut;
    const int axis = solid ? 0 : p.Axis();
    if (axis == 1)
        for (int x = win.x0; x < win.x1; ++x) lut.push_back(p.At(x + 0.5f, 0.f));
    else if (axis == 2)
        for (int y = win.y0; y < win.y1; ++y) lut.push_back(p.At(0.f, y + 0.5f));
    Rasterize(win, dist, [&](int x, int y, float cov) {
        const Color c = solid ? sc : axis == 1 ? lut[size_t(x - win.x0)] : axis == 2 ? lut[size_t(y - win.y0)]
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
    const int mode = align == StrokeAlign::Center ? 1 : (align == StrokeAlign::Inside ? 2 : 3);
    FillCoverage(s.Bounds(), p, 1.f, &s, nullptr, mode, width);
}

void Image::FillMask(const Mask& m, const Paint& p, float opacity) {
    const int x0 = std::max(m.OriginX(), 0), y0 = std::max(m.OriginY(), 0);
    const int x1 = std::min(m.OriginX() + m.Width(), w_), y1 = std::min(m.OriginY() + m.Height(), h_);
    const bool solid = p.IsSolid();
    const Color sc = p.At(0.f, 0.f);
    for (int y = y0; y < y1; ++y) {
        const float* row = &m.Data()[size_t(y - m.OriginY()) * m.Width()];
        for (int x = x0; x < x1; ++x) {
            const float a = row[x - m.OriginX()];
            if (a > 0.002f) Blend(x, y, solid ? sc : p.At(x + 0.5f, y + 0.5f), a * opacity);
        }
    }
}

void Image::DropShadow(const Shape& s, Vector2 offset, float blur, Color c) {
    Mask m = Mask::FromShape(s, int(std::ceil(blur * 1.2f)) + 2);
    m.Blur(blur);
    m.Translate(int(std::lround(offset.x)), int(std::lround(offset.y)));
    FillMask(m, c);
}

void Image::OuterGlow(const Shape& s, float radius, Color c) {
    Mask m = Mask::FromShape(s.Offset(radius * 0.25f), int(std::ceil(radius * 1.3f)) + 2);
    m.Blur(radius);
    FillMask(m, c);
}

void Image::Bevel(const Shape& s, float width, Color light, Color dark, Vector2 lightDir) {
    const Vector2 L = lightDir.normalized();
    const IRect win = PixelWindow(s.Bounds(), w_, h_, 1.f);
    constexpr float e = 0.75f;
    // Band just inside the edge: distance in (-width, 0].
    auto band = [&](float x, float y) { return ModeDistance(s.Distance(x, y), 2, width); };
    Rasterize(win, band, [&](int x, int y, float cov) {
        const float px = x + 0.5f, py = y + 0.5f;
        const float d = s.Distance(px, py);
        const float depth = Sat(-d / width);
        const float gx = s.Distance(px + e, py) - s.Distance(px - e, py);
        const float gy = s.Distance(px, py + e) - s.Distance(px, py - e);
        const float gl = Len(gx, gy);
        if (gl < 1e-5f) return;
        const float k = (gx * L.x + gy * L.y) / gl;
        const float fall = (1.f - depth) * (1.f - depth);
        const float inside = Sat(0.5f - d);
        if (k > 0.f)
            Blend(x, y, light, std::min(cov, inside) * k * fall);
        else
            Blend(x, y, dark, std::min(cov, inside) * -k * fall);
    });
}

void Image::InnerShadow(const Shape& s, Vector2 offset, float blur, Color c) {
    const int margin = int(std::ceil(blur * 1.2f + std::max(std::fabs(offset.x), std::fabs(offset.y)))) + 2;
    Mask m = Mask::FromShape(s, margin);
    // Complement of the shape moved by the offset: the shadow source.
    Mask src(m.OriginX(), m.OriginY(), m.Width(), m.Height());
    const int ox = int(std::lround(offset.x)), oy = int(std::lround(offset.y));
    for (int y = 0; y < m.Height(); ++y)
        for (int x = 0; x < m.Width(); ++x)
            src.Data()[size_t(y) * m.Width() + x] = 1.f - m.At(m.OriginX() + x - ox, m.OriginY() + y - oy);
    src.Blur(blur);
    for (size_t i = 0; i < src.Data().size(); ++i) src.Data()[i] *= m.Data()[i];
    FillMask(src, c);
}

void Image::DrawPolyline(const std::vector<Vector2>& pts, float thickness, const Paint& p) {
    if (pts.size() < 2) return;
    Shape s = Shape::Capsule(pts[0], pts[1], thickness * 0.5f);
    for (size_t i = 2; i < pts.size(); ++i) s = s | Shape::Capsule(pts[i - 1], pts[i], thickness * 0.5f);
    FillShape(s, p);
}

void Image::Blit(const Image& src, int x, int y, float opacity) {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + src.w_, w_), y1 = std::min(y + src.h_, h_);
    for (int yy = y0; yy < y1; ++yy) {
        for (int xx = x0; xx < x1; ++xx) {
            const uint32_t s = src.Get(xx - x, yy - y);
            if (A(s) == 0) continue;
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
    u -= 0.5f;
    v -= 0.5f;
    const int x0 = int(std::floor(u)), y0 = int(std::floor(v));
    const float fx = u - x0, fy = v - y0;
    float r = 0, g = 0, b = 0, a = 0;
    const float w[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
    const int xs[4] = {x0, x0 + 1, x0, x0 + 1}, ys[4] = {y0, y0, y0 + 1, y0 + 1};
    for (int i = 0; i < 4; ++i) {
        const int sx = std::clamp(xs[i], 0, img.Width() - 1), sy = std::clamp(ys[i], 0, img.Height() - 1);
        const uint32_t p = img.Get(sx, sy);
        const float pa = Image::A(p) * w[i];
        a += pa;
        r += Image::R(p) * pa;
        g += Image::G(p) * pa;
        b += Image::B(p) * pa;
    }
    if (a <= 0.f) return Color::clear();
    return {r / (a * 255.f), g / (a * 255.f), b / (a * 255.f), a / 255.f};
}
}  // namespace

void Image::BlitScaled(const Image& src, float x, float y, float w, float h, bool smooth, float opacity) {
    if (src.Empty() || w <= 0.f || h <= 0.f) return;
    if (smooth && (w < src.w_ * 0.66f || h < src.h_ * 0.66f)) {
        // Shrink with a box filter first so detail averages instead of aliasing.
        const Image small = src.Resized(std::max(1, int(std::lround(w))), std::max(1, int(std::lround(h))));
        BlitScaled(small, x, y, w, h, true, opacity);
        return;
    }
    const int x0 = std::max(int(std::floor(x)), 0), y0 = std::max(int(std::floor(y)), 0);
    const int x1 = std::min(int(std::ceil(x + w)), w_), y1 = std::min(int(std::ceil(y + h)), h_);
    const float sx = src.w_ / w, sy = src.h_ / h;
    for (int yy = y0; yy < y1; ++yy) {
        const float v = (yy + 0.5f - y) * sy;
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
    for (int y = 0; y < h; ++y) {
        const int ty = dy + y, fy = sy + y;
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
    out.CopyFrom(*this, x, y, w, h, 0, 0);
    return out;
}

Image Image::Upscaled(int k) const {
    if (k <= 1) return *this;
    Image out(w_ * k, h_ * k);
    for (int y = 0; y < out.h_; ++y)
        for (int x = 0; x < out.w_; ++x) out.Set(x, y, Get(x / k, y / k));
    return out;
}

Image Image::Resized(int w, int h) const {
    Image out(w, h);
    if (Empty() || w <= 0 || h <= 0) return out;
    const float sx = float(w_) / w, sy = float(h_) / h;
    if (sx <= 1.f && sy <= 1.f) {
        // Growing: one bilinear tap per pixel, columns precomputed.
        std::vector<int> cx0(size_t(w), 0), cx1(size_t(w), 0);
        std::vector<float> cf(size_t(w), 0.f);
        for (int x = 0; x < w; ++x) {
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
                const uint32_t a = r0[cx0[size_t(x)]], b = r0[cx1[size_t(x)]], c = r1[cx0[size_t(x)]], d = r1[cx1[size_t(x)]];
                const float fx = cf[size_t(x)];
                const float wa = (1 - fx) * (1 - fy), wb = fx * (1 - fy), wc = (1 - fx) * fy, wd = fx * fy;
                const float aa = A(a) * wa, ab = A(b) * wb, ac = A(c) * wc, ad = A(d) * wd;
                const float at = aa + ab + ac + ad;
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
            if (a > 0.f) out.Set(x, y, FromColor({r / a, g / a, b / a, a / float(nx * ny)}));
        }
    }
    return out;
}

Image Image::FlippedX() const {
    Image out(w_, h_);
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
        const float l = 0.3f * s.r + 0.59f * s.g + 0.11f * s.b;
        p = FromColor({mathf::Lerp(s.r, l, amount), mathf::Lerp(s.g, l, amount), mathf::Lerp(s.b, l, amount), s.a});
    }
}

// ---------------------------------------------------------------------------
// Colour and noise helpers

Color Mix(Color a, Color b, float t) {
    t = Sat(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

Color Shade(Color c, float amount) {
    if (amount >= 0.f) return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
    const float k = 1.f + amount;
    return {c.r * k, c.g * k, c.b * k, c.a};
}

bool ParseHexColor(std::string_view t, Color& out) {
    if (t.empty() || t[0] != '#') return false;
    t.remove_prefix(1);
    auto hex = [](char ch) -> int {
        if (ch >= '0' && ch <= '9') return ch - '0';
        if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
        if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
        return -1;
    };
    for (char ch : t)
        if (hex(ch) < 0) return false;
    if (t.size() == 3) {
        out = {hex(t[0]) * 17 / 255.f, hex(t[1]) * 17 / 255.f, hex(t[2]) * 17 / 255.f, 1.f};
        return true;
    }
    if (t.size() != 6 && t.size() != 8) return false;
    auto byte = [&](size_t i) { return (hex(t[i]) * 16 + hex(t[i + 1])) / 255.f; };
    out = {byte(0), byte(2), byte(4), t.size() == 8 ? byte(6) : 1.f};
    return true;
}

namespace {
inline float Hash01(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 0x8da6b343u ^ uint32_t(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return (h & 0xffffff) / float(0xffffff);
}
}  // namespace

float ValueNoise(float x, float y, uint32_t seed) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    float tx = x - fx, ty = y - fy;
    tx = tx * tx * (3.f - 2.f * tx);
    ty = ty * ty * (3.f - 2.f * ty);
    const float a = Hash01(ix, iy, seed), b = Hash01(ix + 1, iy, seed);
    const float c = Hash01(ix, iy + 1, seed), d = Hash01(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float Fbm(float x, float y, int octaves, uint32_t seed) {
    float sum = 0.f, amp = 0.5f, norm = 0.f;
    for (int i = 0; i < octaves; ++i) {
        sum += ValueNoise(x, y, seed + uint32_t(i) * 7919u) * amp;
        norm += amp;
        x = x * 2.03f + 17.1f;
        y = y * 2.03f + 5.3f;
        amp *= 0.5f;
    }
    return norm > 0.f ? sum / norm : 0.f;
}

// ---------------------------------------------------------------------------
// Pixel maps

const Image* PixelMapResult::Find(std::string_view name) const {
    for (const auto& m : maps)
        if (m.name == name) return &m.image;
    return nullptr;
}

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

}  // namespace

PixelMapResult ParsePixelMaps(std::string_view text, int extraScale) {
    PixelMapResult res;
    std::array<bool, 256> known{};
    std::array<uint32_t, 256> colour{};
    known['.'] = known[' '] = true;
    std::array<bool, 256> userKey{};
    int scale = 1;
    bool inMaps = false;
    int mapLine = 0;
    std::vector<std::string_view> rows;
    std::string name;

    auto fail = [&](int line, int col, std::string msg) {
        res.line = line;
        res.column = col;
        res.error = "line " + std::to_string(line) + ", column " + std::to_string(col) + ": " + msg;
        res.maps.clear();
    };
    auto finishMap = [&]() -> bool {
        if (rows.empty()) {
            fail(mapLine, 1, "map '" + name + "' has no rows");
            return false;
        }
        const int w = int(rows[0].size()), h = int(rows.size());
        Image img(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) img.Set(x, y, colour[uint8_t(rows[size_t(y)][size_t(x)])]);
        const int k = std::max(1, scale) * std::max(1, extraScale);
        res.maps.push_back({name, img.Upscaled(k)});
        rows.clear();
        return true;
    };

    int lineNo = 0;
    size_t pos = 0;
    int width = -1;
    while (pos < text.size()) {
        const size_t nl = text.find('\n', pos);
        std::string_view raw = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() : nl + 1;
        ++lineNo;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        const std::string_view line = Trim(raw);

        if (line.substr(0, 3) == "---") {
            if (inMaps && !finishMap()) return res;
            inMaps = true;
            mapLine = lineNo;
            name = std::string(Trim(line.substr(3)));
            width = -1;
            continue;
        }
        if (line.empty() || line.front() == '#') continue;

        if (inMaps) {
            // Rows are taken literally (leading spaces are pixels), minus trailing CR.
            std::string_view row = raw;
            while (!row.empty() && (row.back() == ' ' || row.back() == '\t') && width >= 0 && int(row.size()) > width)
                row.remove_suffix(1);
            for (size_t i = 0; i < row.size(); ++i) {
                if (!known[uint8_t(row[i])]) {
                    fail(lineNo, int(i) + 1, std::string("character '") + row[i] + "' is not in the palette");
                    return res;
                }
            }
            if (width < 0) width = int(row.size());
            if (int(row.size()) != width) {
                fail(lineNo, std::min(int(row.size()), width) + 1,
                     "row is " + std::to_string(row.size()) + " wide, the map's first row is " + std::to_string(width));
                return res;
            }
            rows.push_back(row);
            continue;
        }

        // Header: "scale N" or "<char> <colour>".
        const size_t lead = size_t(line.data() - raw.data());
        if (line.substr(0, 6) == "scale " || line == "scale") {
            const std::string_view num = Trim(line.substr(5));
            int v = 0;
            auto [p, ec] = std::from_chars(num.data(), num.data() + num.size(), v);
            if (ec != std::errc() || p != num.data() + num.size() || v < 1 || v > 64) {
                fail(lineNo, int(lead + size_t(num.data() - line.data())) + 1, "scale must be a whole number 1..64");
                return res;
            }
            scale = v;
            continue;
        }
        const char key = line[0];
        if (line.size() < 2 || (line[1] != ' ' && line[1] != '\t')) {
            fail(lineNo, int(lead) + 1, "palette entries are one character, a space and a colour");
            return res;
        }
        std::string_view rest = Trim(line.substr(1));
        const size_t sp = rest.find_first_of(" \t");
        std::string_view col = rest.substr(0, sp);
        std::string_view tail = sp == std::string_view::npos ? std::string_view{} : Trim(rest.substr(sp));
        const int colCol = int(lead + size_t(col.data() - line.data())) + 1;
        if (!tail.empty() && tail.front() != '#') {
            fail(lineNo, int(lead + size_t(tail.data() - line.data())) + 1, "unexpected text after the colour");
            return res;
        }
        Color c;
        if (col == "none" || col == "clear") {
            c = Color::clear();
        } else if (!ParseHexColor(col, c)) {
            fail(lineNo, colCol, "bad colour '" + std::string(col) + "' (use #RGB, #RRGGBB or #RRGGBBAA)");
            return res;
        }
        if (userKey[uint8_t(key)]) {
            fail(lineNo, int(lead) + 1, std::string("palette character '") + key + "' is defined twice");
            return res;
        }
        userKey[uint8_t(key)] = known[uint8_t(key)] = true;
        colour[uint8_t(key)] = Image::FromColor(c);
    }
    if (!inMaps) {
        fail(std::max(lineNo, 1), 1, "no map found (a map starts with a '---' line)");
        return res;
    }
    finishMap();
    return res;
}

}  // namespace eng
