#pragma once
// Orthographic camera. The viewport is a normalised rectangle of the screen
// (origin bottom-left, as the fitting rules are written); screen points are
// pixels with the origin top-left (as input reports them).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/math/vec.h"

namespace eng {

struct Rect {
    float x = 0.f, y = 0.f, width = 1.f, height = 1.f;
    bool operator==(const Rect&) const = default;
};

class Camera final : public Component {
public:
    /// Half the visible height in world units.
    float orthographicSize = 5.f;
    Rect rect{0.f, 0.f, 1.f, 1.f};
    /// Cameras draw in ascending depth.
    float depth = 0.f;
    Color backgroundColor = Color::black();
    /// False: draw over what lower cameras drew (no clear of the viewport).
    bool clearBackground = true;
    /// Draws world objects; a camera that only holds a canvas can turn this off.
    bool drawWorld = true;

    // Each world has its own cameras; the forms without a world ask the current one.
    /// The first enabled camera whose object is tagged "MainCamera".
    static Camera* main(World& world);
    static Camera* main();
    /// The enabled cameras, in ascending depth as of when they were enabled.
    static const std::vector<Camera*>& all(World& world) { return world.Local<Registry>().live; }
    static const std::vector<Camera*>& all();
    /// True while `c` is an enabled camera (a canvas may outlive its camera
    /// across a scene change).
    static bool IsLive(const Camera* c, World& world);
    static bool IsLive(const Camera* c);

    /// Pixel rectangle of the viewport on a screen of `screen` pixels (top-left origin).
    Rect PixelRect(Vector2 screen) const;
    Rect PixelRect() const;
    float aspect() const;
    Vector3 ScreenToWorldPoint(Vector2 screenPos) const;
    Vector2 WorldToScreenPoint(Vector3 worldPos) const;
    /// World units to pixels at the current screen size.
    float PixelsPerUnit() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 Screen() const;
    struct Registry {
        std::vector<Camera*> live;
    };
};

}  // namespace eng
