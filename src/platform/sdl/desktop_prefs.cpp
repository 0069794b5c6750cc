/*
 * Reads and writes the window preferences as a small JSON object. Loading starts from the defaults
 * and overwrites only what it can read, so a missing or damaged file still yields a window size;
 * saving reports failure to its caller as well as to the log.
 */
#include "platform/sdl/desktop_prefs.h"

#include <nlohmann/json.hpp>

#include "engine/diag/log.h"
#include "engine/resources/file_util.h"
#include "engine/resources/json_fields.h"
#include "engine/resources/platform_info.h"

namespace barricade {

std::string DesktopPrefs::DefaultPath() { return eng::PlatformInfo::DataPath("desktop.json"); }

DesktopPrefs DesktopPrefs::Load(const std::string& path) {
    DesktopPrefs p;
    std::string text;
    if (!eng::ReadWholeFile(path, text)) return p;
    // A bad value costs only itself: the rest of the file still counts.
    std::string firstProblem;
    try {
        const nlohmann::json doc = eng::ParseJson(text, path);
        eng::JsonFields j(doc, path);
        // A throwing read never reaches its assignment: if IntOr rejects the width, it stays 1280
        // while height and fullscreen are still read. Only the first problem is kept, for the
        // single log line.
        const auto lenient = [&](auto read) {
            try {
                read();
            } catch (const eng::JsonError& e) {
                if (firstProblem.empty()) firstProblem = e.what();
            }
        };
        lenient([&] { p.width = j.IntOr("width", p.width, kMinWidth, kMaxSide); });
        lenient([&] { p.height = j.IntOr("height", p.height, kMinHeight, kMaxSide); });
        lenient([&] { p.fullscreen = j.BoolOr("fullscreen", p.fullscreen); });
    } catch (const eng::JsonError& e) {
        // Only a failure before the first field read lands here, so p still holds nothing but
        // defaults.
        eng::Debug::Logf("desktop: %s; using the default window", e.what());
        return p;
    }
    if (!firstProblem.empty()) eng::Debug::Logf("desktop: %s; defaults used for bad values", firstProblem.c_str());
    return p;
}

bool DesktopPrefs::Save(const std::string& path) const {
    const nlohmann::json j = {{"width", width}, {"height", height}, {"fullscreen", fullscreen}};
    if (eng::WriteFileAtomic(path, j.dump(2) + "\n")) return true;
    eng::Debug::Logf("desktop: cannot write %s", path.c_str());
    return false;
}

}  // namespace barricade
