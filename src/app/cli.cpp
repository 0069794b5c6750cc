#include "app/cli.h"

#include <cstdio>
#include <iostream>

#include "app/frontends.h"
#include "app/game_boot.h"
#include "app/options.h"
#include "app/simulate.h"
#include "engine/resources/platform_info.h"

namespace barricade {

int RunSaveShow(const AppOptions& opts);  // app/save_show.cpp

int RunCommandLine(int argc, char** argv) {
    eng::PlatformInfo::SetExecutablePath(argc > 0 ? argv[0] : "barricade");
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
    if (opts.version) {
        std::printf("Last Barricade %s (%s)\n", eng::PlatformInfo::Version(), eng::PlatformInfo::PackageId());
        return 0;
    }
    ApplyGlobalOptions(opts);
    if (opts.command == "save-show") return RunSaveShow(opts);
    if (opts.command == "simulate") return RunSimulate(opts);
    if (!opts.replayFile.empty()) return RunReplay(opts);
#ifdef BARRICADE_HAS_WINDOW
    if (!opts.headless) return opts.recordFile.empty() ? RunWindowed(opts) : RunWindowedRecording(opts);
#endif
    return RunHeadless(opts);
}

}  // namespace barricade
