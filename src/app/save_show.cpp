#include <cstdio>
#include <string>

#include "app/options.h"
#include "data/player_data_xml.h"
#include "data/save_file.h"
#include "data/the_data_manager.h"
#include "data/the_encryption_manager.h"
#include "engine/diag/log.h"
#include "engine/resources/file_util.h"
#include "engine/resources/platform_info.h"
#include "engine/resources/settings.h"

namespace barricade {

// Read-only: prints the decrypted XML of the save file; never touches it.
int RunSaveShow(const AppOptions&) {
    const std::string path = eng::PlatformInfo::DataPath(TheDataManager::kSaveFileName);
    SaveFileSystem& fs = SaveFileSystem::Posix();
    if (!fs.Exists(path)) {
        std::fprintf(stderr, "barricade: no save file at %s\n", path.c_str());
        return 1;
    }
    std::string xml, why;
    if (!SaveStore(fs).DecryptFile(path, xml, why) || !DeserializePlayerData(xml, why)) {
        std::fprintf(stderr, "barricade: the save file %s is unreadable: %s\n", path.c_str(), why.c_str());
        return 1;
    }
    std::fwrite(xml.data(), 1, xml.size(), stdout);
    if (!xml.empty() && xml.back() != '\n') std::fputc('\n', stdout);
    return 0;
}

// A player's backup: the save's bytes as they are (still encrypted), written
// safely to FILE. A regular file there is replaced; a link is never followed.
int RunSaveExport(const AppOptions& opts) {
    const std::string path = eng::PlatformInfo::DataPath(TheDataManager::kSaveFileName);
    SaveFileSystem& fs = SaveFileSystem::Posix();
    std::string bytes;
    if (!fs.Exists(path) || !fs.ReadAll(path, bytes)) {
        std::fprintf(stderr, "barricade: no save file at %s to export\n", path.c_str());
        return 1;
    }
    std::string why;
    if (!eng::WriteFileAtomic(opts.saveFile, bytes, &why)) {
        std::fprintf(stderr, "barricade: cannot export the save: %s\n", why.c_str());
        return 1;
    }
    std::printf("exported %s to %s\n", path.c_str(), opts.saveFile.c_str());
    return 0;
}

// Restores a backup: FILE must read completely (key, encryption, XML, value
// bounds) before anything changes; it is then installed by the crash-safe
// save, which keeps the current save as the backup. The caller holds the
// data directory's lock, so no running game saves over it meanwhile.
int RunSaveImport(const AppOptions& opts) {
    // The player's own file may be a link (to removable storage, say): it is only read.
    std::string text, why;
    if (!eng::ReadWholeFile(opts.saveFile, text)) {
        std::fprintf(stderr, "barricade: cannot read %s (missing, unreadable or not a regular file)\n",
                     opts.saveFile.c_str());
        return 1;
    }
    std::unique_ptr<ThePlayerData> record;
    const auto xml = TheEncryptionManager::DecryptData(text, &why);
    if (!xml || !(record = DeserializePlayerData(*xml, why))) {
        std::fprintf(stderr, "barricade: %s is not a save this game can use: %s\n", opts.saveFile.c_str(), why.c_str());
        return 1;
    }
    // A data directory that never saw a start would delete the save on the
    // first one (a file left from an earlier installation is not used).
    if (eng::Settings::GetInt(TheDataManager::kFirstTimeKey, 0) == 0) {
        eng::Settings::SetInt(TheDataManager::kFirstTimeKey, 1);
        if (!eng::Settings::Save()) {
            std::fprintf(stderr, "barricade: cannot write the settings in %s\n", eng::PlatformInfo::DataDir().c_str());
            return 1;
        }
    }
    const std::string path = eng::PlatformInfo::DataPath(TheDataManager::kSaveFileName);
    eng::Debug::SetQuiet(true);  // the outcome is told below, once
    const bool saved = SaveStore(SaveFileSystem::Posix()).Write(path, *record);
    if (!saved) {
        std::fprintf(stderr, "barricade: could not install the save (%s); nothing was replaced\n",
                     eng::Debug::LastLine().c_str());
        return 1;
    }
    std::printf("imported %s as %s (the previous save is kept as %s)\n", opts.saveFile.c_str(), path.c_str(),
                SaveStore::BackupPath(path).c_str());
    return 0;
}

}  // namespace barricade
