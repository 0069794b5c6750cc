#pragma once
// Draws a frame: cameras in ascending depth, each clearing its viewport,
// drawing the world's renderers and then the canvases bound to it; canvases
// with no camera are drawn last over the whole screen.
#include <vector>

#include "engine/core/world.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_backend.h"

namespace eng {

class Camera;
class Renderer;

/// A layer of interface drawn after the world (the UI canvas implements it).
class CanvasLayer {
public:
    virtual ~CanvasLayer() = default;
    /// nullptr: drawn over the whole screen after every camera.
    virtual Camera* layerCamera() const = 0;
    virtual int layerOrder() const = 0;
    /// `pixelRect` is the area the layer covers on screen.
    virtual void DrawLayer(DrawList& dl, const Rect& pixelRect) = 0;

    /// The layers showing in a world (kept by the layers themselves).
    static std::vector<CanvasLayer*>& all(World& world) { return world.Local<Registry>().showing; }

private:
    struct Registry {
        std::vector<CanvasLayer*> showing;
    };
};

/// World to screen pixels for an orthographic camera on a screen of this size.
Affine2 CameraToScreen(const Camera& cam, Vector2 screen);

class RenderSystem final : public IFrameDrawer {
public:
    explicit RenderSystem(IRenderBackend& backend) : backend_(backend) {}
    void DrawFrame(World& world) override;
    DrawList& drawList() { return dl_; }

private:
    struct Key {
        int layer, order;
        float z;
        uint64_t seq;
        Renderer* r;
    };
    IRenderBackend& backend_;
    DrawList dl_;
    std::vector<Key> keys_;
    std::vector<CanvasLayer*> layers_;
    std::vector<Camera*> cameras_;
};

}  // namespace eng
