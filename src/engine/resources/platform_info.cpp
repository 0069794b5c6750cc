/*
 * Works out where the game keeps its data and finds its assets, and supplies a clock that can be
 * pinned. The answers live in file-level variables shared by the whole process: a directory is
 * resolved on first request and kept until a setter or reset changes it. The executable's folder
 * feeds the asset search, so SetExecutablePath has to run before the first AssetsDir call to have
 * an effect.
 */
#include "engine/resources/platform_info.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifndef BARRICADE_VERSION
#define BARRICADE_VERSION "0.1.0"
#endif
#ifndef BARRICADE_SOURCE_ASSETS
#define BARRICADE_SOURCE_ASSETS ""
#endif
// Where `cmake --install` puts the assets, seen from the installed program's
// folder (games/ -> ../share/barricade), so a moved prefix still finds them.
#ifndef BARRICADE_INSTALLED_ASSETS
#define BARRICADE_INSTALLED_ASSETS "../share/barricade"
#endif

namespace fs = std::filesystem;

namespace eng {
namespace {
std::string g_dataDir;
bool g_dataDirSet = false;
std::string g_assetsDir;
std::string g_exeDir;
bool g_pinned = false;
LocalDate g_pinnedDate;
std::time_t g_pinnedUtc = 0;

std::string DefaultDataDir() {
    // A variable that is set but empty counts as unset, here and for the two below.
    if (const char* env = std::getenv("BARRICADE_DATA_DIR"); env && *env) return env;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/barricade";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/barricade";
}
}  // namespace

const std::string& PlatformInfo::DataDir() {
    if (!g_dataDirSet) {
        g_dataDir = DefaultDataDir();
        g_dataDirSet = true;
    }
    // Runs on each call, so a directory deleted meanwhile is made again. A failure is not reported
    // here; the path is returned all the same.
    std::error_code ec;
    fs::create_directories(g_dataDir, ec);
    return g_dataDir;
}

void PlatformInfo::SetDataDir(const std::string& dir) {
    g_dataDir = dir;
    g_dataDirSet = true;
}

void PlatformInfo::ResetDataDir() { g_dataDirSet = false; }

std::string PlatformInfo::DataPath(const std::string& file) { return (fs::path(DataDir()) / file).string(); }

const std::string& PlatformInfo::AssetsDir() {
    if (!g_assetsDir.empty()) return g_assetsDir;
    std::error_code ec;
    // A candidate counts only if it holds a "data" folder. The BARRICADE_ASSETS override is taken
    // without this test.
    auto has = [&](const fs::path& p) { return fs::is_directory(p / "data", ec); };
    if (const char* env = std::getenv("BARRICADE_ASSETS"); env && *env) {
        g_assetsDir = env;
    } else if (!g_exeDir.empty() && has(fs::path(g_exeDir) / "assets")) {
        g_assetsDir = (fs::path(g_exeDir) / "assets").string();
    } else if (!g_exeDir.empty() && has(fs::path(g_exeDir) / BARRICADE_INSTALLED_ASSETS)) {
        // Normalising folds the dots: /opt/x/games with ../share/barricade becomes
        // /opt/x/share/barricade.
        g_assetsDir = (fs::path(g_exeDir) / BARRICADE_INSTALLED_ASSETS).lexically_normal().string();
    } else if (!g_exeDir.empty() && has(fs::path(g_exeDir) / ".." / "assets")) {
        g_assetsDir = (fs::path(g_exeDir) / ".." / "assets").lexically_normal().string();
    } else {
        g_assetsDir = BARRICADE_SOURCE_ASSETS;
    }
    return g_assetsDir;
}

void PlatformInfo::SetAssetsDir(const std::string& dir) { g_assetsDir = dir; }

void PlatformInfo::SetExecutablePath(const std::string& argv0) {
    std::error_code ec;
    // On Linux this link names the running binary whatever the working directory; argv0 is used
    // only when it cannot be read.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0, ec);
    g_exeDir = exe.parent_path().string();
}

const char* PlatformInfo::Version() { return BARRICADE_VERSION; }
const char* PlatformInfo::PackageId() { return "com.lastbarricade.game"; }

LocalDate Clock::Today() {
    if (g_pinned) return g_pinnedDate;
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // std::tm counts years from 1900 and months from 0, so 125 and 0 mean January 2025.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

std::time_t Clock::UtcNow() { return g_pinned ? g_pinnedUtc : std::time(nullptr); }

void Clock::Pin(LocalDate today, std::time_t utc) {
    g_pinned = true;
    g_pinnedDate = today;
    g_pinnedUtc = utc;
}

void Clock::Unpin() { g_pinned = false; }

}  // namespace eng
