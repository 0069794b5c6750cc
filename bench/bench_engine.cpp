// One headless frame with N active objects, each with a trivial Update, a
// waiting routine and a repeating timed call that is not yet due.
// Prints ns per object per frame and heap allocations per frame.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "engine/core/world.h"
#include "platform/headless/headless_runner.h"

namespace {

class Busy : public eng::Component {
public:
    int ticks = 0;

protected:
    void Start() override {
        StartCoroutine(IeWait());
        InvokeRepeating([this] { ++ticks; }, 1e6f, 1e6f);
    }
    void Update() override { ++ticks; }

private:
    eng::Routine IeWait() {
        co_await eng::Wait(1e6f);
        ++ticks;
    }
};

class Plain : public eng::Component {
protected:
    void Update() override { benchmark::DoNotOptimize(this); }
};

template <class C>
void RunFrames(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    eng::World world;
    eng::HeadlessRunner runner(world);
    for (int i = 0; i < n; ++i) world.CreateObject("o")->AddComponent<C>();
    runner.Run(3);  // Starts done, routines and timers scheduled
    const long long before = bench_alloc::Count();
    long frames = 0;
    for (auto _ : state) {
        runner.Frame();
        ++frames;
    }
    const long long allocs = bench_alloc::Count() - before;
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(frames) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames ? frames : 1);
    state.SetItemsProcessed(static_cast<int64_t>(frames) * n);
}

void BM_FrameUpdateRoutineTimer(benchmark::State& s) { RunFrames<Busy>(s); }
void BM_FrameUpdateOnly(benchmark::State& s) { RunFrames<Plain>(s); }

}  // namespace

BENCHMARK(BM_FrameUpdateRoutineTimer)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameUpdateOnly)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
