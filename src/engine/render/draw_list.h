#pragma once
// Collects triangles and hands them to the backend in batches, one batch per
// run of the same texture, so a frame of sprites from one atlas page is one
// draw call. Buffers are kept between frames (no allocation once warm).
#include <vector>

#include "engine/core/transform.h"
#include "engine/render/render_backend.h"
#include "engine/render/sprite.h"

namespace eng {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

/// How one sprite is laid out: size in local units around its pivot, 9-slice,
/// fill, flips. `borderScale` converts sprite pixels to local units for slices.
struct SpriteQuad {
    const Sprite* sprite = nullptr;
    Vector2 size{};  // local units; zero = the sprite's own size / ppu
    Vector2 pivot{0.5f, 0.5f};
    Color color = Color::white();
    bool flipX = false, flipY = false;
    bool sliced = false;
    float borderScale = 0.01f;  // local units per sprite pixel
    FillMethod fill = FillMethod::None;
    float fillAmount = 1.f;
    int fillOrigin =
        0;  // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom,1 right,2 top,3 left
    bool fillClockwise = true;
};

class DrawList {
public:
    void Begin(IRenderBackend* backend);
    IRenderBackend* backend() const { return backend_; }
    /// Draws a sprite placed by `toScreen` (local units -> screen pixels).
    void Sprite(const SpriteQuad& q, const Affine2& toScreen);
    /// A solid quad (corners in screen pixels) using `white` for texture.
    void SolidQuad(const Vector2 corners[4], Color c, const eng::Sprite* white);
    /// Text centred (alignX 0.5) or aligned within a box of `boxSize` local units.
    void Text(const std::string& text, const TextStyle& style, Color c, const Affine2& toScreen, Vector2 boxSize,
              float alignX, float alignY, float pixelScale);
    void Triangles(TextureId tex, const Vertex* v, int nv, const int* idx, int ni);
    void SetClip(const Rect* pixelRect);
    void Flush();
    long drawCalls() const { return drawCalls_; }
    long quads() const { return quads_; }
    void ResetCounters() { drawCalls_ = quads_ = 0; }

private:
    void Use(TextureId tex);
    void PushQuad(const Vector2 p[4], const Vector2 uv[4], Color c);
    IRenderBackend* backend_ = nullptr;
    TextureId tex_ = kNoTexture;
    Vector2 texSize_{1.f, 1.f};
    std::vector<Vertex> verts_;
    std::vector<int> idx_;
    long drawCalls_ = 0, quads_ = 0;
};

}  // namespace eng
