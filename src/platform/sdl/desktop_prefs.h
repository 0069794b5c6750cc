#pragma once
// Window preferences of the desktop build (size, fullscreen), kept in a file
// of their own: the game's settings store holds only the game's keys.
#include <string>

namespace barricade {

struct DesktopPrefs {
    static constexpr int kDefaultWidth = 1280, kDefaultHeight = 720;
    static constexpr int kMinWidth = 320, kMinHeight = 180;
    static constexpr int kMaxSide = 16384;

    int width = kDefaultWidth;  // windowed size in window coordinates
    int height = kDefaultHeight;
    bool fullscreen = false;

    /// Missing file: defaults, silently. A damaged file or bad values: defaults
    /// for what is wrong, one log line.
    static DesktopPrefs Load(const std::string& path);
    bool Save(const std::string& path) const;
    /// The file in the data directory.
    static std::string DefaultPath();

    bool operator==(const DesktopPrefs&) const = default;
};

}  // namespace barricade
