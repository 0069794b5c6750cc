// Recording a play session and playing recordings back.
#include <chrono>
#include <cstdio>

#include "app/frontends.h"
#include "app/game_boot.h"
#include "app/simulate.h"
#include "battle/main_code_gameplay.h"
#include "engine/diag/log.h"
#include "engine/math/random.h"
#include "engine/resources/settings.h"
#include "platform/headless/headless_runner.h"
#include "sound/music_manager.h"
#include "sound/the_sound_manager.h"
#ifdef BARRICADE_HAS_WINDOW
#include "platform/sdl/sdl_frontend.h"
#endif

namespace barricade {

namespace {

// A fresh seed for a recorded session; the file keeps it.
uint64_t SessionSeed() {
    // The mask clears the top bit, so the seed also fits a signed 64-bit integer.
    return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) & 0x7fffffffffffffffull;
}

// Walks both hash lists once: `j` only moves forward, so both must be in rising order of seconds.
// If seconds 1, 2 and 3 were recorded and the new run has only 1 and 2, the third step runs `j`
// off the end and fails.
bool CheckReplay(const sim::Replay& want, const sim::Replay& got, std::string& why) {
    size_t j = 0;
    for (const auto& [second, hash] : want.hashes) {
        while (j < got.hashes.size() && got.hashes[j].first < second) ++j;
        if (j >= got.hashes.size() || got.hashes[j].first != second) {
            why = "second " + std::to_string(second) + ": the replay ended before it";
            return false;
        }
        if (got.hashes[j].second != hash) {
            char buf[160];
            std::snprintf(buf, sizeof buf, "second %ld: state %016llx, recorded %016llx", second,
                          static_cast<unsigned long long>(got.hashes[j].second), static_cast<unsigned long long>(hash));
            why = buf;
            return false;
        }
    }
    if (got.outcome != want.outcome) {
        why = "outcome " + got.outcome + ", recorded " + want.outcome;
        return false;
    }
    return true;
}

}  // namespace

/// Starts recording a session of the game in this world (after BootWorld).
void BeginSessionRecording(eng::World& world, sim::Replay& rep, uint64_t seed, const AppOptions& opts) {
    rep = sim::Replay{};
    rep.seed = seed;
    rep.level = opts.level;
    // The name is stored filled in, because RunSimBattle refuses a difficulty it cannot look up.
    rep.difficulty = opts.difficulty.empty() ? "easy" : opts.difficulty;
    rep.screen = world.input().screenSize();
    rep.sound = eng::Settings::GetString(TheSoundManager::kKey, "on") != "off";
    rep.music = eng::Settings::GetString(MusicManager::kKey, "on") != "off";
    rep.speed = MainCode_Gameplay::RememberedSpeed();
    rep.recordXml = sim::StartingRecordXml();
    // RunReplay sets this same step for a watched replay; with another one the recorded input
    // would meet a different battle.
    world.fixedDeltaTime = 1.f / 60.f;
    sim::FrameTap& tap = sim::FrameTap::Get();
    tap.Install(world);
    tap.recorder = std::make_unique<sim::InputRecorder>(rep);
    tap.hashing = true;
    // Holds `rep` by reference, so the caller must keep it alive and in place until
    // EndSessionRecording clears the callback.
    tap.onHash = [&rep](long second, uint64_t h) { rep.hashes.emplace_back(second, h); };
}

