/*
 * Hands out shared objects by path and type, from a registry filled by hand or by prefix loaders.
 * A request tries the stored entry first, then the loaders for that type, and keeps what a loader
 * makes. The registry owns a reference, so a raw pointer from Find can dangle after Clear.
 */
#include "engine/resources/resources.h"

#include <filesystem>

#include "engine/resources/file_util.h"
#include "engine/resources/platform_info.h"

namespace eng {

std::unordered_map<std::string, Resources::Entry>& Resources::Entries() {
    static std::unordered_map<std::string, Entry> entries;
    return entries;
}

std::unordered_map<std::type_index, std::vector<Resources::Loader>>& Resources::Loaders() {
    static std::unordered_map<std::type_index, std::vector<Loader>> loaders;
    return loaders;
}

std::shared_ptr<void> Resources::FindShared(const std::string& path, std::type_index type) {
    auto& entries = Entries();
    // The type must match because callers cast the void pointer straight back to T.
    if (auto it = entries.find(path); it != entries.end() && it->second.type == type) return it->second.object;
    auto lit = Loaders().find(type);
    if (lit == Loaders().end()) return nullptr;
    // Longest matching prefix wins, so a specific loader can shadow a general one.
    const Loader* best = nullptr;
    // For "Levels/Configs/Level_3", prefix "Levels/Configs/" beats "Levels/". Between equal
    // prefixes the first registered stays.
    for (const auto& l : lit->second)
        if (path.compare(0, l.prefix.size(), l.prefix) == 0 && (!best || l.prefix.size() > best->prefix.size()))
            best = &l;
    if (!best) return nullptr;
    auto obj = best->make(path);
    // A null result is not stored, so the next request runs the loader again.
    if (obj) entries[path] = Entry{type, obj};
    return obj;
}

void* Resources::Find(const std::string& path, std::type_index type) { return FindShared(path, type).get(); }

std::string Resources::AssetPath(const std::string& relativeFile) {
    return (std::filesystem::path(PlatformInfo::AssetsDir()) / relativeFile).string();
}

bool Resources::ReadAssetText(const std::string& relativeFile, std::string& out) {
    return ReadWholeFile(AssetPath(relativeFile), out);
}

void Resources::Clear() {
    Entries().clear();
    Loaders().clear();
}

}  // namespace eng
