/*
 * Resolves a key to text through overrides, then the environment, then a map parsed from the file,
 * and converts that text anew on each request. The first layer holding the key wins, even when its
 * value is empty. The file is parsed lazily, by the first lookup that gets past the other two
 * layers.
 */
#include "engine/resources/config.h"

#include <cctype>
#include <cstdlib>
#include <map>
#include <sstream>

#include "engine/resources/file_util.h"
#include "engine/resources/platform_info.h"

namespace eng {
namespace {
std::map<std::string, std::string> g_file;
std::map<std::string, std::string> g_overrides;
bool g_loaded = false;

std::string Trim(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

void EnsureLoaded() {
    if (g_loaded) return;
    // Set before the read, so a missing file is not tried again on every lookup.
    g_loaded = true;
    g_file.clear();
    std::string text;
    if (!ReadWholeFile(PlatformInfo::DataPath("barricade.cfg"), text)) return;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const std::string t = Trim(line);
        if (t.empty() || t[0] == '#') continue;
        const auto eq = t.find('=');
        if (eq == std::string::npos) continue;
        // Splits at the first '=', so "a = b=c" stores "b=c" under "a"; a repeated key keeps its
        // last value.
        g_file[Trim(t.substr(0, eq))] = Trim(t.substr(eq + 1));
    }
}

bool Lookup(const std::string& key, std::string& out) {
    if (auto it = g_overrides.find(key); it != g_overrides.end()) {
        out = it->second;
        return true;
    }
    // For example, "audio.volume" is looked up as BARRICADE_AUDIO_VOLUME.
    std::string env = "BARRICADE_";
    for (char c : key) env += c == '.' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (const char* v = std::getenv(env.c_str())) {
        out = v;
        return true;
    }
    EnsureLoaded();
    if (auto it = g_file.find(key); it != g_file.end()) {
        out = it->second;
        return true;
    }
    return false;
}
}  // namespace

std::string Config::GetString(const std::string& key, const std::string& fallback) {
    std::string v;
    return Lookup(key, v) ? v : fallback;
}

int Config::GetInt(const std::string& key, int fallback) {
    std::string v;
    if (!Lookup(key, v)) return fallback;
    char* end = nullptr;
    const long n = std::strtol(v.c_str(), &end, 10);
    // The whole text must be consumed: "12px" stops at 'p' and gives the fallback. Empty text
    // needs its own test, because end then already points at the terminator.
    return (end && *end == '\0' && !v.empty()) ? static_cast<int>(n) : fallback;
}

bool Config::GetBool(const std::string& key, bool fallback) {
    std::string v;
    if (!Lookup(key, v)) return fallback;
    for (auto& c : v) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (v == "1" || v == "true" || v == "yes" || v == "on") return true;
    if (v == "0" || v == "false" || v == "no" || v == "off") return false;
    return fallback;
}

void Config::Override(const std::string& key, const std::string& value) { g_overrides[key] = value; }
void Config::ClearOverrides() { g_overrides.clear(); }
// The old map stays until EnsureLoaded() next runs and clears it; overrides are kept.
void Config::Reload() { g_loaded = false; }

}  // namespace eng
