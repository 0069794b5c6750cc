#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace eng {

Camera* Camera::main() {
    for (Camera* c : cameras_)
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

bool Camera::IsLive(const Camera* c) {
    return c && std::find(cameras_.begin(), cameras_.end(), c) != cameras_.end();
}

void Camera::OnEnable() {
    cameras_.push_back(this);
    std::stable_sort(cameras_.begin(), cameras_.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
}

void Camera::OnDisable() { std::erase(cameras_, this); }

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
