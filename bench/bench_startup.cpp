// Start-up to the first presented frame: build/barricade (with
// BARRICADE_EXIT_AFTER_FIRST_FRAME=1, which makes it print when its first
// frame is presented and quit) against a minimal SDL program that opens a
// window and presents one frame. Each run is timed from spawning the process
// to the moment its "first frame presented" line arrives on the pipe, so both
// pay for loading the program and its libraries. Rounds alternate the two.
// "Cold" game runs get an empty data directory (nothing cached yet); "warm"
// runs reuse one. Targets: the game at most 1.5x the minimal program, and
// under 0.5 s; a cold start within 1.3x a warm one.
//
// Then memory and disk: the game sits at its title screen for a few seconds
// (warm data directory) and its peak resident memory (VmHWM) is read there,
// beside the minimal program's; and the size of the data directory's cache.
//
//   bench/bench_startup.sh                      (builds the minimal program, runs under xvfb-run)
//   xvfb-run -a build/bench/bench_startup --game build/barricade --minimal build/bench/bench_startup_minimal
//       [--rounds N] [--menu-seconds S] [Google Benchmark flags]
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

struct Config {
    std::string game, minimal;
    int rounds = 10;
    double menuSeconds = 8.0;
    std::string warmDir;
} g_cfg;

// Peak resident memory of the last program TimeToFirstFrame waited for, in kB.
long g_lastPeakKb = 0;

// Milliseconds from spawn to the first-frame line; negative when the program failed.
double TimeToFirstFrame(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
    int fds[2];
    if (pipe(fds) != 0) return -1.0;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    posix_spawn_file_actions_addopen(&fa, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        std::fprintf(stderr, "bench_startup: cannot start %s: %s\n", argv[0], std::strerror(rc));
        return -1.0;
    }
    std::string out;
    double ms = -1.0;
    const auto deadline = t0 + std::chrono::seconds(20);
    while (ms < 0.0 && std::chrono::steady_clock::now() < deadline) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        char buf[512];
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;  // exited without the line
        out.append(buf, static_cast<size_t>(n));
        if (out.find("first frame presented") != std::string::npos)
            ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    if (ms < 0.0) kill(pid, SIGKILL);
    close(fds[0]);
    int status = 0;
    rusage use{};
    wait4(pid, &status, 0, &use);
    g_lastPeakKb = use.ru_maxrss;
    if (ms < 0.0) std::fprintf(stderr, "bench_startup: %s showed no first frame\n", argv[0]);
    return ms;
}

// Peak resident memory (VmHWM, kB) of a program left running `seconds`,
// read just before it is asked to quit; negative when it did not last.
long PeakAfter(const std::vector<std::string>& args, double seconds) {
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return -1;
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    long kb = -1;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) kb = std::atol(line.c_str() + 6);
    kill(pid, SIGTERM);
    int st = 0;
    waitpid(pid, &st, 0);
    return kb;
}

std::string FreshDir() {
    char tmpl[] = "/tmp/bc-startup-XXXXXX";
    return mkdtemp(tmpl) ? std::string(tmpl) : std::string("/tmp");
}

double RunMinimal() { return TimeToFirstFrame({g_cfg.minimal}, {}); }

double RunGame(const std::string& dataDir) {
    return TimeToFirstFrame({g_cfg.game, "--data-dir", dataDir, "--quiet"}, {"BARRICADE_EXIT_AFTER_FIRST_FRAME=1"});
}

double RunGameCold() {
    const std::string dir = FreshDir();
    const double ms = RunGame(dir);
    std::filesystem::remove_all(dir);
    return ms;
}

template <class F>
void Timed(benchmark::State& state, F run) {
    for (auto _ : state) {
        const double ms = run();
        if (ms < 0.0) {
            state.SkipWithError("no first frame");
            break;
        }
        state.SetIterationTime(ms / 1000.0);
    }
}

