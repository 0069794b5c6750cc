// Our sprite drawing against the plainest SDL can do: the same 2,000 sprites
// (one atlas page, scaled, turned, some flipped) drawn by a World of
// SpriteRenderers through RenderSystem and the SDL backend, and by a
// hand-written SDL_RenderCopyEx loop, in one window without vsync. After the
// Google Benchmark cases, rounds of both alternate and the ratio is printed
// (target: ours at most 1.2x the loop), with how much the two pictures differ.
//
//   cmake --build build --target bench_render
//   xvfb-run -a build/bench/bench_render                # add --benchmark_filter=none for the ratio alone
//   BARRICADE_BENCH_ROUNDS=20 xvfb-run -a build/bench/bench_render
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/atlas.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "platform/sdl/sdl_render_backend.h"

namespace {

constexpr int kSprites = 2000;
constexpr int kScreenW = 1280, kScreenH = 720;
constexpr float kOrtho = 5.f;  // camera half-height in world units
constexpr float kPpu = kScreenH / (2.f * kOrtho);

struct Placed {
    const eng::Sprite* sprite;
    float x, y, rotation, scale;
    bool flip;
};

struct Bench {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<barricade::SdlRenderBackend> backend;
    std::unique_ptr<eng::RenderSystem> renderSystem;
    std::unique_ptr<eng::World> world;
    std::vector<Placed> placed;
    SDL_Texture* page = nullptr;  // the same atlas page, uploaded by the backend

    bool Open() {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "bench_render: no video (%s); run under xvfb-run -a\n", SDL_GetError());
            return false;
        }
        window =
            SDL_CreateWindow("bench_render", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenW, kScreenH, 0);
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (!renderer) {
            std::fprintf(stderr, "bench_render: no renderer (%s)\n", SDL_GetError());
            return false;
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        std::printf("renderer: %s, %d sprites, %dx%d\n", info.name, kSprites, kScreenW, kScreenH);

        // Eight pictures of different sizes on one page.
        for (int i = 0; i < 8; ++i) {
            const int side = 24 + 8 * i;
            eng::Image img(side, side / 2 + 12);
            const eng::Color c = eng::Color::rgb(0x406080 + 0x151005 * static_cast<unsigned>(i));
            img.FillShape(eng::Shape::RoundRect(1.f, 1.f, side - 2.f, side / 2 + 10.f, 6.f), c);
            eng::SpriteAtlas::Add("bench/" + std::to_string(i), std::move(img));
        }
        eng::SpriteAtlas::Pack();
        if (eng::SpriteAtlas::PageCount() != 1) {
            std::fprintf(stderr, "bench_render: expected one atlas page\n");
            return false;
        }

        backend = std::make_unique<barricade::SdlRenderBackend>(renderer, barricade::FontFiles{});
        backend->SyncAtlas();
        renderSystem = std::make_unique<eng::RenderSystem>(*backend);
        world = std::make_unique<eng::World>();
        world->SetDrawer(renderSystem.get());
        world->input().SetScreenSize({static_cast<float>(kScreenW), static_cast<float>(kScreenH)});

        std::mt19937 rng(2024);
        std::uniform_real_distribution<float> ux(-8.5f, 8.5f), uy(-4.7f, 4.7f), ur(0.f, 360.f), us(0.6f, 1.6f);
        world->BeginConstruction();
        auto* cam = world->CreateObject("Main Camera")->AddComponent<eng::Camera>();
        cam->orthographicSize = kOrtho;
        for (int i = 0; i < kSprites; ++i) {
            Placed p{eng::SpriteAtlas::Get("bench/" + std::to_string(i % 8)),
                     ux(rng),
                     uy(rng),
                     ur(rng),
                     us(rng),
                     (i % 3) == 0};
            placed.push_back(p);
            auto* o = world->CreateObject("s");
            o->transform().SetLocalPosition({p.x, p.y, 0.f});
            o->transform().SetLocalRotation(p.rotation);
            o->transform().SetLocalScale({p.scale, p.scale, 1.f});
            auto* r = o->AddComponent<eng::SpriteRenderer>();
            r->SetSprite(p.sprite);
            r->flipX = p.flip;
        }
        world->EndConstruction();
        return true;
    }

    // Shrinks every sprite in both paths: small sprites leave the per-sprite
    // work on the CPU to compare, big ones the filling of pixels.
    void ScaleAll(float k) {
        for (eng::Renderer* r : eng::Renderer::all()) {
            eng::Transform& t = r->transform();
            t.SetLocalScale(t.localScale() * k);
        }
        for (Placed& p : placed) p.scale *= k;
    }

    void OurFrame() {
        renderSystem->DrawFrame(*world);
        backend->Present();
    }

