#pragma once
// Load by path: `Resources::Load<T>("Levels/Configs/Level_3")`. Objects are
// registered under a path, or made on first request by a loader registered
// for a path prefix. A path that maps to nothing (or to another type) yields
// nullptr; the caller skips its step.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace eng {

class Resources {
public:
    template <class T>
    static void Register(const std::string& path, std::shared_ptr<T> object) {
        Entries()[path] = Entry{std::type_index(typeid(T)), std::move(object)};
    }

    /// `loader(path)` is asked for any path starting with `prefix` that has
    /// no entry yet; a null result is remembered as "nothing there" too.
    template <class T>
    static void RegisterLoader(const std::string& prefix,
                               std::function<std::shared_ptr<T>(const std::string&)> loader) {
        Loaders()[std::type_index(typeid(T))].push_back(
            {prefix,
             [loader = std::move(loader)](const std::string& p) -> std::shared_ptr<void> { return loader(p); }});
    }

    template <class T>
    static T* Load(const std::string& path) {
        return static_cast<T*>(Find(path, std::type_index(typeid(T))));
    }

    template <class T>
    static std::shared_ptr<T> LoadShared(const std::string& path) {
        return std::static_pointer_cast<T>(FindShared(path, std::type_index(typeid(T))));
    }

    /// Reads a shipped asset file (relative to the assets directory) as text.
    static bool ReadAssetText(const std::string& relativeFile, std::string& out);
    static std::string AssetPath(const std::string& relativeFile);

    /// Forgets every entry and loader (scene tests and reset use this).
    static void Clear();

private:
    struct Entry {
        std::type_index type{typeid(void)};
        std::shared_ptr<void> object;
    };
    struct Loader {
        std::string prefix;
        std::function<std::shared_ptr<void>(const std::string&)> make;
    };
    static std::unordered_map<std::string, Entry>& Entries();
    static std::unordered_map<std::type_index, std::vector<Loader>>& Loaders();
    static void* Find(const std::string& path, std::type_index type);
    static std::shared_ptr<void> FindShared(const std::string& path, std::type_index type);
};

}  // namespace eng
