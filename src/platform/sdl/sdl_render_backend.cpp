#include "platform/sdl/sdl_render_backend.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/diag/log.h"
#include "engine/render/atlas.h"

namespace barricade {

static_assert(sizeof(eng::Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(eng::Vertex, x) == offsetof(SDL_Vertex, position));
static_assert(offsetof(eng::Vertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(eng::Vertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {
// Pixel edges of a float rectangle, rounded so neighbouring rects share edges.
SDL_Rect ToSdl(const eng::Rect& r) {
    const int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
    const int x1 = static_cast<int>(std::lround(r.x + r.width)), y1 = static_cast<int>(std::lround(r.y + r.height));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}
}  // namespace

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, TextFonts fonts)
    : renderer_(renderer), text_(renderer, std::move(fonts)) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderBackend::~SdlRenderBackend() {
    for (Page& p : pages_) SDL_DestroyTexture(p.texture);
}

eng::Vector2 SdlRenderBackend::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderBackend::SyncAtlas() {
    const uint64_t version = eng::SpriteAtlas::Version();
    if (version == atlasVersion_) return;
    atlasVersion_ = version;
    const int count = eng::SpriteAtlas::PageCount();
    for (size_t i = static_cast<size_t>(count); i < pages_.size(); ++i) SDL_DestroyTexture(pages_[i].texture);
    pages_.resize(static_cast<size_t>(count));
    // Pages are uploaded when first drawn from, so a screen that uses only some
    // of them (the title uses no battle art) does not wait for the others.
    // Sizes only: a page held encoded is decoded when it is uploaded.
    for (int i = 0; i < count; ++i) {
        const eng::PageDims size = eng::SpriteAtlas::PageSize(i);
        Page& p = pages_[static_cast<size_t>(i)];
        if (p.texture && (p.w != size.width || p.h != size.height)) {
            SDL_DestroyTexture(p.texture);
            p.texture = nullptr;
        }
        p.w = size.width;
        p.h = size.height;
        p.stale = size.width > 0 && size.height > 0;
    }
}

void SdlRenderBackend::BeginFrame() {
    SyncAtlas();
    text_.BeginFrame();
    SetClip(nullptr);
}

void SdlRenderBackend::Clear(eng::Color c, const eng::Rect* pixelRect) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    SDL_SetRenderDrawColor(renderer_, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    if (!pixelRect) {
        // SDL clears the whole target, clip or not.
        SDL_RenderClear(renderer_);
        return;
    }
    // A viewport clears its own area whatever clip the last one left.
    const SDL_Rect r = ToSdl(*pixelRect);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (r.x <= 0 && r.y <= 0 && r.x + r.w >= w && r.y + r.h >= h) {
        // One covering the window is a plain clear: the same pixels, where an
        // opaque fill would cost a pass over the window (and, on a GL
        // renderer, a shader of its own to compile for the first frame).
        SDL_RenderClear(renderer_);
        return;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, &r);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (clipOn_) SDL_RenderSetClipRect(renderer_, &clip_);
}

void SdlRenderBackend::SetClip(const eng::Rect* pixelRect) {
    if (!pixelRect) {
        clipOn_ = false;
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    clipOn_ = true;
    clip_ = ToSdl(*pixelRect);
    // SDL treats an empty clip rect as "no clipping"; clip to nothing instead.
    if (clip_.w <= 0 || clip_.h <= 0) clip_ = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &clip_);
}

SDL_Texture* SdlRenderBackend::Lookup(eng::TextureId id) {
    if (id >= 0 && static_cast<size_t>(id) < pages_.size()) {
        Page& p = pages_[static_cast<size_t>(id)];
        if (p.stale) {
            p.stale = false;
            const eng::Image& img = eng::SpriteAtlas::Page(id);
            if (!p.texture) {
                p.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.Width(),
                                              img.Height());
                if (!p.texture) {
                    eng::Debug::Logf("render: cannot make atlas page %d (%dx%d): %s", id, img.Width(), img.Height(),
                                     SDL_GetError());
                    return nullptr;
                }
                SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeLinear);
            }
            SDL_UpdateTexture(p.texture, nullptr, img.Pixels().data(), img.Width() * 4);
            // The texture holds the pixels now; a page also held encoded drops its copy.
            eng::SpriteAtlas::ReleasePixels(id);
        }
        return p.texture;
    }
    return text_.Texture(id);
}

void SdlRenderBackend::DrawTriangles(eng::TextureId tex, const eng::Vertex* v, int nv, const int* idx, int ni) {
    if (nv <= 0 || ni <= 0) return;
    SDL_Texture* t = nullptr;
    if (tex != eng::kNoTexture) {
        t = Lookup(tex);
        if (!t) {
            if (!warnedUnknown_) eng::Debug::Logf("render: draw with unknown texture %d skipped", tex);
            warnedUnknown_ = true;
            return;
        }
    }
    SDL_RenderGeometry(renderer_, t, reinterpret_cast<const SDL_Vertex*>(v), nv, idx, ni);
}

eng::TextTexture SdlRenderBackend::Text(const std::string& text, const eng::TextStyle& style) {
    return text_.Get(text, style);
}

eng::Vector2 SdlRenderBackend::TextureSize(eng::TextureId tex) const {
    if (tex >= 0 && static_cast<size_t>(tex) < pages_.size()) {
        const Page& p = pages_[static_cast<size_t>(tex)];
        return {static_cast<float>(p.w), static_cast<float>(p.h)};
    }
    return text_.Size(tex);
}

void SdlRenderBackend::EndFrame() { SDL_RenderSetClipRect(renderer_, nullptr); }

bool SdlRenderBackend::ReadPixels(eng::Image& out, std::string* error) const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
        if (error) *error = std::string("no drawable: ") + SDL_GetError();
        return false;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    eng::Image img(w, h);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, img.Pixels().data(), w * 4) != 0) {
        if (error) *error = std::string("cannot read the picture back: ") + SDL_GetError();
        return false;
    }
    // The drawn picture is opaque; what alpha the target kept is meaningless here.
    for (uint32_t& p : img.Pixels()) p |= 0xff000000u;
    if (clipOn_) SDL_RenderSetClipRect(renderer_, &clip_);
    out = std::move(img);
    return true;
}

}  // namespace barricade
