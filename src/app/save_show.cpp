#include <cstdio>
#include <string>

#include "app/options.h"
#include "data/player_data_xml.h"
#include "data/save_file.h"
#include "data/the_data_manager.h"
#include "engine/resources/platform_info.h"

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

}  // namespace barricade
