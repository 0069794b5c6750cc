#include <SDL.h>

#include "app/frontends.h"
#include "app/game_boot.h"
#include "engine/core/application.h"
#include "engine/diag/log.h"

namespace barricade {

// First window frontend: opens the window, feeds the mouse to the touch model
// and runs the frame loop; drawing arrives with the renderer.
int RunWindowed(const AppOptions& opts) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        eng::Debug::Logf("window: cannot start video (%s)", SDL_GetError());
        return 1;
    }
    SDL_Window* win = SDL_CreateWindow("Last Barricade", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!win) {
        eng::Debug::Logf("window: cannot open a window (%s)", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_Renderer* ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!ren) ren = SDL_CreateRenderer(win, -1, 0);
    eng::Application::hasWindow() = true;
    eng::World world;
    BootWorld(world, opts);
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    long frames = 0;
    while (!eng::Application::quitRequested()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) eng::Application::Quit();
            else if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT)
                world.input().TouchDown({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            else if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT)
                world.input().TouchUp({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            else if (e.type == SDL_MOUSEMOTION)
                world.input().TouchMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        world.Step(static_cast<float>((now - last) / freq));
        last = now;
        if (ren) {
            SDL_SetRenderDrawColor(ren, 20, 24, 32, 255);
            SDL_RenderClear(ren);
            SDL_RenderPresent(ren);
        }
        if (opts.frames >= 0 && ++frames >= opts.frames) break;
    }
    if (ren) SDL_DestroyRenderer(ren);
    SDL_DestroyWindow(win);
    SDL_Quit();
    return 0;
}

}  // namespace barricade
