// Simulated seconds per wall second of whole battles (levels 1, 20 and 45
// at easy, played by the bot), the same for one `barricade simulate` process
// from its start to its exit (in a data directory used before, and in a new
// one), and many runs spread over child processes against the same runs one
// after the other.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/options.h"
#include "app/simulate.h"

using namespace barricade;

namespace {

// Everything a late-game player could own, so the later levels last.
const char* kStrongLoadout = R"({
  "LIST_WEAPON": [
    {"eWeapon": "colt_python", "eLevel": "level_7", "bEquiped": true},
    {"eWeapon": "m134", "eLevel": "level_7", "bEquiped": true, "iCurrentAmmo": 20000},
    {"eWeapon": "ak47", "eLevel": "level_7", "bEquiped": true, "iCurrentAmmo": 20000}],
  "LIST_DEFENSE": [{"eDefense": "thorn", "eLevel": "level_7", "bEquiped": true}],
  "LIST_SUPPORT": [{"_support": "grenade", "iCurrentValue": 10}, {"_support": "big_bomb", "iCurrentValue": 5}],
  "LIST_UPGRADE": [{"eUpgrade": "weapon_damage5", "bEquiped": true}, {"eUpgrade": "weapon_damage_10", "bEquiped": true}]
})";

// Stays empty until Setup has run, and so doubles as its "already done" flag.
std::string g_dir;
std::string g_loadoutPath;
// The strong loadout as record text for battles run in this process; child processes get
// g_loadoutPath on their command line instead.
std::string g_strong;

void Setup() {
    // Every benchmark calls Setup, and the library may enter a benchmark function several times
    // while it settles on an iteration count, so only the first call does the work.
    if (!g_dir.empty()) return;
    char tmpl[] = "/tmp/barricade-benchsim-XXXXXX";
    g_dir = mkdtemp(tmpl);
    AppOptions opts;
    opts.dataDir = g_dir;
    UseSimulatorData(opts.dataDir);
    g_loadoutPath = g_dir + "/strong.json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before LoadoutRecord is given its path.
    std::ofstream(g_loadoutPath) << kStrongLoadout;
    std::string error;
    if (!LoadoutRecord(g_loadoutPath, g_strong, error)) std::fprintf(stderr, "bench_sim: %s\n", error.c_str());
}

void BM_Battle(benchmark::State& state) {
    Setup();
    const int level = static_cast<int>(state.range(0));
    const bool strong = state.range(1) != 0;
    double sim = 0.0, wall = 0.0;
    int wins = 0, runs = 0;
    // Seeds restart at 1 on each call and rise by one per battle, so a longer call replays the
    // same battles and then adds new ones.
    uint64_t seed = 1;
    for (auto _ : state) {
        SimBattle b;
        b.level = level;
        b.seed = seed++;
        if (strong) b.recordXml = g_strong;
        SimResult r;
        std::string error;
        if (!RunSimBattle(b, r, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        sim += r.simSeconds;
        wall += r.wallSeconds;
        wins += r.outcome == "victory";
        ++runs;
    }
    // A ratio of totals, so long battles weigh more: 100 simulated seconds in 1 s and 300 in 2 s
    // give 400 / 3, about 133, where averaging the two rates would give 125.
    state.counters["sim_s_per_wall_s"] = sim / wall;
    state.counters["sim_s_per_battle"] = sim / runs;
    state.counters["win_rate"] = static_cast<double>(wins) / runs;
    state.SetLabel(strong ? "strong loadout" : "default loadout");
}
// Each pair is the level and whether the strong loadout is used; level 20 runs both ways for
// comparison.
BENCHMARK(BM_Battle)
    ->Args({1, 0})
    ->Args({20, 1})
    ->Args({45, 1})
    ->Args({20, 0})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// Level 1 as one process runs it, start-up and exit included.
void BM_OneProcess(benchmark::State& state) {
    Setup();
    const bool fresh = state.range(0) != 0;
    double sim = 0.0, wall = 0.0;
    for (auto _ : state) {
        std::string dir = g_dir;
        // The new directory is made before t0 and removed after the clock is read, so the wall
        // total leaves both out. The benchmark's own time per iteration still includes them.
        if (fresh) {
            char tmpl[] = "/tmp/barricade-benchsim-fresh-XXXXXX";
            dir = mkdtemp(tmpl);
        }
        bool ok = true;
        const auto t0 = std::chrono::steady_clock::now();
        const std::vector<std::string> out =
            RunChildren({{"barricade", "simulate", "--level", "1", "--data-dir", dir, "--json"}}, 1, ok);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (fresh) std::filesystem::remove_all(dir);
        const size_t at = out.empty() ? std::string::npos : out[0].find("\"sim_seconds\":");
        if (!ok || at == std::string::npos) {
            state.SkipWithError("the run failed");
            return;
        }
        // 14 is the length of the searched key with its quotes and colon, and must change with it.
        // strtod stops at the first character that can't belong to the number, so 61.5 followed by
        // a comma reads as 61.5.
        sim += std::strtod(out[0].c_str() + at + 14, nullptr);
    }
    state.counters["sim_s_per_wall_s"] = sim / wall;
    state.SetLabel(fresh ? "new data directory" : "data directory used before");
}
// Real time is used because the work happens in a child, whose CPU time isn't counted as this
// process's own.
BENCHMARK(BM_OneProcess)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The same runs over one process at a time and over every core.
void BM_Runs(benchmark::State& state) {
    Setup();
    const int jobs = static_cast<int>(state.range(0));
    const int runs = static_cast<int>(state.range(1));
    std::vector<std::vector<std::string>> cmds;
    // Seeds 1 to runs are fixed before timing, so both job counts work through identical commands.
    for (int i = 0; i < runs; ++i)
        cmds.push_back({"barricade", "simulate", "--level", "20", "--seed", std::to_string(i + 1), "--loadout",
                        g_loadoutPath, "--data-dir", g_dir, "--json"});
    for (auto _ : state) {
        bool ok = true;
        benchmark::DoNotOptimize(RunChildren(cmds, jobs, ok));
        if (!ok) state.SkipWithError("a run failed");
    }
    // kIsRate divides by the elapsed time: 16 runs over 3 iterations in 12 s show as 4 per second.
    state.counters["runs_per_s"] = benchmark::Counter(runs * state.iterations(), benchmark::Counter::kIsRate);
}

}  // namespace

int main(int argc, char** argv) {
    // RunChildren starts this program again as `barricade simulate ...`.
    if (argc > 1 && std::string(argv[1]) == "simulate") {
        extern int RunAsBarricade(int, char**);
        // Returning here keeps a child from reaching the benchmarks below, where it would start
        // children of its own.
        return RunAsBarricade(argc, argv);
    }
    // The core count is known only at run time, hence the registration inside main. With 8 cores
    // both rows do 16 runs, one at a time or 8 at once.
    const int cores = DefaultJobs();
    benchmark::RegisterBenchmark("BM_Runs/1_process", BM_Runs)
        ->Args({1, 2 * cores})
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_Runs/all_cores", BM_Runs)
        ->Args({cores, 2 * cores})
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#include "app/cli.h"
int RunAsBarricade(int argc, char** argv) { return RunCommandLine(argc, argv); }
