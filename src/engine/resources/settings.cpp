/*
 * Keeps typed key-value settings in memory and stores them as one JSON file in the data directory.
 * The first access loads the file; reads and changes then work on the map alone, and nothing
 * reaches the disk until Save. Save compares the new text with what the file last held and skips
 * the write when they match.
 */
#include "engine/resources/settings.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/diag/log.h"
#include "engine/resources/file_util.h"
#include "engine/resources/platform_info.h"

namespace eng {
namespace {
using Value = std::variant<int, float, std::string>;
std::map<std::string, Value> g_values;
bool g_loaded = false;
// The text the store file holds (as read or last written) and where, so a
// Save that would write the same bytes writes nothing.
std::string g_onDisk, g_onDiskPath;

std::string StorePath() { return PlatformInfo::DataPath("settings.json"); }

void EnsureLoaded() {
    if (g_loaded) return;
    // Set before reading, so a missing or bad file is tried once and not on every access.
    g_loaded = true;
    g_values.clear();
    g_onDiskPath.clear();
    std::string text;
    if (!ReadWholeFile(StorePath(), text)) return;
    g_onDisk = text;
    g_onDiskPath = StorePath();
    try {
        const auto doc = nlohmann::json::parse(text);
        for (const auto& [key, v] : doc.items()) {
            // Integers are tested first because is_number is true for them as well. Booleans,
            // nulls, lists and objects are not kept, so the next Save that writes drops them from
            // the file.
            if (v.is_number_integer())
                g_values[key] = v.get<int>();
            else if (v.is_number())
                g_values[key] = v.get<float>();
            else if (v.is_string())
                g_values[key] = v.get<std::string>();
        }
    } catch (const std::exception& e) {
        Debug::Logf("settings: %s is unreadable (%s); starting with defaults", StorePath().c_str(), e.what());
        g_values.clear();
    }
}
}  // namespace

// No conversion between types: a key stored by SetFloat gives the fallback here, although HasKey
// says true.
int Settings::GetInt(const std::string& key, int fallback) {
    EnsureLoaded();
    auto it = g_values.find(key);
    if (it == g_values.end()) return fallback;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return fallback;
}

float Settings::GetFloat(const std::string& key, float fallback) {
    EnsureLoaded();
    auto it = g_values.find(key);
    if (it == g_values.end()) return fallback;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return fallback;
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) {
    EnsureLoaded();
    auto it = g_values.find(key);
    if (it == g_values.end()) return fallback;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return fallback;
}

void Settings::SetInt(const std::string& key, int value) {
    // Loading must come first, since a later load clears the map and would lose this value.
    EnsureLoaded();
    g_values[key] = value;
}
void Settings::SetFloat(const std::string& key, float value) {
    EnsureLoaded();
    g_values[key] = value;
}
void Settings::SetString(const std::string& key, const std::string& value) {
    EnsureLoaded();
    g_values[key] = value;
}

bool Settings::HasKey(const std::string& key) {
    EnsureLoaded();
    return g_values.count(key) != 0;
}

void Settings::DeleteKey(const std::string& key) {
    EnsureLoaded();
    g_values.erase(key);
}
void Settings::DeleteAll() {
    EnsureLoaded();
    g_values.clear();
}

namespace {
bool g_memoryOnly = false;
}

void Settings::KeepInMemory(bool on) { g_memoryOnly = on; }

bool Settings::Save() {
    EnsureLoaded();
    if (g_memoryOnly) return true;
    nlohmann::json doc = nlohmann::json::object();
    // The init-capture gives the lambda a plain reference, as structured bindings cannot be
    // captured directly before C++20.
    for (const auto& [key, v] : g_values) std::visit([&doc, &key = key](const auto& x) { doc[key] = x; }, v);
    std::string text = doc.dump(2) + "\n";
    const std::string path = StorePath();
    // The path is compared too, because the data directory can change between saves.
    if (path == g_onDiskPath && text == g_onDisk) return true;
    const bool ok = WriteFileAtomic(path, text);
    if (!ok) {
        Debug::Logf("settings: could not write %s", path.c_str());
        // Forgetting the path makes the next Save write again, even if the text equals the old
        // contents.
        g_onDiskPath.clear();
        return false;
    }
    g_onDisk = std::move(text);
    g_onDiskPath = path;
    return true;
}

// The next access rereads the file, and changes not yet saved are lost then.
void Settings::Reload() { g_loaded = false; }

}  // namespace eng
