#pragma once
// Paints for the drawing kit: what colour a filled shape gets at each pixel.
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/math/vec.h"

namespace eng {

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
    static Paint Radial(Vector2 centre, float radius, Color inner, Color outer) {
        return Radial(centre, radius, {{0.f, inner}, {1.f, outer}});
    }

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

}  // namespace eng
