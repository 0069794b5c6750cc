#include "app/cli.h"

#include <csignal>
#include <cstdio>
#include <iostream>

#include "app/frontends.h"
#include "app/game_boot.h"
#include "app/man_page.h"
#include "app/options.h"
#include "app/simulate.h"
#include "engine/resources/file_util.h"
#include "engine/resources/platform_info.h"

namespace barricade {

int RunSaveShow(const AppOptions& opts);    // app/save_show.cpp
int RunSaveExport(const AppOptions& opts);  // app/save_show.cpp
int RunSaveImport(const AppOptions& opts);  // app/save_show.cpp

namespace {

// A game that writes the save holds this lock for its whole run, so two
// games on one data directory cannot race on the save's rename.
constexpr const char* kLockFileName = "barricade.lock";

bool WritesTheSave(const AppOptions& opts) {
    // Replays and the simulator keep their record in memory.
    return opts.command == "save-import" || (opts.command == "play" && opts.replayFile.empty());
}

}  // namespace

int RunCommandLine(int argc, char** argv) {
    eng::PlatformInfo::SetExecutablePath(argc > 0 ? argv[0] : "barricade");
    // Under a file-size limit a write then fails with EFBIG, and a failed save
    // keeps the previous one, instead of the signal killing the game mid-save.
    std::signal(SIGXFSZ, SIG_IGN);
    AppOptions opts;
    std::string error;
    if (!ParseOptions(argc, argv, opts, error)) {
        std::fprintf(stderr, "barricade: %s\n", error.c_str());
        return 2;
    }
    if (opts.help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    if (opts.helpMan) {
        std::fputs(ManPageFromUsage(UsageText(), eng::PlatformInfo::Version()).c_str(), stdout);
        return 0;
    }
    if (opts.version) {
        std::printf("Last Barricade %s (%s)\n", eng::PlatformInfo::Version(), eng::PlatformInfo::PackageId());
        return 0;
    }
    if (!ApplyGlobalOptions(opts, error)) {
        std::fprintf(stderr, "barricade: %s\n", error.c_str());
        return 2;
    }
    eng::FileLock lock;
    if (WritesTheSave(opts)) {
        const std::string path = eng::PlatformInfo::DataPath(kLockFileName);
        switch (lock.TryAcquire(path, error)) {
            case eng::FileLock::Result::Acquired:
                break;
            case eng::FileLock::Result::Busy:
                std::fprintf(stderr, "barricade: another game is running on the data directory %s; close it first\n",
                             eng::PlatformInfo::DataDir().c_str());
                return 1;
            case eng::FileLock::Result::Failed:
                std::fprintf(stderr, "barricade: cannot lock the data directory: %s\n", error.c_str());
                return 1;
        }
    }
    StartLogFile();
    if (opts.command == "save-show") return RunSaveShow(opts);
    if (opts.command == "save-export") return RunSaveExport(opts);
    if (opts.command == "save-import") return RunSaveImport(opts);
    if (opts.command == "simulate") return RunSimulate(opts);
    if (!opts.replayFile.empty()) return RunReplay(opts);
#ifdef BARRICADE_HAS_WINDOW
    if (!opts.headless) return opts.recordFile.empty() ? RunWindowed(opts) : RunWindowedRecording(opts);
#endif
    return RunHeadless(opts);
}

}  // namespace barricade
