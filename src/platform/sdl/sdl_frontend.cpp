#include "platform/sdl/sdl_frontend.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/audio/audio.h"
#include "engine/core/application.h"
#include "engine/core/threads.h"
#include "engine/diag/frame_stats.h"
#include "engine/diag/log.h"
#include "engine/input/input_script.h"
#include "engine/render/png.h"
#include "engine/render/render_system.h"
#include "engine/resources/clipboard.h"
#include "engine/resources/file_util.h"
#include "engine/resources/platform_info.h"
#include "platform/sdl/desktop_prefs.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_render_backend.h"

namespace barricade {
namespace {

using SteadyClock = std::chrono::steady_clock;
// When this code was loaded: the start-up report counts from here when the
// program does not say when it started (a module is loaded after the program).
const SteadyClock::time_point kLoaded = SteadyClock::now();

double SecondsSince(SteadyClock::time_point t) { return std::chrono::duration<double>(SteadyClock::now() - t).count(); }

bool EnvFlag(const char* name) {
    const char* v = std::getenv(name);
    return v && *v && std::string(v) != "0";
}

std::string ScreenshotPath() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::string base = eng::PlatformInfo::DataPath(std::string("screenshot-") + stamp);
    std::string path = base + ".png";
    // Any name already taken (a dangling link too) is skipped, never written through.
    for (int n = 2; eng::PathTaken(path); ++n) path = base + "-" + std::to_string(n) + ".png";
    return path;
}

// The desktop's clipboard, while the video system runs.
class SdlClipboard final : public eng::IClipboard {
public:
    bool SetText(const std::string& text) override { return SDL_SetClipboardText(text.c_str()) == 0; }
    std::string GetText() const override {
        char* t = SDL_GetClipboardText();
        std::string out = t ? t : "";
        SDL_free(t);
        return out;
    }
};

struct SdlSession {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    ~SdlSession() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

// One run of the game in a window: Start, then Frame until it says stop, then
// Finish. The desktop calls Frame in a loop of its own; a browser calls it
// once per display refresh, since a page must hand control back every frame.
class Frontend {
public:
    Frontend(WindowOptions opts, std::function<void(eng::World&)> boot)
        : opts_(std::move(opts)),
          boot_(std::move(boot)),
          started_(opts_.started != SteadyClock::time_point{} ? opts_.started : kLoaded) {}
    /// Opens the window and boots the game; non-zero (the exit code) when that failed.
    int Start();
    /// One frame; false when the run is over.
    bool Frame();
    /// How long to wait before the next frame (the desktop's pacing).
    double WaitSeconds() const;
    /// Saves what is left to save and closes everything; the exit code.
    int Finish();

private:
    bool Open();
    void HandleEvents();
    void ToggleFullscreen();
    void UpdateGeometry();
    bool WriteShot(const std::string& path, std::string& error);
    void LoadSound();
    void AttachSound(const SoundModule& sound);

