#pragma once
// Facts about the installation: where private data lives, where the shipped
// assets are, the app's version and package id, and the clock.
#include <cstdint>
#include <ctime>
#include <string>

namespace eng {

class PlatformInfo {
public:
    /// `$XDG_DATA_HOME/barricade` (default `~/.local/share/barricade`) unless
    /// overridden by `--data-dir` or `BARRICADE_DATA_DIR`. Created on first use.
    static const std::string& DataDir();
    /// Overrides the data directory (the command line calls this).
    static void SetDataDir(const std::string& dir);
    /// Resolves the default from the environment again (tests use this).
    static void ResetDataDir();
    /// Joins a file name onto the data directory.
    static std::string DataPath(const std::string& file);

    /// Directory holding the shipped `assets/`: `BARRICADE_ASSETS`, then next
    /// to the executable, then the installed layout beside it (`../share/barricade`),
    /// then one level up (the build tree), then the source tree it was built from.
    static const std::string& AssetsDir();
    static void SetAssetsDir(const std::string& dir);
    static void SetExecutablePath(const std::string& argv0);

    static const char* Version();
    static const char* PackageId();
};

struct LocalDate {
    int year = 1970, month = 1, day = 1;
};

/// Wall-clock facts the game may read (today's date, UTC now). Tests pin it.
class Clock {
public:
    static LocalDate Today();
    static std::time_t UtcNow();
    /// Pins the clock to a local date (and a UTC time) until Unpin().
    static void Pin(LocalDate today, std::time_t utc = 0);
    static void Unpin();
};

}  // namespace eng
