#pragma once
// Private to src/engine/render: the small numeric helpers and the tiled
// coverage loop that shapes, masks and images share. Nothing outside this
// folder should include it; the drawing kit's interface is image.h.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/shape.h"

namespace eng::detail {

inline float Sat(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }
inline float Len(float x, float y) { return std::sqrt(x * x + y * y); }
inline uint8_t To8(float v) { return uint8_t(Sat(v) * 255.f + 0.5f); }

inline RectF IntersectRect(const RectF& a, const RectF& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// Distance as seen by a fill mode: 0 fill, 1 centred stroke, 2 inside
// stroke, 3 outside stroke (param = stroke width).
inline float ModeDistance(float d, int mode, float w) {
    switch (mode) {
        case 1:
            return std::fabs(d) - w * 0.5f;
        case 2:
            return std::max(d, -d - w);
        case 3:
            return std::max(-d, d - w);
        default:
            return d;
    }
}

struct IRect {
    int x0, y0, x1, y1;
};

inline IRect PixelWindow(const RectF& b, int w, int h, float grow) {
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

}  // namespace eng::detail
