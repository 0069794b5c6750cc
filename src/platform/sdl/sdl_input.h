#pragma once
// Turns SDL input events into the engine's touch and key model. The left
// mouse button and the first finger down are the primary touch; positions
// are drawable pixels (window coordinates scaled on HiDPI screens).
// Game controllers come through SDL's game controller layer: they may be
// plugged in and out at any time, several at once; the first one still
// connected drives the engine's controller model.
#include <SDL.h>

#include <vector>

#include "engine/input/input.h"

namespace barricade {

/// The engine key of a physical key, or Key::None for keys the game has no name for.
eng::Key KeyFromScancode(SDL_Scancode sc);

class SdlInputFeeder {
public:
    SdlInputFeeder() = default;
    ~SdlInputFeeder();
    SdlInputFeeder(const SdlInputFeeder&) = delete;
    SdlInputFeeder& operator=(const SdlInputFeeder&) = delete;
    /// Window coordinates -> drawable pixels, and the drawable's size (for fingers).
    void SetGeometry(int windowW, int windowH, int drawableW, int drawableH);
    /// Feeds one event; true when it was an input event the game takes.
    bool Handle(const SDL_Event& e, eng::Input& in);
    /// Focus lost: the touch in progress ends and no key stays held.
    void Cancel(eng::Input& in);
    bool fingerDown() const { return finger_ >= 0; }

private:
    eng::Vector2 FromWindow(float x, float y) const { return {x * scaleX_, y * scaleY_}; }
    eng::Vector2 FromFinger(float nx, float ny) const { return {nx * drawW_, ny * drawH_}; }
    float scaleX_ = 1.f, scaleY_ = 1.f;
    float drawW_ = 1280.f, drawH_ = 720.f;
    SDL_FingerID finger_ = -1;  // the primary finger while it is down
    bool mouseDown_ = false;
    /// Open controllers in the order they came; the first drives.
    std::vector<SDL_GameController*> pads_;
    bool Driving(SDL_JoystickID id) const;
    void Plugged(int deviceIndex, eng::Input& in);
    void Unplugged(SDL_JoystickID id, eng::Input& in);
};

}  // namespace barricade