// Closes what BeginSessionRecording opened and writes the file, returning 0 or, if saving fails, 1
// as an exit code. The tap is shared by the whole process and would otherwise keep pointing at the
// caller's `rep` after it is gone.
int EndSessionRecording(sim::Replay& rep, const std::string& path) {
    sim::FrameTap& tap = sim::FrameTap::Get();
    rep.frames = tap.lastFrame;
    rep.outcome = tap.outcome ? tap.outcome->outcome : "none";
    tap.recorder.reset();
    tap.onHash = nullptr;
    tap.hashing = false;
    std::string error;
    if (!rep.Save(path, error)) {
        std::fprintf(stderr, "barricade: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

/// The seed a recorded session starts from (set before the world boots).
uint64_t SeedSessionForRecording() {
    const uint64_t seed = SessionSeed();
    // The seed also goes back to the caller, so that BeginSessionRecording can store the very
    // number the generator started from.
    eng::Random::InitState(seed);
    return seed;
}

// `rep` lives outside the start-up callback because the session goes on after that returns. A
// failing exit code from the window wins over a failed save; without window support the result is
// 2.
int RunWindowedRecording(const AppOptions& opts) {
#ifdef BARRICADE_HAS_WINDOW
    sim::Replay rep;
    const int rc = RunWindowFrontend(WindowOptionsFrom(opts), [&rep, &opts](eng::World& world) {
        const uint64_t seed = SeedSessionForRecording();
        BootWorld(world, opts);
        BeginSessionRecording(world, rep, seed, opts);
    });
    const int saved = EndSessionRecording(rep, opts.recordFile);
    return rc != 0 ? rc : saved;
#else
    (void)opts;
    return 2;
#endif
}

// Returns 2 for a recording that does not load and 1 for a battle that cannot run or does not
// match. A windowed run only shows the session; --headless, --verify or a build without a window
// goes on to the simulated battle below.
int RunReplay(const AppOptions& opts) {
    sim::Replay rep;
    std::string error;
    if (!rep.Load(opts.replayFile, error)) {
        std::fprintf(stderr, "barricade: %s\n", error.c_str());
        return 2;
    }
#ifdef BARRICADE_HAS_WINDOW
    if (!opts.headless && !opts.verify) {
        // Watching: the recorded player record and seed, the touches fitted to the window.
        return RunWindowFrontend(WindowOptionsFrom(opts), [&rep, &opts](eng::World& world) {
            eng::Settings::SetString(TheSoundManager::kKey, rep.sound ? "on" : "off");
            eng::Settings::SetString(MusicManager::kKey, rep.music ? "on" : "off");
            eng::Settings::SetFloat(MainCode_Gameplay::kSpeedKey, rep.speed);
            AppOptions boot = opts;
            boot.level = rep.level;
            boot.difficulty = rep.difficulty;
            std::string why;
            // A bad record is only logged: the in-memory files are already emptied by then, so the
            // game goes on without a save.
            if (!UseRecordInMemory(rep.recordXml, why)) eng::Debug::Logf("replay: %s", why.c_str());
            sim::PrepareRandomFor(&rep);
            // Seeded right before the boot, as in a recording, so BootWorld draws the same
            // numbers.
            eng::Random::InitState(rep.seed);
            BootWorld(world, boot);
            world.fixedDeltaTime = 1.f / 60.f;
            sim::FrameTap& tap = sim::FrameTap::Get();
            tap.Install(world);
            tap.playback = std::make_unique<sim::InputPlayback>(rep);
            tap.playbackScreen = rep.screen;
        });
    }
#endif
    eng::Debug::SetQuiet(true);
    UseSimulatorData(opts.dataDir);
    SimBattle b;
    b.level = rep.level;
    b.difficulty = rep.difficulty;
    b.seed = rep.seed;
    b.recordXml = rep.recordXml;
    b.playback = &rep;
    SimResult r;
    if (!RunSimBattle(b, r, error)) {
        std::fprintf(stderr, "barricade: %s\n", error.c_str());
        return 1;
    }
    if (opts.verify) {
        std::string why;
        if (!CheckReplay(rep, r.replay, why)) {
            std::printf("replay %s: DIFFERS at %s\n", opts.replayFile.c_str(), why.c_str());
            return 1;
        }
        std::printf("replay %s: verified, %zu state hashes over %ld frames, outcome %s\n", opts.replayFile.c_str(),
                    rep.hashes.size(), rep.frames, rep.outcome.c_str());
        return 0;
    }
    std::printf("%s\n", FormatResult(r, false).c_str());
    return 0;
}

}  // namespace barricade
