// The window frontend's entry when it is built as a module of its own: the
// game loads that module only when it opens a window, so a run without one
// (headless, the simulator) never loads SDL and the libraries behind it.
#include "platform/sdl/sdl_frontend.h"

extern "C" __attribute__((visibility("default"))) int barricade_run_windowed(
    const barricade::WindowOptions* opts, const std::function<void(eng::World&)>* boot) {
    return barricade::RunWindowedWith(*opts, *boot);
}
