#pragma once
// The quadratic curve zombie projectiles and thrown supports fly along: from
// `from` (t = 0) to `to` (t = 1), its control point `high` above the midpoint
// of the two. The last control point, 1 - t and result are kept for reading.
#include "engine/math/vec.h"

namespace barricade {

class Bezier {
public:
    eng::Vector2 vBezier{};
    eng::Vector2 vTemp{};
    float _detal = 0.f;

    eng::Vector2 GetBezier(eng::Vector2 _from, eng::Vector2 _to, float _high, float _time);
};

}  // namespace barricade
