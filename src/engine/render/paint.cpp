/*
 * Works out a fill's colour at a point. The factories store a kind and its geometry, and At
 * reduces a linear or radial position to one number, t, which it looks up in the stops. The stops
 * must be in ascending t, since the search takes the first one at or beyond t.
 */
#include "engine/render/paint.h"

#include <algorithm>

#include "engine/render/colour.h"
#include "engine/render/raster_detail.h"

namespace eng {

using detail::Len;

Paint::Paint(Color c) : solid_(c) {}

Paint Paint::Linear(Vector2 from, Vector2 to, std::vector<GradientStop> stops) {
    Paint p;
    p.kind_ = Kind::Linear;
    p.a_ = from;
    p.b_ = to;
    p.stops_ = std::move(stops);
    // At reads the first and last stop without checking, so the list must never be empty.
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
    // When both ends coincide, this answers 1, which still holds because At then uses t = 0
    // everywhere.
    if (a_.y == b_.y) return 1;
    if (a_.x == b_.x) return 2;
    return 0;
}

Color Paint::At(float x, float y) const {
    float t = 0.f;
    switch (kind_) {
        case Kind::Solid:
            return solid_;
        case Kind::Func:
            return fn_(x, y);
        case Kind::Linear: {
            const float dx = b_.x - a_.x, dy = b_.y - a_.y;
            const float dd = dx * dx + dy * dy;
            // Projects the point onto the gradient line: from (0, 0) to (10, 0), x = 2.5 gives
            // 0.25 whatever y is.
            t = dd > 0.f ? ((x - a_.x) * dx + (y - a_.y) * dy) / dd : 0.f;
            break;
        }
        case Kind::Radial:
            // With radius 10 and scaleY 0.5, t reaches 1 ten pixels sideways but only five pixels
            // up or down.
            t = Len(x - a_.x, (y - a_.y) / scaleY_) / radius_;
            break;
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

}  // namespace eng
