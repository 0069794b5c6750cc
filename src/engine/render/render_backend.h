#pragma once
// What drawing needs from a platform: textured, coloured triangles in screen
// pixels, clipping, clearing, and text rasterised into textures. Atlas pages
// are textures 0 .. PageCount-1; text textures are handed out by the backend.
#include <cstdint>
#include <string>

#include "engine/math/vec.h"
#include "engine/render/camera.h"

namespace eng {

/// Laid out like SDL_Vertex so a backend can pass batches straight through.
struct Vertex {
    float x, y;
    uint8_t r, g, b, a;
    float u, v;
};

using TextureId = int32_t;
inline constexpr TextureId kNoTexture = -1;

struct TextStyle {
    int pixelSize = 24;
    bool bold = true;
    /// Outline width in pixels (0 = none); drawn in `outlineColor`.
    int outline = 0;
    uint32_t outlineRGBA = 0xff000000u;  // packed like Image pixels (R low byte)
    /// Where the lines of a multi-line text sit against each other: 0 left, 0.5 centred, 1 right.
    float lineAlign = 0.5f;
    bool operator==(const TextStyle&) const = default;
};

struct TextTexture {
    TextureId id = kNoTexture;
    int width = 0, height = 0;  // pixels
};

class IRenderBackend {
public:
    virtual ~IRenderBackend() = default;
    /// Size of the drawable in pixels (HiDPI aware).
    virtual Vector2 DrawableSize() const = 0;
    virtual void BeginFrame() = 0;
    virtual void Clear(Color c, const Rect* pixelRect) = 0;
    /// Restricts drawing to a pixel rectangle (nullptr = whole drawable).
    virtual void SetClip(const Rect* pixelRect) = 0;
    virtual void DrawTriangles(TextureId tex, const Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount) = 0;
    /// A white-on-transparent picture of `text` (tint it through vertex colour);
    /// the backend caches it. Empty text gives kNoTexture.
    virtual TextTexture Text(const std::string& text, const TextStyle& style) = 0;
    /// Page size of a texture, for texture coordinates.
    virtual Vector2 TextureSize(TextureId tex) const = 0;
    virtual void EndFrame() = 0;
};

}  // namespace eng