    const WindowOptions opts_;
    const std::function<void(eng::World&)> boot_;
    const SteadyClock::time_point started_;  // what the start-up report counts from
    SdlSession sdl_;
    DesktopPrefs prefs_;
    bool prefsDirty_ = false;
    bool fullscreen_ = false;
    bool vsync_ = false;
    double refresh_ = 60.0;
    std::unique_ptr<eng::IAudioBackend> audio_;
    std::future<SoundModule> soundLoad_;  // the sound library, loading after the first frame
    std::unique_ptr<SdlRenderBackend> backend_;
    std::unique_ptr<eng::RenderSystem> renderSystem_;
    std::unique_ptr<eng::World> world_;  // last, so it goes first: its objects still reach the audio
    SdlInputFeeder feeder_;
    SdlClipboard clipboard_;
    bool screenshotWanted_ = false;
    eng::InputScript script_;
    bool scripted_ = false;
    bool capture_ = false;
    bool exitAfterFirst_ = false;
    std::unique_ptr<FramePacer> pacer_;
    SteadyClock::time_point loopStart_, last_, frameStart_;
    int exitCode_ = 0;
    long frames_ = 0;
    eng::FrameStats stats_;
#ifdef __EMSCRIPTEN__
    std::string shownScene_;
#endif
    double SinceStart() const {
        return std::chrono::duration<double, std::milli>(SteadyClock::now() - started_).count();
    }
    // Milliseconds since the start at each step of start-up, for the first-frame report.
    struct {
        double video = 0, window = 0, renderer = 0, boot = 0, step = 0;
    } marks_;
};

bool Frontend::Open() {
    prefs_ = DesktopPrefs::Load(DesktopPrefs::DefaultPath());
    fullscreen_ = opts_.fullscreen >= 0 ? opts_.fullscreen == 1 : prefs_.fullscreen;

    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        eng::Debug::Errorf("barricade: no display to open the window on (%s); run with --headless to play without one",
                           SDL_GetError());
        return false;
    }
    // With no display SDL falls back to drawing off screen: nobody would see
    // the game, so say so (unless that driver was asked for by name).
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        !std::getenv("SDL_VIDEODRIVER")) {
        eng::Debug::Error(
            "barricade: no display to open the window on (is DISPLAY or WAYLAND_DISPLAY set?); run with "
            "--headless to play without one");
        return false;
    }
    marks_.video = SinceStart();
    eng::Clipboard::Set(&clipboard_);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    sdl_.window = SDL_CreateWindow("Last Barricade", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, prefs_.width,
                                   prefs_.height, flags);
    if (!sdl_.window) {
        eng::Debug::Errorf("barricade: cannot open a window (%s)", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(sdl_.window, DesktopPrefs::kMinWidth, DesktopPrefs::kMinHeight);
    marks_.window = SinceStart();

    // Sound comes after the first frame (LoadSound): the title asks for its
    // music while it is built, and the music starts when the device is up.
    eng::Application::hasWindow() = true;
    world_ = std::make_unique<eng::World>();
    int pw = 0, ph = 0;
    SDL_GetWindowSizeInPixels(sdl_.window, &pw, &ph);
    world_->input().SetScreenSize({static_cast<float>(pw), static_cast<float>(ph)});

    // Making the drawing context is the slowest step of start-up and needs
    // the main thread, so the game boots on a helper meanwhile. Until the
    // join nothing else touches game state; the main thread only talks to
    // SDL's video side and keeps its log lines until after.
    // Without worker threads the game boots first, then the context is made.
    auto boot = [this] {
        boot_(*world_);
        marks_.boot = SinceStart();
    };
    // The text fonts are read meanwhile too (the first frame draws texts),
    // on a helper of their own: they need no renderer and no game state.
    std::optional<TextFonts> fonts;
    auto readFonts = [&fonts] { fonts.emplace(FindDejaVuFonts()).Load(); };
    std::thread booting, fontReading;
    if constexpr (eng::kWorkerThreads) {
        booting = std::thread(boot);
        fontReading = std::thread(readFonts);
    } else {
        boot();
    }
    sdl_.renderer = SDL_CreateRenderer(sdl_.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdl_.renderer) sdl_.renderer = SDL_CreateRenderer(sdl_.window, -1, SDL_RENDERER_SOFTWARE);
    const std::string rendererError = sdl_.renderer ? "" : SDL_GetError();
    marks_.renderer = SinceStart();
    if (fontReading.joinable())
        fontReading.join();
    else
        readFonts();
    if (booting.joinable()) booting.join();
    if (!sdl_.renderer) {
        eng::Debug::Errorf("barricade: cannot draw in the window (%s)", rendererError.c_str());
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl_.renderer, &info);
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(sdl_.window)), &mode) == 0 &&
        mode.refresh_rate > 0)
        refresh_ = mode.refresh_rate;

    backend_ = std::make_unique<SdlRenderBackend>(sdl_.renderer, std::move(*fonts));
    renderSystem_ = std::make_unique<eng::RenderSystem>(*backend_);
    world_->SetDrawer(renderSystem_.get());
    UpdateGeometry();
    const eng::Vector2 d = backend_->DrawableSize();
    eng::Debug::Logf("window: %.0fx%.0f pixels%s, renderer %s, vsync %s", d.x, d.y, fullscreen_ ? " fullscreen" : "",
                     info.name ? info.name : "?", vsync_ ? "on" : "off");
    return true;
}

void Frontend::UpdateGeometry() {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(sdl_.window, &ww, &wh);
    const eng::Vector2 d = backend_->DrawableSize();
    feeder_.SetGeometry(ww, wh, static_cast<int>(d.x), static_cast<int>(d.y));
    world_->input().SetScreenSize(d);
}

