/*
 * Keeps each world's enabled cameras in a list sorted by depth and converts between screen pixels
 * and world units for an orthographic view. Enabling and disabling maintain the list that lookups
 * search. The conversions start from the camera's viewport rectangle in pixels.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace eng {

Camera* Camera::main(World& world) {
    for (Camera* c : all(world))
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

Camera* Camera::main() {
    World* w = World::Current();
    return w ? main(*w) : nullptr;
}

const std::vector<Camera*>& Camera::all() {
    // Static, so the returned reference stays valid when no world is current.
    static const std::vector<Camera*> none;
    World* w = World::Current();
    return w ? all(*w) : none;
}

bool Camera::IsLive(const Camera* c, World& world) {
    const auto& live = all(world);
    // The pointer is compared, never dereferenced, so it may belong to a camera already destroyed.
    return c && std::find(live.begin(), live.end(), c) != live.end();
}

bool Camera::IsLive(const Camera* c) {
    World* w = World::Current();
    return w && IsLive(c, *w);
}

void Camera::OnEnable() {
    auto& live = world().Local<Registry>().live;
    live.push_back(this);
    // Lower depth comes first; the stable sort keeps cameras of equal depth in the order they were
    // enabled.
    std::stable_sort(live.begin(), live.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
}

void Camera::OnDisable() { std::erase(world().Local<Registry>().live, this); }

Vector2 Camera::Screen() const { return world().input().screenSize(); }

Rect Camera::PixelRect(Vector2 s) const {
    // Viewport y counts from the bottom; pixels from the top.
    return {rect.x * s.x, (1.f - rect.y - rect.height) * s.y, rect.width * s.x, rect.height * s.y};
}

Rect Camera::PixelRect() const { return PixelRect(Screen()); }

float Camera::aspect() const {
    const Rect r = PixelRect();
    return r.height > 0.f ? r.width / r.height : 16.f / 9.f;
}

float Camera::PixelsPerUnit() const {
    const Rect r = PixelRect();
    return r.height / (2.f * orthographicSize);
}

Vector3 Camera::ScreenToWorldPoint(Vector2 p) const {
    const Rect r = PixelRect();
    // orthographicSize is half the visible height: 1080 pixels at size 5 give 108 pixels per unit.
    const float ppu = r.height / (2.f * orthographicSize);
    if (ppu <= 0.f) return {};
    const Vector3 c = transform().position();
    const float x = c.x + (p.x - (r.x + r.width * 0.5f)) / ppu;
    const float y = c.y - (p.y - (r.y + r.height * 0.5f)) / ppu;
    return {x, y, c.z};
}

Vector2 Camera::WorldToScreenPoint(Vector3 w) const {
    const Rect r = PixelRect();
    const float ppu = r.height / (2.f * orthographicSize);
    const Vector3 c = transform().position();
    return {r.x + r.width * 0.5f + (w.x - c.x) * ppu, r.y + r.height * 0.5f - (w.y - c.y) * ppu};
}

}  // namespace eng
