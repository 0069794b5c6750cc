// Start-up cost of the interface art: drawing the whole kit and packing it;
// and what a run pays instead with the build's baked atlas: reading it, and
// decoding each page the first time a screen draws from it.
#include <benchmark/benchmark.h>

#include "content/art/ui_art.h"
#include "content/game_assets.h"
#include "engine/render/atlas.h"
#include "engine/resources/config.h"

namespace art = barricade::content::art;

namespace {

void BM_BuildUiArt(benchmark::State& state) {
    for (auto _ : state) {
        eng::SpriteAtlas::Clear();
        art::BuildUiArt(int(state.range(0)));
    }
    state.counters["sprites"] = double(eng::SpriteAtlas::Names().size());
}
BENCHMARK(BM_BuildUiArt)->Arg(1)->Arg(2)->Arg(0)->ArgName("threads")->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PackUiArt(benchmark::State& state) {
    eng::SpriteAtlas::Clear();
    art::BuildUiArt();
    for (auto _ : state) eng::SpriteAtlas::Pack();
    state.counters["pages"] = eng::SpriteAtlas::PageCount();
    double px = 0;
    for (int i = 0; i < eng::SpriteAtlas::PageCount(); ++i)
        px += double(eng::SpriteAtlas::Page(i).Width()) * eng::SpriteAtlas::Page(i).Height();
    state.counters["page_mpx"] = px / 1e6;
}
BENCHMARK(BM_PackUiArt)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BuildAndPack(benchmark::State& state) {
    for (auto _ : state) {
        eng::SpriteAtlas::Clear();
        art::BuildUiArt();
        eng::SpriteAtlas::Pack();
    }
}
BENCHMARK(BM_BuildAndPack)->Unit(benchmark::kMillisecond)->Iterations(3);

// The build's baked atlas, as a run reads it (sprite table and encoded pages).
bool LoadBaked() {
    eng::Config::Override("art.baked", "");
    const uint64_t key = barricade::GameArtKey();
    for (const std::string& path : barricade::BakedAtlasPaths())
        if (eng::SpriteAtlas::LoadCache(path, key)) return true;
    return false;
}

void BM_LoadBakedAtlas(benchmark::State& state) {
    for (auto _ : state)
        if (!LoadBaked()) state.SkipWithError("no current baked atlas (build the baked_atlas target)");
    state.counters["pages"] = eng::SpriteAtlas::PageCount();
}
BENCHMARK(BM_LoadBakedAtlas)->Unit(benchmark::kMillisecond)->Iterations(10);

// Decoding one page of it (page 0 is the title's).
void BM_DecodeBakedPage(benchmark::State& state) {
    if (!LoadBaked()) {
        state.SkipWithError("no current baked atlas (build the baked_atlas target)");
        return;
    }
    const int page = int(state.range(0));
    for (auto _ : state) {
        eng::SpriteAtlas::ReleasePixels(page);
        benchmark::DoNotOptimize(eng::SpriteAtlas::Page(page).Pixels().data());
    }
    const eng::PageDims d = eng::SpriteAtlas::PageSize(page);
    state.counters["mpx"] = double(d.width) * d.height / 1e6;
}
BENCHMARK(BM_DecodeBakedPage)->Arg(0)->Arg(1)->ArgName("page")->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