void Frontend::ToggleFullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(sdl_.window, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!fullscreen_) SDL_SetWindowSize(sdl_.window, prefs_.width, prefs_.height);
    prefs_.fullscreen = fullscreen_;
    prefsDirty_ = true;
    UpdateGeometry();
}

void Frontend::HandleEvents() {
    eng::Input& in = world_->input();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                eng::Application::Quit();
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED: {
                        UpdateGeometry();
                        const Uint32 f = SDL_GetWindowFlags(sdl_.window);
                        if (!(f & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) && !fullscreen_) {
                            int w = 0, h = 0;
                            SDL_GetWindowSize(sdl_.window, &w, &h);
                            if (w != prefs_.width || h != prefs_.height) {
                                prefs_.width = w;
                                prefs_.height = h;
                                prefsDirty_ = true;
                            }
                        }
                        break;
                    }
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        feeder_.Cancel(in);
                        eng::Application::focusListeners().Notify(false);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        eng::Application::focusListeners().Notify(true);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_KEYDOWN: {
                const SDL_Scancode sc = e.key.keysym.scancode;
                const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
                if (sc == SDL_SCANCODE_F11 || (alt && (sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER))) {
                    if (!e.key.repeat) ToggleFullscreen();
                    break;
                }
                if (sc == SDL_SCANCODE_F12) {
                    if (!e.key.repeat) screenshotWanted_ = true;
                    break;
                }
                feeder_.Handle(e, in);
                break;
            }
            default:
                feeder_.Handle(e, in);
                break;
        }
    }
}

void Frontend::LoadSound() {
    if (opts_.noSound || !opts_.loadSound) return;
    if constexpr (eng::kWorkerThreads)
        soundLoad_ = std::async(std::launch::async, opts_.loadSound);
    else
        AttachSound(opts_.loadSound());
}

void Frontend::AttachSound(const SoundModule& sound) {
    if (!sound.open) {
        eng::Debug::Logf("audio: no sound library (%s); running silent", sound.error.c_str());
        return;
    }
    audio_.reset(sound.open());
    eng::Audio::SetBackend(audio_.get());
}

bool Frontend::WriteShot(const std::string& path, std::string& error) {
    eng::Image img;
    return backend_->ReadPixels(img, &error) && eng::WritePng(path, img, &error, 3);
}

int Frontend::Start() {
    scripted_ = !opts_.scriptFile.empty();
    if (scripted_) {
        std::string error;
        if (!script_.LoadFile(opts_.scriptFile, error)) {
            eng::Debug::Errorf("barricade: script %s: %s", opts_.scriptFile.c_str(), error.c_str());
            return 2;
        }
    }
    if (!Open()) {
        eng::Clipboard::Set(nullptr);
        return 1;
    }
    exitAfterFirst_ = EnvFlag("BARRICADE_EXIT_AFTER_FIRST_FRAME");
    capture_ = !opts_.captureFile.empty();
    pacer_ = std::make_unique<FramePacer>(vsync_, refresh_);
    loopStart_ = last_ = SteadyClock::now();
    return 0;
}

