/*
 * Weights start, control and end points; halfway from (0,0) to (4,0) with height 2 gives (2,1).
 */
#include "battle/bezier.h"

namespace barricade {

eng::Vector2 Bezier::GetBezier(eng::Vector2 _from, eng::Vector2 _to, float _high, float _time) {
    vTemp = {(_from.x + _to.x) * 0.5f, (_from.y + _to.y) * 0.5f + _high};
    _detal = 1.f - _time;
    vBezier = _from * (_detal * _detal) + vTemp * (2.f * _detal * _time) + _to * (_time * _time);
    return vBezier;
}

}  // namespace barricade
