// Start-up cost of the interface art: drawing the whole kit and packing it.
#include <benchmark/benchmark.h>

#include "content/art/ui_art.h"
#include "engine/render/atlas.h"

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

}  // namespace

BENCHMARK_MAIN();
