#pragma once
// The key-value settings store: int, float and string values kept in memory
// and written to `settings.json` in the data directory on Save().
#include <string>

namespace eng {

class Settings {
public:
    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0.f);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    /// Writes the store atomically (temporary file, then rename); a store
    /// file that already holds these values is left untouched.
    static bool Save();
    /// While on, Save() keeps the values in memory only (runs that must not
    /// touch the player's settings: the simulator, replay checks).
    static void KeepInMemory(bool on);
    /// Drops the in-memory copy so the next read loads the file again
    /// (tests and a data-directory change use this).
    static void Reload();
};

}  // namespace eng
