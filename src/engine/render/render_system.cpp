/*
 * Draws one frame by sorting renderers, canvas layers and cameras into reused scratch lists, then
 * walking them camera by camera. Triangles collect in the draw list, while clears go straight to
 * the backend, so the two are kept in order by flushing. The lists hold raw pointers and are
 * refilled at the start of each frame.
 */
#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace eng {

// Scales by pixels per unit and negates y, as world y points up and screen y down. With an 800 by
// 600 viewport at the origin, size 5 and the camera at (2, 1), the scale is 60 and the offsets are
// 280 and 360, so (2, 1) lands on the centre, (400, 300).
Affine2 CameraToScreen(const Camera& cam, Vector2 screen) {
    const Rect r = cam.PixelRect(screen);
    const float ppu = r.height / (2.f * cam.orthographicSize);
    const Vector3 c = cam.transform().position();
    Affine2 m;
    m.a = ppu;
    m.d = -ppu;
    m.tx = r.x + r.width * 0.5f - c.x * ppu;
    m.ty = r.y + r.height * 0.5f + c.y * ppu;
    return m;
}

void RenderSystem::DrawFrame(World& world) {
    const Vector2 screen = backend_.DrawableSize();
    world.input().SetScreenSize(screen);
    backend_.BeginFrame();
    dl_.Begin(&backend_);
    backend_.Clear(Color::black(), nullptr);

    // Sort the world once per frame; every camera walks the same order.
    keys_.clear();
    for (Renderer* r : Renderer::all(world))
        keys_.push_back(Key{r->sortingLayer, r->sortingOrder, r->transform().position().z, r->sequence(), r});
    std::sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        // std::sort is not stable; the sequence number settles full ties so that equal renderers
        // don't swap between frames.
        return a.seq < b.seq;
    });

    const auto& showing = CanvasLayer::all(world);
    layers_.assign(showing.begin(), showing.end());
    std::stable_sort(layers_.begin(), layers_.end(),
                     [](CanvasLayer* a, CanvasLayer* b) { return a->layerOrder() < b->layerOrder(); });

    // Depth may change after a camera was enabled (set right after AddComponent), so order now.
    const auto& cameras = Camera::all(world);
    cameras_.assign(cameras.begin(), cameras.end());
    std::stable_sort(cameras_.begin(), cameras_.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    for (Camera* cam : cameras_) {
        const Rect r = cam->PixelRect(screen);
        if (r.width <= 0.f || r.height <= 0.f) continue;
        if (cam->clearBackground) {
            // Pending triangles must reach the backend before the clear, or they would be drawn on
            // top of it.
            dl_.Flush();
            backend_.Clear(cam->backgroundColor, &r);
        }
        dl_.SetClip(&r);
        if (cam->drawWorld) {
            const Affine2 toScreen = CameraToScreen(*cam, screen);
            const float ppu = r.height / (2.f * cam->orthographicSize);
            for (const Key& k : keys_) k.r->Emit(dl_, toScreen, ppu);
        }
        for (CanvasLayer* l : layers_)
            if (l->layerCamera() == cam) l->DrawLayer(dl_, r);
        dl_.Flush();
    }
    // Lifts the last camera's clip so that layers without a camera can cover the whole screen.
    dl_.SetClip(nullptr);
    const Rect full{0.f, 0.f, screen.x, screen.y};
    for (CanvasLayer* l : layers_)
        if (!l->layerCamera()) l->DrawLayer(dl_, full);
    dl_.Flush();
    backend_.EndFrame();
}

}  // namespace eng
