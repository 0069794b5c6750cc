// The battle bench's frame with the shooters added: 300 walkers (wrapping
// back to the right before the line), 100 bullets landing per second on
// them, plus 3 bosses (one of each kind) and 20 flyers roaming and firing
// at the line the whole time. Bosses are made too tough to fall and a flyer
// that falls is released again, so the shooting never stops. Prints
// microseconds per frame, heap allocations per frame once warm, shots fired
// and projectiles in the air per frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "alloc_counter.h"
#include "battle/flying_zombie.h"
#include "battle/the_level.h"
#include "battle/the_object_pooling_manager.h"
#include "battle/zombie.h"
#include "battle/zombie_boss.h"
#include "content/battle/gameplay_content.h"
#include "engine/diag/log.h"
#include "engine/math/random.h"
#include "engine/resources/platform_info.h"
#include "events/the_event_manager.h"
#include "platform/headless/headless_runner.h"
#include "testing/test_battle_scene.h"

namespace {

using barricade::TheEnumManager;
using ZK = TheEnumManager::ZOMBIE;
using POOL = TheEnumManager::POOLING_OBJECT;

// ReleaseWalker draws an index from 0 to 8 with a literal 9, so a change in this list's length has
// to be made there too.
constexpr ZK kWalkers[] = {ZK::zombie_1, ZK::zombie_2, ZK::zombie_3,    ZK::zombie_4,     ZK::zombie_5,
                           ZK::zombie_6, ZK::dog,      ZK::spdier_blue, ZK::spider_yellow};

// Keeps the crowd at its size and fires at the walkers. Each Update drops the dead, refills, wraps
// the walkers and then shoots, in that order: a zombie released again while its dead entry was
// still listed could end up in a list twice.
class Battle final : public eng::Component {
public:
    // Not owned; it must be set before the first Fill or Update.
    barricade::content::TestBattleScene* scene = nullptr;
    int iWalkers = 300;
    int iFlyers = 20;
    float fBulletsPerSecond = 100.f;
    std::vector<barricade::Zombie*> walkers, flyers;
    std::vector<barricade::ZombieBoss*> bosses;
    // Counts from Awake on, warm-up included, so the benchmark subtracts a starting value.
    long attacks = 0;

    // Tops the lists up to iWalkers and iFlyers. A release that yields null is simply tried again,
    // so the loops end only if the scene can supply enough zombies.
    void Fill() {
        while (static_cast<int>(walkers.size()) < iWalkers) ReleaseWalker(eng::Random::Range(-2.5f, 10.f));
        while (static_cast<int>(flyers.size()) < iFlyers) {
            const ZK kind = eng::Random::Range(0, 2) ? ZK::ruoi : ZK::muoi;
            if (barricade::Zombie* z = scene->Release(
                    kind, {10.f, eng::Random::Range(barricade::TheLevel::kSpawnMinY, barricade::TheLevel::kSpawnMaxY)}))
                flyers.push_back(z);
        }
        // Bosses are released once and never pruned or replaced, so their HP has to last through
        // the warm-up and the measured frames.
        if (bosses.empty())
            for (ZK kind : {ZK::boss_mug, ZK::boss_soldier, ZK::boss_frog}) {
                auto* b =
                    dynamic_cast<barricade::ZombieBoss*>(scene->Release(kind, {10.f, eng::Random::Range(-4.f, 0.f)}));
                b->HEALTH->iHP = 1e12f;
                bosses.push_back(b);
            }
    }
    void OnAttack(float) { ++attacks; }

protected:
    void Awake() override { barricade::TheEventManager::OnZombieAttack.Subscribe<&Battle::OnAttack>(this); }
    // The subscription points at this object, so it must not outlive it.
    void OnDestroy() override { barricade::TheEventManager::OnZombieAttack.Unsubscribe<&Battle::OnAttack>(this); }
    void Update() override {
        for (auto* list : {&walkers, &flyers})
            for (size_t i = 0; i < list->size();) {
                // The last entry fills the gap and i stays put, because that entry has not been
                // checked yet: with [A, dead, C] at i = 1 the list becomes [A, C] and C is looked
                // at next.
                if (!(*list)[i]->ALIVE) {
                    (*list)[i] = list->back();
                    list->pop_back();
                } else {
                    ++i;
                }
            }
        Fill();
        for (barricade::Zombie* z : walkers) {
            const eng::Vector3 p = z->transform().position();
            if (p.x < -3.f) z->transform().SetPosition({10.f, p.y, p.y});
        }
        // Fractions of a bullet carry over between frames. At 60 frames a second each adds about
        // 1.67, so three frames fire about 1, 2 and 2 shots, which keeps the rate at 100 per
        // second.
        budget_ += fBulletsPerSecond * world().deltaTime();
        while (budget_ >= 1.f) {
            budget_ -= 1.f;
            barricade::Zombie* target =
                walkers[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(walkers.size())))];
            // Hits land up to 0.6 units from the target's centre. The event is posted directly,
            // with no gun involved.
            const eng::Vector2 at = target->_tranOfCenter->position().xy() + eng::Random::insideUnitCircle() * 0.6f;
            barricade::TheEventManager::PostEvent_OnBulletCompleted(TheEnumManager::WEAPON::ak47, at, 0.3f, 15);
        }
    }

