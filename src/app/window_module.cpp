// Opens the window frontend, which lives in a module next to the program
// (or, in the browser build, is linked in: a page loads no modules).
#ifdef BARRICADE_HAS_WINDOW
#ifdef BARRICADE_WINDOW_LINKED
#include "app/frontends.h"

namespace barricade {

int RunWindowFrontend(const WindowOptions& opts, const std::function<void(eng::World&)>& boot) {
    return RunWindowedWith(opts, boot);
}

}  // namespace barricade
#else
#include <dlfcn.h>

#include <cstdio>
#include <filesystem>

#include "app/frontends.h"

namespace barricade {

int RunWindowFrontend(const WindowOptions& opts, const std::function<void(eng::World&)>& boot) {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::filesystem::path here = ec ? std::filesystem::path(".") : exe.parent_path();
    // Beside the program in a build tree; in its private library folder once installed.
    std::string path = (here / BARRICADE_WINDOW_MODULE).string();
#ifdef BARRICADE_INSTALLED_MODULE_DIR
    if (!std::filesystem::exists(path, ec))
        path = (here / BARRICADE_INSTALLED_MODULE_DIR / BARRICADE_WINDOW_MODULE).lexically_normal().string();
#endif
    // RTLD_NOW: a module that does not match this program fails here, not mid-game.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        std::fprintf(stderr, "barricade: cannot open the window frontend (%s); --headless runs without it\n",
                     dlerror());
        return 2;
    }
    using Entry = int (*)(const WindowOptions*, const std::function<void(eng::World&)>*);
    auto entry = reinterpret_cast<Entry>(dlsym(module, "barricade_run_windowed"));
    if (!entry) {
        std::fprintf(stderr, "barricade: %s is not the window frontend\n", path.c_str());
        return 2;
    }
    // The module stays loaded: what it registered lives until the program ends.
    return entry(&opts, &boot);
}

}  // namespace barricade
#endif
#endif
