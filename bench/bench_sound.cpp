// What the sound pipeline costs at start-up: synthesising every effect and
// every track from scratch, and loading them from a warm PCM cache.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/synth.h"
#include "engine/diag/log.h"
#include "engine/resources/file_util.h"
#include "engine/resources/platform_info.h"
#include "engine/resources/resources.h"
#include "sound/sound_library.h"

namespace {

namespace fs = std::filesystem;

std::vector<eng::synth::Recipe> Compiled(const char* sub) {
    std::vector<eng::synth::Recipe> out;
    for (const auto& e : fs::directory_iterator(fs::path(eng::PlatformInfo::AssetsDir()) / sub)) {
        std::string text;
        if (e.path().extension() == ".json" && eng::ReadWholeFile(e.path().string(), text))
            out.push_back(eng::synth::CompileText(text, e.path().filename().string()));
    }
    return out;
}

void SynthAll(benchmark::State& state, const char* sub, int threads = 1) {
    const auto recipes = Compiled(sub);
    size_t samples = 0;
    for (auto _ : state) {
        for (const auto& r : recipes) {
            const eng::AudioClip c = eng::synth::Render(r, "bench", threads);
            samples += c.samples().size();
            benchmark::DoNotOptimize(c.samples().data());
        }
    }
    state.counters["clips"] = static_cast<double>(recipes.size());
    state.counters["Msamples/s"] = benchmark::Counter(static_cast<double>(samples) / 1e6, benchmark::Counter::kIsRate);
}

/// One core, no cache: the cost a cold first start would pay without workers.
void BM_SynthAllSounds(benchmark::State& state) { SynthAll(state, "sounds"); }
void BM_SynthAllMusic(benchmark::State& state) { SynthAll(state, "music"); }
/// As the library's music worker does: each track over the spare cores.
void BM_SynthAllMusicThreaded(benchmark::State& state) {
    SynthAll(state, "music", static_cast<int>(std::max(1u, std::thread::hardware_concurrency() - 1)));
}

fs::path CacheDir() { return fs::temp_directory_path() / ("bc_bench_sound_" + std::to_string(::getpid())); }

/// First run of the game: Load() returns once the effects are made (spread
/// over the cores); music carries on in the background and is not waited for.
void BM_LibraryLoadColdCache(benchmark::State& state) {
    eng::Debug::SetQuiet(true);
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(CacheDir());
        eng::Resources::Clear();
        state.ResumeTiming();
        barricade::sound::SoundLibrary::Options o;
        o.cacheDir = CacheDir().string();
        barricade::sound::SoundLibrary lib(o);
        lib.Load();
        state.PauseTiming();
        lib.WaitForMusic();  // not part of start-up; keeps the next round fair
        state.ResumeTiming();
    }
}

/// A later run: every effect and track comes from the cache. Arg 0 times
/// Load() alone (the start-up cost); arg 1 until the last track is ready too.
void BM_LibraryLoadWarmCache(benchmark::State& state) {
    const bool untilMusic = state.range(0) != 0;
    eng::Debug::SetQuiet(true);
    {
        eng::Resources::Clear();
        barricade::sound::SoundLibrary::Options o;
        o.cacheDir = CacheDir().string();
        barricade::sound::SoundLibrary lib(o);
        lib.Load();
        lib.WaitForMusic();
    }
    for (auto _ : state) {
        eng::Resources::Clear();
        barricade::sound::SoundLibrary::Options o;
        o.cacheDir = CacheDir().string();
        barricade::sound::SoundLibrary lib(o);
        lib.Load();
        if (untilMusic) lib.WaitForMusic();
        state.PauseTiming();
        lib.WaitForMusic();
        if (lib.stats().soundsMade + lib.stats().musicMade != 0) state.SkipWithError("cache was not warm");
        eng::Resources::Clear();
        state.ResumeTiming();
    }
    fs::remove_all(CacheDir());
}

BENCHMARK(BM_SynthAllSounds)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_SynthAllMusic)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_SynthAllMusicThreaded)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_LibraryLoadColdCache)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_LibraryLoadWarmCache)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0)
    ->ArgName("until_music")
    ->Arg(0)
    ->Arg(1);

}  // namespace

BENCHMARK_MAIN();
