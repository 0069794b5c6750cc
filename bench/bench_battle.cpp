// One headless battle frame: 300 zombies walking (each wraps back to the
// right edge before it reaches the line, so all keep walking), 100 bullets
// landing per second on the crowd (knock-back, damage numbers, impacts,
// deaths with blood, re-releases from the pools) and the effects they leave.
// Prints microseconds per frame, live effects and heap allocations per frame
// once the pools have grown to what the battle needs; the same with 3,000
// zombies shows how the frame grows with the crowd. Under callgrind the
// measured frames are dumped on their own ("measured-frames"), so their
// instructions divided by the frames run are the instructions per frame
// (valgrind --tool=callgrind --instr-atstart=no build/bench/bench_battle).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define BENCH_CALLGRIND 1
#endif

#include "alloc_counter.h"
#include "battle/the_level.h"
#include "battle/the_object_pooling_manager.h"
#include "battle/zombie.h"
#include "data/zombie_data.h"
#include "engine/diag/log.h"
#include "engine/math/random.h"
#include "engine/resources/platform_info.h"
#include "events/the_event_manager.h"
#include "platform/headless/headless_runner.h"
#include "testing/test_battle_scene.h"

namespace {

using barricade::TheEnumManager;
using ZK = TheEnumManager::ZOMBIE;

constexpr ZK kWalkers[] = {ZK::zombie_1, ZK::zombie_2, ZK::zombie_3,    ZK::zombie_4,     ZK::zombie_5,
                           ZK::zombie_6, ZK::dog,      ZK::spdier_blue, ZK::spider_yellow};

// The player's side of the bench: keeps the crowd at its size and shoots into it.
class Crowd final : public eng::Component {
public:
    barricade::content::TestBattleScene* scene = nullptr;
    int iWalkers = 300;
    float fBulletsPerSecond = 100.f;
    std::vector<barricade::Zombie*> alive;
    long deaths = 0;

    void Fill() {
        while (static_cast<int>(alive.size()) < iWalkers) Release(eng::Random::Range(-2.5f, 10.f));
    }

protected:
    void Update() override {
        // Zombies that died since the last frame make room for new ones.
        for (size_t i = 0; i < alive.size();) {
            if (!alive[i]->ALIVE) {
                alive[i] = alive.back();
                alive.pop_back();
                ++deaths;
            } else {
                ++i;
            }
        }
        Fill();
        for (barricade::Zombie* z : alive) {
            const eng::Vector3 p = z->transform().position();
            if (p.x < -3.f) z->transform().SetPosition({10.f, p.y, p.y});
        }
        budget_ += fBulletsPerSecond * world().deltaTime();
        while (budget_ >= 1.f) {
            budget_ -= 1.f;
            barricade::Zombie* target =
                alive[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(alive.size())))];
            const eng::Vector2 at = target->_tranOfCenter->position().xy() + eng::Random::insideUnitCircle() * 0.6f;
            barricade::TheEventManager::PostEvent_OnBulletCompleted(TheEnumManager::WEAPON::ak47, at, 0.3f, 15);
        }
    }

private:
    void Release(float x) {
        const ZK kind = kWalkers[eng::Random::Range(0, 9)];
        const auto hat = static_cast<TheEnumManager::HAT_OF_ZOMBIE>(eng::Random::Range(0, 7));
        const auto shield = static_cast<TheEnumManager::SHIELD_OF_ZOMBIE>(eng::Random::Range(0, 3));
        if (barricade::Zombie* z = scene->Release(
                kind, {x, eng::Random::Range(barricade::TheLevel::kSpawnMinY, barricade::TheLevel::kSpawnMaxY)}, false,
                hat, TheEnumManager::WEAPON_OF_ZOMBIE::NO_WEAPON, shield)) {
            // Sturdy enough that most hits wound and some kill.
            z->HEALTH->iHP *= 6.f;
            alive.push_back(z);
        }
    }
    float budget_ = 0.f;
};