void BM_MinimalSdl(benchmark::State& s) { Timed(s, RunMinimal); }
void BM_GameWarm(benchmark::State& s) {
    Timed(s, [] { return RunGame(g_cfg.warmDir); });
}
void BM_GameCold(benchmark::State& s) { Timed(s, RunGameCold); }

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe").parent_path();
    g_cfg.game = (self / ".." / "barricade").string();
    g_cfg.minimal = (self / "bench_startup_minimal").string();
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--game" && i + 1 < argc)
            g_cfg.game = argv[++i];
        else if (a == "--minimal" && i + 1 < argc)
            g_cfg.minimal = argv[++i];
        else if (a == "--rounds" && i + 1 < argc)
            g_cfg.rounds = std::max(1, std::atoi(argv[++i]));
        else if (a == "--menu-seconds" && i + 1 < argc)
            g_cfg.menuSeconds = std::max(0.5, std::atof(argv[++i]));
        else
            rest.push_back(argv[i]);
    }
    if (access(g_cfg.minimal.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "bench_startup: no minimal program at %s (bench/bench_startup.sh builds it)\n",
                     g_cfg.minimal.c_str());
        return 1;
    }
    g_cfg.warmDir = FreshDir();
    if (RunGame(g_cfg.warmDir) < 0.0 || RunMinimal() < 0.0) return 1;  // also fills the warm cache

    benchmark::RegisterBenchmark("BM_MinimalSdl", BM_MinimalSdl)
        ->UseManualTime()
        ->Iterations(g_cfg.rounds)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_GameWarm", BM_GameWarm)
        ->UseManualTime()
        ->Iterations(g_cfg.rounds)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_GameCold", BM_GameCold)
        ->UseManualTime()
        ->Iterations(g_cfg.rounds)
        ->Unit(benchmark::kMillisecond);
    int bargc = static_cast<int>(rest.size());
    benchmark::Initialize(&bargc, rest.data());
    benchmark::RunSpecifiedBenchmarks();

    std::vector<double> minimal, warm, cold;
    for (int r = 0; r < g_cfg.rounds; ++r) {
        minimal.push_back(RunMinimal());
        warm.push_back(RunGame(g_cfg.warmDir));
        cold.push_back(RunGameCold());
    }
    std::filesystem::remove_all(g_cfg.warmDir);
    if (std::count_if(minimal.begin(), minimal.end(), [](double v) { return v < 0; }) ||
        std::count_if(warm.begin(), warm.end(), [](double v) { return v < 0; }) ||
        std::count_if(cold.begin(), cold.end(), [](double v) { return v < 0; }))
        return 1;
    const double m = Median(minimal), w = Median(warm), c = Median(cold);
    std::printf("alternating %d rounds, median time to the first presented frame:\n", g_cfg.rounds);
    std::printf("  minimal SDL program  %7.1f ms\n", m);
    std::printf("  game, warm data dir  %7.1f ms  (%.2fx the minimal program; target <= 1.5x and < 500 ms)\n", w,
                w / m);
    std::printf("  game, empty data dir %7.1f ms  (%.2fx the minimal program, %.2fx a warm start; target <= 1.3x)\n", c,
                c / m, c / w);

    // Memory at the title, in a warm data directory (its cache filled by the runs above).
    const std::string menuDir = FreshDir();
    RunGame(menuDir);
    std::vector<double> gamePeak, minimalPeak;
    for (int r = 0; r < std::min(g_cfg.rounds, 3); ++r) {
        if (RunMinimal() >= 0.0) minimalPeak.push_back(double(g_lastPeakKb));
        if (const long kb = PeakAfter({g_cfg.game, "--data-dir", menuDir, "--quiet"}, g_cfg.menuSeconds); kb > 0)
            gamePeak.push_back(double(kb));
    }
    uintmax_t cacheBytes = 0;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(menuDir + "/cache", ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) cacheBytes += it->file_size(ec);
    std::filesystem::remove_all(menuDir);
    std::printf("peak resident memory (VmHWM, median of %zu):\n", gamePeak.size());
    std::printf("  minimal SDL program  %7.1f MB\n", Median(minimalPeak) / 1024.0);
    std::printf("  game at the title    %7.1f MB  (after %.0f s there; target <= 180 MB)\n", Median(gamePeak) / 1024.0,
                g_cfg.menuSeconds);
    std::printf("data directory cache   %7.1f MB  (target <= 20 MB)\n", double(cacheBytes) / (1024.0 * 1024.0));
    return 0;
}