    SDL_Texture* PageTexture() {
        if (!page) {
            // A texture of our own with the page's pixels, set up as the backend sets its pages.
            const eng::Image& img = eng::SpriteAtlas::Page(0);
            page = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.Width(),
                                     img.Height());
            SDL_UpdateTexture(page, nullptr, img.Pixels().data(), img.Width() * 4);
            SDL_SetTextureBlendMode(page, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(page, SDL_ScaleModeLinear);
        }
        return page;
    }

    void DrawSdlLoop() {
        SDL_Texture* tex = PageTexture();
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const Placed& p : placed) {
            const eng::Sprite& s = *p.sprite;
            const SDL_Rect src{s.x, s.y, s.w, s.h};
            const float w = s.w / s.pixelsPerUnit * p.scale * kPpu, h = s.h / s.pixelsPerUnit * p.scale * kPpu;
            const float cx = kScreenW * 0.5f + p.x * kPpu, cy = kScreenH * 0.5f - p.y * kPpu;
            const SDL_FRect dst{cx - w * 0.5f, cy - h * 0.5f, w, h};
            // SDL turns clockwise on screen; the world turns counter-clockwise.
            SDL_RenderCopyExF(renderer, tex, &src, &dst, -p.rotation, nullptr,
                              p.flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        }
    }

    void SdlFrame() {
        DrawSdlLoop();
        SDL_RenderPresent(renderer);
    }
};

Bench* g_bench = nullptr;

void BM_OurRenderer(benchmark::State& state) {
    for (auto _ : state) g_bench->OurFrame();
    state.counters["sprites"] = kSprites;
}

void BM_SdlRenderCopyEx(benchmark::State& state) {
    for (auto _ : state) g_bench->SdlFrame();
    state.counters["sprites"] = kSprites;
}

BENCHMARK(BM_OurRenderer)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_SdlRenderCopyEx)->Unit(benchmark::kMillisecond)->MinTime(1.0);

double TimeFrames(void (Bench::*frame)(), int n) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) (g_bench->*frame)();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Mean absolute difference of the two pictures, in percent of full scale,
// and how much of the screen the sprites cover (so a blank pair cannot pass).
double PictureDifference(Bench& b, double& covered) {
    eng::Image ours, theirs;
    b.backend->BeginFrame();
    b.renderSystem->DrawFrame(*b.world);
    b.backend->ReadPixels(ours);
    b.DrawSdlLoop();
    b.backend->ReadPixels(theirs);
    double sum = 0.0;
    size_t lit = 0;
    for (uint32_t p : ours.Pixels()) lit += (p & 0xffffff) != 0;
    covered = 100.0 * static_cast<double>(lit) / static_cast<double>(ours.Pixels().size());
    for (size_t i = 0; i < ours.Pixels().size(); ++i)
        for (int sh = 0; sh < 24; sh += 8)
            sum += std::abs(static_cast<int>((ours.Pixels()[i] >> sh) & 0xff) -
                            static_cast<int>((theirs.Pixels()[i] >> sh) & 0xff));
    return 100.0 * sum / (ours.Pixels().size() * 3.0 * 255.0);
}

}  // namespace

int main(int argc, char** argv) {
    Bench bench;
    if (!bench.Open()) return 1;
    g_bench = &bench;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    const char* roundsEnv = std::getenv("BARRICADE_BENCH_ROUNDS");
    const int rounds = roundsEnv ? std::max(1, std::atoi(roundsEnv)) : 10;
    constexpr int kFrames = 60;
    for (const char* size : {"game-sized", "small"}) {
        TimeFrames(&Bench::OurFrame, 10);  // warm both paths
        TimeFrames(&Bench::SdlFrame, 10);
        double ours = 0.0, theirs = 0.0;
        for (int r = 0; r < rounds; ++r) {
            ours += TimeFrames(&Bench::OurFrame, kFrames);
            theirs += TimeFrames(&Bench::SdlFrame, kFrames);
        }
        const double frames = static_cast<double>(rounds) * kFrames;
        double covered = 0.0;
        const double diff = PictureDifference(bench, covered);
        std::printf(
            "%s sprites, alternating %d rounds of %d frames: ours %.3f ms/frame, SDL_RenderCopyEx loop "
            "%.3f ms/frame, ratio %.2fx (target <= 1.2x)\n",
            size, rounds, kFrames, ours / frames, theirs / frames, ours / theirs);
        std::printf("  pictures: sprites cover %.1f%% of the screen; ours and the loop's differ by %.3f%% on average\n",
                    covered, diff);
        bench.ScaleAll(0.2f);
    }
    bench.world.reset();
    bench.renderSystem.reset();
    bench.backend.reset();
    if (bench.page) SDL_DestroyTexture(bench.page);
    SDL_DestroyRenderer(bench.renderer);
    SDL_DestroyWindow(bench.window);
    SDL_Quit();
    return 0;
}
