#pragma once
// The engine's drawing backend on SDL_Renderer: atlas pages become textures
// 0 .. N-1 (uploaded again whenever the atlas is re-packed), batches go
// straight to SDL_RenderGeometry, texts come from the TextCache.
#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/render_backend.h"
#include "platform/sdl/sdl_text.h"

namespace barricade {

class SdlRenderBackend final : public eng::IRenderBackend {
public:
    /// Draws on `renderer` (a window's or a software one); does not own it.
    SdlRenderBackend(SDL_Renderer* renderer, TextFonts fonts);
    SdlRenderBackend(SDL_Renderer* renderer, FontFiles fonts)
        : SdlRenderBackend(renderer, TextFonts(std::move(fonts))) {}
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    eng::Vector2 DrawableSize() const override;
    void BeginFrame() override;
    void Clear(eng::Color c, const eng::Rect* pixelRect) override;
    void SetClip(const eng::Rect* pixelRect) override;
    void DrawTriangles(eng::TextureId tex, const eng::Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount) override;
    eng::TextTexture Text(const std::string& text, const eng::TextStyle& style) override;
    eng::Vector2 TextureSize(eng::TextureId tex) const override;
    void EndFrame() override;

    void Present() { SDL_RenderPresent(renderer_); }
    /// The picture drawn so far this frame (call before Present).
    bool ReadPixels(eng::Image& out, std::string* error = nullptr) const;
    /// Brings the atlas textures up to date now (BeginFrame does it too).
    void SyncAtlas();

    SDL_Renderer* renderer() const { return renderer_; }
    TextCache& text() { return text_; }
    int pageTextures() const { return static_cast<int>(pages_.size()); }

private:
    struct Page {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        bool stale = false;  // the atlas changed; upload before the next use
    };
    /// The texture of a page or text, uploading a stale page first.
    SDL_Texture* Lookup(eng::TextureId id);

    SDL_Renderer* renderer_;
    TextCache text_;
    std::vector<Page> pages_;
    uint64_t atlasVersion_ = ~uint64_t(0);
    bool clipOn_ = false;
    SDL_Rect clip_{};
    bool warnedUnknown_ = false;
};

}  // namespace barricade
