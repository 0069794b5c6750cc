#pragma once
// Read-only configuration: values with built-in defaults that a player or a
// tester may override, first by `barricade.cfg` in the data directory
// (`key = value` lines, `#` comments), then by environment variables named
// `BARRICADE_` + the key in upper case with dots as underscores.
// Keys the game reads are declared once, with their defaults, in the
// game's own configuration header, never scattered as literals.
#include <string>

namespace eng {

class Config {
public:
    static std::string GetString(const std::string& key, const std::string& fallback);
    static int GetInt(const std::string& key, int fallback);
    static bool GetBool(const std::string& key, bool fallback);
    /// Test and command-line hook: a value that wins over file and environment.
    static void Override(const std::string& key, const std::string& value);
    static void ClearOverrides();
    /// Drops the cached configuration file so it is read again.
    static void Reload();
};

}  // namespace eng
