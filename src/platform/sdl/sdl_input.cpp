#include "platform/sdl/sdl_input.h"

namespace barricade {

eng::Key KeyFromScancode(SDL_Scancode sc) {
    using eng::Key;
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (sc - SDL_SCANCODE_KP_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (sc - SDL_SCANCODE_F1));
    switch (sc) {
        case SDL_SCANCODE_0:
        case SDL_SCANCODE_KP_0: return Key::Num0;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK: return Key::Escape;  // the phone's back key
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_RETURN2:
        case SDL_SCANCODE_KP_ENTER: return Key::Enter;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        default: return Key::None;
    }
}

void SdlInputFeeder::SetGeometry(int windowW, int windowH, int drawableW, int drawableH) {
    if (windowW > 0 && windowH > 0 && drawableW > 0 && drawableH > 0) {
        scaleX_ = static_cast<float>(drawableW) / static_cast<float>(windowW);
        scaleY_ = static_cast<float>(drawableH) / static_cast<float>(windowH);
    }
    if (drawableW > 0 && drawableH > 0) {
        drawW_ = static_cast<float>(drawableW);
        drawH_ = static_cast<float>(drawableH);
    }
}

bool SdlInputFeeder::Handle(const SDL_Event& e, eng::Input& in) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Fingers arrive as touch events of their own; SDL's mouse copies of them are dropped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            if (finger_ >= 0) return true;
            mouseDown_ = true;
            in.TouchDown(FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            return true;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            if (!mouseDown_) return true;
            mouseDown_ = false;
            in.TouchUp(FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || finger_ >= 0) return false;
            in.TouchMove(FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return true;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
            float dy = e.wheel.preciseY;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
            if (dy != 0.f) in.Wheel(dy);
            return true;
        }
        case SDL_FINGERDOWN:
            if (finger_ >= 0 || mouseDown_) return true;  // only the first finger aims
            finger_ = e.tfinger.fingerId;
            in.TouchDown(FromFinger(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_FINGERMOTION:
            if (e.tfinger.fingerId == finger_) in.TouchMove(FromFinger(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_FINGERUP:
            if (e.tfinger.fingerId != finger_) return true;
            finger_ = -1;
            in.TouchUp(FromFinger(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const eng::Key k = KeyFromScancode(e.key.keysym.scancode);
            if (k == eng::Key::None) return false;
            if (e.type == SDL_KEYDOWN) in.KeyDown(k);
            else in.KeyUp(k);
            return true;
        }
        default: return false;
    }
}

void SdlInputFeeder::Cancel(eng::Input& in) {
    in.CancelTouch();
    finger_ = -1;
    mouseDown_ = false;
    for (int k = 1; k < static_cast<int>(eng::Key::Count); ++k)
        if (in.GetKey(static_cast<eng::Key>(k))) in.KeyUp(static_cast<eng::Key>(k));
}

}  // namespace barricade
