// A whole battle of level 1 at easy, headless, played by scripted touches
// that shoot the start target and then keep tapping at the zombie nearest
// the line, from the scene's first frame to victory or defeat. Prints the
// simulated seconds run per wall second, the battle's length and its outcome.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "battle/main_code_gameplay.h"
#include "content/battle/gameplay_content.h"
#include "content/game_setup.h"
#include "engine/diag/log.h"
#include "engine/math/random.h"
#include "engine/resources/platform_info.h"
#include "engine/resources/settings.h"
#include "events/the_event_manager.h"
#include "platform/headless/headless_runner.h"
#include "testing/battle_bot.h"

namespace {

using barricade::BattleController;
using GAME_STATUS = BattleController::GAME_STATUS;

struct Outcome {
    double simSeconds = 0.0;
    long frames = 0;
    bool won = false;
};

Outcome PlayLevelOne(uint64_t seed) {
    eng::Random::InitState(seed);
    barricade::TheEventManager::ClearAll();
    Outcome out;
    {
        eng::World world;
        eng::HeadlessRunner runner(world);
        barricade::RegisterGame(world);
        barricade::content::StartBattle(world, 0, barricade::TheEnumManager::DIFFICUFT::easy);
        barricade::content::AimAtNearestBot bot;
        // Ten simulated minutes at most; level 1 takes a few.
        for (long f = 0; f < 60L * 600; ++f) {
            bot.Feed(world);
            runner.Frame();
            const auto* g = barricade::MainCode_Gameplay::Instance.get();
            if (g && (g->eGameStatus == GAME_STATUS::victory || g->eGameStatus == GAME_STATUS::gameover)) {
                out.won = g->eGameStatus == GAME_STATUS::victory;
                break;
            }
        }
        out.simSeconds = world.time();
        out.frames = world.frameCount();
    }
    barricade::TheEventManager::ClearAll();
    return out;
}

void BM_FullBattleLevel1Easy(benchmark::State& state) {
    const std::string dir = (std::filesystem::temp_directory_path() / "barricade-bench-battle-full").string();
    std::filesystem::create_directories(dir);
    eng::PlatformInfo::SetDataDir(dir);
    eng::Settings::Reload();
    eng::Debug::SetQuiet(true);
    double sim = 0.0, wall = 0.0;
    long frames = 0, battles = 0, wins = 0;
    uint64_t seed = 1;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const Outcome o = PlayLevelOne(seed++);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        sim += o.simSeconds;
        frames += o.frames;
        ++battles;
        wins += o.won;
    }
    state.counters["sim_s_per_wall_s"] = sim / wall;
    state.counters["sim_s_per_battle"] = sim / static_cast<double>(battles);
    state.counters["us_per_frame"] = wall * 1e6 / static_cast<double>(frames);
    state.counters["wins"] = static_cast<double>(wins);
    state.counters["battles"] = static_cast<double>(battles);
    std::printf("level 1 easy: %.0f simulated s per wall s (%.1f s per battle, %ld of %ld won)\n", sim / wall,
                sim / static_cast<double>(battles), wins, battles);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_FullBattleLevel1Easy)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
