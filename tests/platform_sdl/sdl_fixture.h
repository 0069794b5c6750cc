/*
 * Gives tests a render target whose pixels they can check. A test confirms ok(), draws through
 * backend(), takes the result with Read() and compares single points with Near().
 */
#pragma once
// A software SDL renderer drawing into a memory surface: the backend can be
// driven and read back without any display.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/image.h"
#include "platform/sdl/sdl_render_backend.h"

namespace sdltest {

struct Rgba {
    int r, g, b, a;
};

inline Rgba Px(const eng::Image& img, int x, int y) {
    const uint32_t p = img.Get(x, y);
    return {eng::Image::R(p), eng::Image::G(p), eng::Image::B(p), eng::Image::A(p)};
}

// Compares red, green and blue, each within tol, to absorb rounding in blending: 128 matches 125
// to 131.
inline ::testing::AssertionResult Near(const eng::Image& img, int x, int y, Rgba want, int tol = 3) {
    const Rgba got = Px(img, x, y);
    if (std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol && std::abs(got.b - want.b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << got.r << "," << got.g << ","
                                         << got.b << " not " << want.r << "," << want.g << "," << want.b;
}

class SoftwareTarget {
public:
    SoftwareTarget(int w, int h) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        // Skipped without a surface, so a null renderer_ stands for either failure and ok() need
        // test nothing else.
        if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    }
    ~SoftwareTarget() {
        // The backend works on the renderer and the renderer draws into the surface, so they go in
        // that order. Left to the member's own destructor, the backend would outlive its renderer.
        backend_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    bool ok() const { return renderer_ != nullptr; }
    SDL_Renderer* renderer() const { return renderer_; }
    barricade::SdlRenderBackend& backend(barricade::FontFiles fonts = barricade::FindDejaVuFonts()) {
        // Created on first use, so fonts matters only in the first call; later calls return the
        // same backend.
        if (!backend_) backend_ = std::make_unique<barricade::SdlRenderBackend>(renderer_, std::move(fonts));
        return *backend_;
    }
    eng::Image Read() {
        eng::Image img;
        std::string error;
        EXPECT_TRUE(backend().ReadPixels(img, &error)) << error;
        return img;
    }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<barricade::SdlRenderBackend> backend_;
};

}  // namespace sdltest