bool Frontend::Frame() {
    if (eng::Application::quitRequested()) return false;
    frameStart_ = SteadyClock::now();
    if (soundLoad_.valid() && soundLoad_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        AttachSound(soundLoad_.get());
    HandleEvents();
    const double real = std::chrono::duration<double>(frameStart_ - loopStart_).count();
    if (scripted_) script_.Feed(world_->input(), real, world_->sceneName());
    world_->Step(static_cast<float>(std::chrono::duration<double>(frameStart_ - last_).count()));
    last_ = frameStart_;
#ifdef __EMSCRIPTEN__
    // The page knows which screen shows (its tests wait for one).
    if (world_->sceneName() != shownScene_) {
        shownScene_ = world_->sceneName();
        EM_ASM({ Module.scene = UTF8ToString($0); }, shownScene_.c_str());
    }
#endif
    if (frames_ == 0) marks_.step = SinceStart();

    // The picture is read back before it is presented: after, the back buffer is undefined.
    const bool captureNow = capture_ && real >= opts_.captureAfter;
    if (captureNow) {
        std::string error;
        if (WriteShot(opts_.captureFile, error)) {
            eng::Debug::Logf("capture: wrote %s", opts_.captureFile.c_str());
        } else {
            eng::Debug::Errorf("capture: cannot write %s: %s", opts_.captureFile.c_str(), error.c_str());
            exitCode_ = 1;
        }
    }
    if (screenshotWanted_) {
        screenshotWanted_ = false;
        const std::string path = ScreenshotPath();
        std::string error;
        if (WriteShot(path, error))
            eng::Debug::Logf("screenshot: saved %s", path.c_str());
        else
            eng::Debug::Logf("screenshot: cannot save %s: %s", path.c_str(), error.c_str());
    }
#ifdef __EMSCRIPTEN__
    // A page's present hands the batched drawing to WebGL and never waits for
    // the display, so it is part of the frame's own time.
    backend_->Present();
    if (opts_.stats) stats_.Add(SecondsSince(frameStart_) * 1000.0);
#else
    if (opts_.stats) stats_.Add(SecondsSince(frameStart_) * 1000.0);  // the frame's own time, not the display's wait
    backend_->Present();
#endif
    ++frames_;
    if (frames_ == 1) {
        if (exitAfterFirst_) {
            // Marks since the start: the window code loaded, the video system up, the window, the
            // renderer, the game booted (on a helper, beside the renderer) and its first step; the
            // rest is the present, where the renderer draws what the step queued.
            const double loaded = std::chrono::duration<double, std::milli>(kLoaded - started_).count();
            std::printf(
                "barricade: first frame presented after %.1f ms (window code loaded %.1f, video %.1f, window %.1f, "
                "renderer %.1f, game booted %.1f, first step %.1f)\n",
                SinceStart(), std::max(0.0, loaded), marks_.video, marks_.window, marks_.renderer, marks_.boot,
                marks_.step);
            std::fflush(stdout);
            return false;
        }
        // Controllers are a comfort, opened after the first frame too (those
        // already plugged in arrive as device events); without the subsystem
        // the game still plays.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            eng::Debug::Logf("window: no game controllers (%s)", SDL_GetError());
        LoadSound();
#ifdef __EMSCRIPTEN__
        // The page tells when its picture first showed (the browser test reads it).
        EM_ASM(
            {
                if (Module.onFirstFrame) Module.onFirstFrame($0);
            },
            marks_.boot);
#endif
    }
    if (captureNow) return false;
    if (opts_.frames >= 0 && frames_ >= opts_.frames) return false;
    // As headless: one second after the last event.
    if (scripted_ && !capture_ && script_.finished() && real >= script_.endTime() + 1.0) return false;
    pacer_->FrameDone(SecondsSince(frameStart_));
    return true;
}

double Frontend::WaitSeconds() const { return pacer_->WaitFor(SecondsSince(frameStart_), world_->targetFrameRate); }

int Frontend::Finish() {
    if (opts_.stats) {
        std::printf("%s\n", stats_.Report().c_str());
        std::fflush(stdout);
    }
    if (prefsDirty_) prefs_.Save(DesktopPrefs::DefaultPath());
    if (soundLoad_.valid()) soundLoad_.wait();  // a library still loading is not opened any more
    world_.reset();
    eng::Audio::SetBackend(nullptr);
    eng::Clipboard::Set(nullptr);
    eng::Application::hasWindow() = false;
    return exitCode_;
}

}  // namespace

#ifdef __EMSCRIPTEN__
int RunWindowedWith(const WindowOptions& opts, const std::function<void(eng::World&)>& boot) {
    // The page runs the frames: this returns to the browser for good, and the
    // frontend lives as long as the page does.
    auto* frontend = new Frontend(opts, boot);
    if (const int code = frontend->Start()) {
        delete frontend;
        return code;
    }
    emscripten_set_main_loop_arg(
        [](void* arg) {
            auto* f = static_cast<Frontend*>(arg);
            if (f->Frame()) return;
            emscripten_cancel_main_loop();
            const int code = f->Finish();
            delete f;
            EM_ASM(
                {
                    if (Module.onGameEnded) Module.onGameEnded($0);
                },
                code);
        },
        frontend, 0, 1);
    return 0;  // not reached: the loop above never returns
}
#else
int RunWindowedWith(const WindowOptions& opts, const std::function<void(eng::World&)>& boot) {
    Frontend frontend(opts, boot);
    if (const int code = frontend.Start()) return code;
    while (frontend.Frame()) {
        const double wait = frontend.WaitSeconds();
        if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    return frontend.Finish();
}
#endif

}  // namespace barricade
