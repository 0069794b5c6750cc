#include "app/game_boot.h"

#include "content/game_setup.h"
#include "engine/diag/log.h"
#include "engine/resources/config.h"
#include "engine/resources/platform_info.h"
#include "engine/resources/settings.h"

namespace barricade {

void ApplyGlobalOptions(const AppOptions& opts) {
    eng::Debug::SetQuiet(opts.quiet);
    if (!opts.dataDir.empty()) eng::PlatformInfo::SetDataDir(opts.dataDir);
    eng::Settings::Reload();
    eng::Config::Reload();
    if (opts.debugMode) eng::Config::Override("build.mode", "Debug");
    eng::Debug::SetLogFile(eng::PlatformInfo::DataPath("barricade.log"));
}

void BootWorld(eng::World& world, const AppOptions& opts) {
    RegisterGame(world);
    (void)opts;
    world.LoadScene(kFirstScene);
    world.ApplyPendingSceneChange();
}

}  // namespace barricade