private:
    void ReleaseWalker(float x) {
        const ZK kind = kWalkers[eng::Random::Range(0, 9)];
        const auto hat = static_cast<TheEnumManager::HAT_OF_ZOMBIE>(eng::Random::Range(0, 7));
        const auto shield = static_cast<TheEnumManager::SHIELD_OF_ZOMBIE>(eng::Random::Range(0, 3));
        if (barricade::Zombie* z = scene->Release(
                kind, {x, eng::Random::Range(barricade::TheLevel::kSpawnMinY, barricade::TheLevel::kSpawnMaxY)}, false,
                hat, TheEnumManager::WEAPON_OF_ZOMBIE::NO_WEAPON, shield)) {
            // Scales the HP found after the release, so it relies on Release setting it afresh;
            // otherwise a reused zombie would get six times tougher each time.
            z->HEALTH->iHP *= 6.f;
            walkers.push_back(z);
        }
    }
    float budget_ = 0.f;
};

// Sums the sizes of all pools; the difference between two calls shows how many copies were added.
int PoolCopies() {
    int n = 0;
    for (auto& pool : barricade::TheObjectPoolingManager::Instance->LIST_POOLING_OBECJT) n += pool.iTotalObject;
    return n;
}

// Projectiles live in two places: the shared bullet_of_zombie pool and each boss's own launched
// list. Both keep inactive copies, so only active objects are counted.
int InTheAir(const Battle& b) {
    int n = 0;
    for (eng::GameObject* o :
         barricade::TheObjectPoolingManager::Instance->GetObjectPooling(POOL::bullet_of_zombie)->LIST_POOL)
        n += o->activeInHierarchy();
    for (const barricade::ZombieBoss* boss : b.bosses)
        for (eng::GameObject* o : boss->Launched()) n += o->activeInHierarchy();
    return n;
}

void BM_BattleFrameWithShooters(benchmark::State& state) {
    eng::Debug::SetQuiet(true);
    const auto dir = std::filesystem::temp_directory_path() / "barricade-bench-bosses";
    std::filesystem::create_directories(dir);
    eng::PlatformInfo::SetDataDir(dir.string());
    // Seeded before the scene is built, so random draws made during building repeat as well.
    eng::Random::InitState(7);
    barricade::TheEventManager::ClearAll();
    eng::World world;
    eng::HeadlessRunner runner(world);
    barricade::content::TestBattleOptions options;
    // 300 walkers over nine kinds average about 33 per kind, so 70 leaves room for uneven draws.
    options.zombiesPerKind = 70;
    std::string error;
    barricade::content::TestBattleScene scene = barricade::content::BuildTestBattleScene(world, options, error);
    if (!scene.world) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The battle screen's smoke, which the boss rockets and spit trail.
    barricade::content::UsePlayerShotTemplates(*scene.pools);
    // The sizes replace the component's defaults before Fill, which runs here so that the crowd
    // stands before the first frame.
    auto* battle = world.CreateObject("Battle")->AddComponent<Battle>();
    battle->scene = &scene;
    battle->iWalkers = static_cast<int>(state.range(0));
    battle->iFlyers = static_cast<int>(state.range(1));
    battle->Fill();
    // Ten minutes of battle first: pools and each boss's kept projectiles
    // grow to what this battle needs at its peaks.
    runner.Run(60 * 600);
    const int copiesBefore = PoolCopies();
    size_t keptBefore = 0;
    for (auto* b : battle->bosses) keptBefore += b->Launched().size();

    // Starting values are read after the warm-up, so its allocations and attacks stay out of the
    // results.
    const long long before = bench_alloc::Count();
    const long attacksBefore = battle->attacks;
    long frames = 0;
    long long air = 0;
    for (auto _ : state) {
        runner.Frame();
        ++frames;
        // Pausing stops only the clock. The allocation counter runs on, so anything allocated
        // while counting projectiles would show up in allocs_per_frame.
        state.PauseTiming();
        air += InTheAir(*battle);
        state.ResumeTiming();
    }
    // Read before the counters below are filled in, as their names and map entries may allocate.
    const long long allocs = bench_alloc::Count() - before;
    size_t keptAfter = 0;
    for (auto* b : battle->bosses) keptAfter += b->Launched().size();
    const double n = static_cast<double>(frames ? frames : 1);
    // Rate and invert together give measured time divided by this value: 6000 frames make 0.006,
    // so 3 s of measured time prints as 500.
    state.counters["us_per_frame"] = benchmark::Counter(static_cast<double>(frames) * 1e-6,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / n;
    // Frames become seconds at 60 per second: 250 attacks in 6000 frames give 250 * 60 / 6000 =
    // 2.5.
    state.counters["hits_on_line_per_s"] = static_cast<double>(battle->attacks - attacksBefore) * 60.0 / n;
    state.counters["projectiles_in_air"] = static_cast<double>(air) / n;
    state.counters["flyers"] = static_cast<double>(battle->flyers.size());
    state.counters["bosses"] = static_cast<double>(battle->bosses.size());
    state.counters["pool_growth"] = static_cast<double>(PoolCopies() - copiesBefore);
    // Zero here and in pool_growth means the warm-up was long enough; otherwise some measured
    // allocations come from growth.
    state.counters["boss_copies_added"] = static_cast<double>(keptAfter - keptBefore);
}

}  // namespace

// 100 s of battle after the warm-up, seeded: every run plays the same battle.
BENCHMARK(BM_BattleFrameWithShooters)->Args({300, 20})->Unit(benchmark::kMicrosecond)->Iterations(6000)->Repetitions(3);
BENCHMARK_MAIN();
