#include "platform/sdl/desktop_prefs.h"

#include <nlohmann/json.hpp>

#include "engine/diag/log.h"
#include "engine/resources/file_util.h"
#include "engine/resources/platform_info.h"

namespace barricade {

std::string DesktopPrefs::DefaultPath() { return eng::PlatformInfo::DataPath("desktop.json"); }

DesktopPrefs DesktopPrefs::Load(const std::string& path) {
    DesktopPrefs p;
    std::string text;
    if (!eng::ReadWholeFile(path, text)) return p;
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        eng::Debug::Logf("desktop: %s is not a JSON object; using the default window", path.c_str());
        return p;
    }
    bool bad = false;
    const auto side = [&](const char* key, int min, int& out) {
        if (!j.contains(key)) return;
        const auto& v = j[key];
        if (v.is_number_integer() && v.get<long long>() >= min && v.get<long long>() <= kMaxSide)
            out = v.get<int>();
        else
            bad = true;
    };
    side("width", kMinWidth, p.width);
    side("height", kMinHeight, p.height);
    if (j.contains("fullscreen")) {
        if (j["fullscreen"].is_boolean()) p.fullscreen = j["fullscreen"].get<bool>();
        else bad = true;
    }
    if (bad) eng::Debug::Logf("desktop: %s holds values out of range; defaults used for them", path.c_str());
    return p;
}

bool DesktopPrefs::Save(const std::string& path) const {
    const nlohmann::json j = {{"width", width}, {"height", height}, {"fullscreen", fullscreen}};
    if (eng::WriteFileAtomic(path, j.dump(2) + "\n")) return true;
    eng::Debug::Logf("desktop: cannot write %s", path.c_str());
    return false;
}

}  // namespace barricade
