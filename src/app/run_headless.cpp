/*
 * Runs the game without a window for a given number of frames, with scripted input if asked, and
 * can record the session. The script is read first, so a bad one ends with exit code 2 before any
 * world exists. A recording needs its seed set before BootWorld and its tap installed after it.
 */
#include <cstdio>

#include "app/frontends.h"
#include "app/game_boot.h"
#include "app/simulate.h"
#include "engine/core/application.h"
#include "engine/diag/log.h"
#include "engine/input/input_script.h"
#include "platform/headless/headless_runner.h"

namespace barricade {

int RunHeadless(const AppOptions& opts) {
    eng::InputScript script;
    if (!opts.scriptFile.empty()) {
        std::string error;
        if (!script.LoadFile(opts.scriptFile, error)) {
            eng::Debug::Errorf("barricade: script %s: %s", opts.scriptFile.c_str(), error.c_str());
            return 2;
        }
    }
    eng::World world;
    eng::HeadlessRunner runner(world);
    if (!opts.scriptFile.empty()) runner.SetScript(std::move(script));
    sim::Replay recording;
    const bool record = !opts.recordFile.empty();
    const uint64_t seed = record ? SeedSessionForRecording() : 0;
    BootWorld(world, opts);
    if (record) BeginSessionRecording(world, recording, seed, opts);
    eng::FrameStats stats;
    if (opts.stats) runner.SetStats(&stats);
    const long frames = runner.Run(opts.frames);
    if (opts.stats) std::printf("%s\n", stats.Report().c_str());
    eng::Debug::Logf("headless: ran %ld frames (%.2f s of game time)", frames, world.time());
    // A recording that cannot be saved outranks the game's own exit code.
    if (record && EndSessionRecording(recording, opts.recordFile) != 0) return 1;
    return eng::Application::exitCode();
}

}  // namespace barricade