int PoolCopies() {
    int n = 0;
    for (auto& pool : barricade::TheObjectPoolingManager::Instance->LIST_POOLING_OBECJT) n += pool.iTotalObject;
    return n;
}

int LiveEffects() {
    using POOL = TheEnumManager::POOLING_OBJECT;
    int n = 0;
    for (POOL k : {POOL::exploison_bullet, POOL::blood_of_zombie, POOL::zombie_blood_exploison, POOL::text_blood,
                   POOL::remove_item, POOL::main_exploison})
        for (eng::GameObject* o : barricade::TheObjectPoolingManager::Instance->GetObjectPooling(k)->LIST_POOL)
            n += o->activeInHierarchy();
    return n;
}

void BM_BattleFrame(benchmark::State& state) {
    eng::Debug::SetQuiet(true);
    const auto dir = std::filesystem::temp_directory_path() / "barricade-bench-battle";
    std::filesystem::create_directories(dir);
    eng::PlatformInfo::SetDataDir(dir.string());
    eng::Random::InitState(7);
    barricade::TheEventManager::ClearAll();
    eng::World world;
    eng::HeadlessRunner runner(world);
    barricade::content::TestBattleOptions options;
    const int walkers = static_cast<int>(state.range(0));
    // A kind never runs out, so no zombie is made while measuring.
    options.zombiesPerKind = std::max(70, walkers * 7 / 30);
    std::string error;
    barricade::content::TestBattleScene scene = barricade::content::BuildTestBattleScene(world, options, error);
    if (!scene.world) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto* crowd = world.CreateObject("Crowd")->AddComponent<Crowd>();
    crowd->scene = &scene;
    crowd->iWalkers = walkers;
    crowd->Fill();
    // Ten minutes of battle: the pools grow to what this crowd needs at its
    // peaks (they grew last between minutes five and six) and never shrink.
    runner.Run(60 * static_cast<long>(state.range(1)));
    const int copiesBefore = PoolCopies();

    const long long before = bench_alloc::Count();
    const long deathsBefore = crowd->deaths;
    long frames = 0;
    long long effects = 0;
#ifdef BENCH_CALLGRIND
    CALLGRIND_START_INSTRUMENTATION;  // with --instr-atstart=no the warm-up runs uninstrumented
    CALLGRIND_ZERO_STATS;
#endif
    for (auto _ : state) {
        runner.Frame();
        ++frames;
        state.PauseTiming();
        effects += LiveEffects();
        state.ResumeTiming();
    }
#ifdef BENCH_CALLGRIND
    CALLGRIND_DUMP_STATS_AT("measured-frames");
    CALLGRIND_STOP_INSTRUMENTATION;
#endif
    const long long allocs = bench_alloc::Count() - before;
    state.counters["us_per_frame"] = benchmark::Counter(static_cast<double>(frames) * 1e-6,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames ? frames : 1);
    state.counters["live_effects"] = static_cast<double>(effects) / static_cast<double>(frames ? frames : 1);
    state.counters["deaths_per_s"] =
        static_cast<double>(crowd->deaths - deathsBefore) * 60.0 / static_cast<double>(frames ? frames : 1);
    state.counters["walkers"] = static_cast<double>(crowd->alive.size());
    // Copies the pools had to add while measuring (each costs a few allocations).
    state.counters["pool_growth"] = static_cast<double>(PoolCopies() - copiesBefore);
}

}  // namespace

// A fixed stretch of 100 s of battle after the warm-up; the seed is fixed, so
// every run plays the same battle.
BENCHMARK(BM_BattleFrame)->Args({300, 600})->Unit(benchmark::kMicrosecond)->Iterations(6000)->Repetitions(3);
// Ten times the crowd, after two minutes (the pools of a crowd this size
// have grown to it by then); fewer frames, as each costs more.
BENCHMARK(BM_BattleFrame)->Args({3000, 120})->Unit(benchmark::kMicrosecond)->Iterations(1200)->Repetitions(1);
BENCHMARK_MAIN();
