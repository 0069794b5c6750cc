#pragma once
// Small value types the whole game shares: 2D/3D vectors, colours and the
// angle helpers. Plain aggregates, float precision, no allocation.
#include <cmath>

namespace eng {

struct Vector2 {
    float x = 0.f, y = 0.f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr bool operator==(const Vector2&) const = default;

    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector2 normalized() const {
        const float m = magnitude();
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    /// Moves `current` towards `target` by at most `maxDelta`; lands exactly
    /// on the target when it is within reach.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta);
    static constexpr Vector2 zero() { return {0.f, 0.f}; }
    static constexpr Vector2 one() { return {1.f, 1.f}; }
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    float x = 0.f, y = 0.f, z = 0.f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.f) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.f) {}  // NOLINT: implicit like the engine's own
    constexpr explicit operator Vector2() const { return {x, y}; }
    constexpr Vector2 xy() const { return {x, y}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 zero() { return {0.f, 0.f, 0.f}; }
    static constexpr Vector3 one() { return {1.f, 1.f, 1.f}; }
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

/// Colour with alpha, components 0..1.
struct Color {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1.f, 1.f, 1.f, 1.f}; }
    static constexpr Color black() { return {0.f, 0.f, 0.f, 1.f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.f}; }
    static constexpr Color clear() { return {0.f, 0.f, 0.f, 0.f}; }
    static constexpr Color red() { return {1.f, 0.f, 0.f, 1.f}; }
    /// From 0xRRGGBB (opaque) or 8-bit components.
    static constexpr Color rgb(unsigned hex, float alpha = 1.f) {
        return {((hex >> 16) & 0xff) / 255.f, ((hex >> 8) & 0xff) / 255.f, (hex & 0xff) / 255.f, alpha};
    }
};

namespace mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.f;
inline constexpr float Rad2Deg = 180.f / PI;

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float MoveTowards(float current, float target, float maxDelta);
/// Angle in degrees of the direction from `from` to `to`, in (-180, 180].
float AngleOf(Vector2 from, Vector2 to);
/// Wraps degrees into [0, 360).
float Repeat360(float deg);
/// Signed smallest difference b - a in degrees, in (-180, 180].
float DeltaAngle(float a, float b);
/// Unsigned angle in degrees between two directions, 0..180 (0 when either is zero).
float AngleBetween(Vector2 a, Vector2 b);
/// Turns angle `current` towards `target` (degrees) by at most `maxDelta`, the short way.
float RotateTowards(float current, float target, float maxDelta);
}  // namespace mathf

}  // namespace eng
