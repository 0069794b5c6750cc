// Opens the window frontend and the sound output, which live in modules next
// to the program (or, in the browser build, are linked in: a page loads no
// modules).
#ifdef BARRICADE_HAS_WINDOW
#ifdef BARRICADE_WINDOW_LINKED
#include "app/frontends.h"
#include "platform/sdl/sound_entry.h"

namespace barricade {

int RunWindowFrontend(const WindowOptions& opts, const std::function<void(eng::World&)>& boot) {
    return RunWindowedWith(opts, boot);
}

SoundModule LoadSoundModule() { return {&barricade_open_sound, {}}; }

}  // namespace barricade
#else
#include <dlfcn.h>

#include <cstdio>
#include <filesystem>

#include "app/frontends.h"

namespace barricade {
namespace {

// One of the game's modules: beside the program in a build tree, in its
// private library folder once installed. Null, with the loader's reason, when
// it cannot be opened. It stays loaded: what it registers lives until the
// program ends.
void* OpenModule(const char* file, std::string& error) {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::filesystem::path here = ec ? std::filesystem::path(".") : exe.parent_path();
    std::string path = (here / file).string();
#ifdef BARRICADE_INSTALLED_MODULE_DIR
    if (!std::filesystem::exists(path, ec))
        path = (here / BARRICADE_INSTALLED_MODULE_DIR / file).lexically_normal().string();
#endif
    // RTLD_NOW: a module that does not match this program fails here, not mid-game.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) error = dlerror();
    return module;
}

}  // namespace

int RunWindowFrontend(const WindowOptions& opts, const std::function<void(eng::World&)>& boot) {
    std::string error;
    void* module = OpenModule(BARRICADE_WINDOW_MODULE, error);
    if (!module) {
        std::fprintf(stderr, "barricade: cannot open the window frontend (%s); --headless runs without it\n",
                     error.c_str());
        return 2;
    }
    using Entry = int (*)(const WindowOptions*, const std::function<void(eng::World&)>*);
    auto entry = reinterpret_cast<Entry>(dlsym(module, "barricade_run_windowed"));
    if (!entry) {
        std::fprintf(stderr, "barricade: %s is not the window frontend\n", BARRICADE_WINDOW_MODULE);
        return 2;
    }
    return entry(&opts, &boot);
}

SoundModule LoadSoundModule() {
    SoundModule sound;
    void* module = OpenModule(BARRICADE_SOUND_MODULE, sound.error);
    if (!module) return sound;
    sound.open = reinterpret_cast<SoundOpener>(dlsym(module, "barricade_open_sound"));
    if (!sound.open) sound.error = std::string(BARRICADE_SOUND_MODULE) + " is not the sound output";
    return sound;
}

}  // namespace barricade
#endif
#endif
