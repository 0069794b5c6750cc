#include "app/game_boot.h"

#include <filesystem>
#include <system_error>

#include "content/battle/gameplay_content.h"
#include "content/game_assets.h"
#include "content/game_setup.h"
#include "content/screens/screens_content.h"
#include "data/game_config.h"
#include "data/the_encryption_manager.h"
#include "engine/core/game_object.h"
#include "engine/diag/log.h"
#include "engine/resources/config.h"
#include "engine/resources/file_util.h"
#include "engine/resources/platform_info.h"
#include "engine/resources/settings.h"
#include "screens/main_code_menu.h"
#include "screens/note.h"

namespace barricade {

bool ApplyGlobalOptions(const AppOptions& opts, std::string& error) {
    // The log file keeps every line; the terminal gets warnings and errors only, unless asked.
    eng::Debug::SetQuiet(opts.quiet || !opts.verbose);
    eng::Debug::SetErrorsOnly(opts.quiet);
    if (!opts.dataDir.empty()) eng::PlatformInfo::SetDataDir(opts.dataDir);
    eng::Settings::Reload();
    eng::Config::Reload();
    if (opts.debugMode) eng::Config::Override(config::kBuildMode, "Debug");
    // A key that cannot be used would make a good save look unreadable: stop
    // here, before the save is read or anything in the data directory changes.
    std::string why;
    if (!TheEncryptionManager::CreateRijndaelManaged(&why)) {
        error = std::string("configuration: ") + config::kSaveKey + " must be at least 16 bytes of UTF-8 text (" + why +
                "); nothing was changed";
        return false;
    }
    return true;
}

void StartLogFile() {
    eng::Debug::SetLogFile(eng::PlatformInfo::DataPath("barricade.log"));
    // A player's log then tells which installation ran and where it found its
    // files. In the file only: a command's own output stays what it says.
    const bool quiet = eng::Debug::Quiet();
    eng::Debug::SetQuiet(true);
    eng::Debug::Logf("Last Barricade %s: assets in %s, data in %s", eng::PlatformInfo::Version(),
                     eng::PlatformInfo::AssetsDir().c_str(), eng::PlatformInfo::DataDir().c_str());
    eng::Debug::SetQuiet(quiet);
}

namespace {
// Hands finished background work (music tracks) to the game, on the main thread.
class AssetPoller final : public eng::Component {
protected:
    void Update() override { PollGameAssets(); }
};
}  // namespace

void BootWorld(eng::World& world, const AppOptions& opts) {
    // Without a window no sprite is ever seen: sizes and pivots are enough.
    PrepareGameAssets(AssetOptions{.pixels = !opts.headless});
    RegisterGame(world);
    auto* poller = world.CreateObject("AssetPoller");
    poller->AddComponent<AssetPoller>();
    world.DontDestroyOnLoad(poller);
    if (opts.level > 0) {
        // The developer shortcut: straight into that battle.
        const auto difficulty =
            EnumFromName<TheEnumManager::DIFFICUFT>(opts.difficulty.empty() ? "easy" : opts.difficulty);
        content::StartBattle(world, opts.level - 1, difficulty.value_or(TheEnumManager::DIFFICUFT::easy));
    } else if (!opts.scene.empty()) {
        OpenScene(world, opts.scene);
    } else {
        world.LoadScene(kFirstScene);
    }
    world.ApplyPendingSceneChange();
    if (!opts.giftLink.empty()) content::ReceiveGiftLink(world, opts.giftLink);
    TellIfProgressIsNotSaved(world);
}

bool DataDirWritable() {
    const std::string probe = eng::PlatformInfo::DataPath(".barricade-write-check");
    if (!eng::WriteFileAtomic(probe, "ok")) return false;
    std::error_code ignored;
    std::filesystem::remove(probe, ignored);
    return true;
}

void TellIfProgressIsNotSaved(eng::World& world) {
    MainCode_Menu* title = nullptr;
    for (size_t i = 0; i < world.rootCount() && !title; ++i)
        title = world.root(i)->GetComponentInChildren<MainCode_Menu>();
    if (!title || DataDirWritable()) return;
    eng::Debug::Warnf("data: %s cannot be written; progress will not be saved", eng::PlatformInfo::DataDir().c_str());
    title->TellWhenLoaded(std::string(NameOf(Note::NOTE::progress_not_saved)));
}

}  // namespace barricade
