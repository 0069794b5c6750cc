/*
 * Steps points, numbers and angles towards a target by a limited amount and measures angles in
 * degrees; RotateTowards relies on DeltaAngle, which relies on Repeat360.
 */
#include "engine/math/vec.h"

namespace eng {

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
    const Vector2 d = target - current;
    const float sq = d.sqrMagnitude();
    // Squaring loses the sign, so a negative maxDelta is kept out here and moves away from the
    // target instead. From (0, 0) to (3, 4) by 2.5, 25 exceeds 6.25 and the result is (1.5, 2).
    if (sq == 0.f || (maxDelta >= 0.f && sq <= maxDelta * maxDelta)) return target;
    const float dist = std::sqrt(sq);
    return current + d / dist * maxDelta;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    const Vector3 d = target - current;
    const float sq = d.sqrMagnitude();
    if (sq == 0.f || (maxDelta >= 0.f && sq <= maxDelta * maxDelta)) return target;
    const float dist = std::sqrt(sq);
    return current + d / dist * maxDelta;
}

namespace mathf {

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float AngleOf(Vector2 from, Vector2 to) {
    const Vector2 d = to - from;
    return std::atan2(d.y, d.x) * Rad2Deg;
}

float Repeat360(float deg) {
    float r = std::fmod(deg, 360.f);
    // fmod keeps the sign: -30 stays -30 and becomes 330 here.
    if (r < 0.f) r += 360.f;
    return r;
}

float DeltaAngle(float a, float b) {
    float d = Repeat360(b - a);
    // From 10 to 350 the wrapped 340 becomes -20, the short way round.
    if (d > 180.f) d -= 360.f;
    return d;
}

float AngleBetween(Vector2 a, Vector2 b) {
    const float denom = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    if (denom < 1e-15f) return 0.f;
    // Rounding can push the ratio just past 1, where acos gives NaN.
    const float c = Clamp(Vector2::Dot(a, b) / denom, -1.f, 1.f);
    return std::acos(c) * Rad2Deg;
}

float RotateTowards(float current, float target, float maxDelta) {
    const float d = DeltaAngle(current, target);
    // The result is not wrapped: 350 towards 10 ends at 370.
    if (std::fabs(d) <= maxDelta) return current + d;
    return current + (d > 0.f ? maxDelta : -maxDelta);
}

}  // namespace mathf
}  // namespace eng
