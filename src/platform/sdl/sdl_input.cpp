/*
 * Routes SDL events to an engine input object that the caller passes in on each call. Handle is
 * the entry point: it translates key, button and axis codes through lookup functions, scales mouse
 * and finger positions to drawable pixels, and keeps the list of open controllers. One primary
 * touch is shared by mouse and fingers, with finger_ and mouseDown_ recording which of them owns
 * it. SetGeometry has to follow window size changes, since later positions are scaled by what it
 * stored.
 */
#include "platform/sdl/sdl_input.h"

namespace barricade {

eng::Key KeyFromScancode(SDL_Scancode sc) {
    using eng::Key;
    // The range mappings rely on both enums listing these keys in the same unbroken order:
    // SDL_SCANCODE_C is 2 past A, so it becomes Key::A + 2. Reordering the engine's keys would
    // break this silently.
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
    // SDL places 0 after 9, on the main row and the keypad alike, so zero stays out of these
    // ranges and is matched in the switch.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (sc - SDL_SCANCODE_KP_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (sc - SDL_SCANCODE_F1));
    switch (sc) {
        case SDL_SCANCODE_0:
        case SDL_SCANCODE_KP_0:
            return Key::Num0;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            return Key::Escape;  // the phone's back key
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_RETURN2:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        default:
            return Key::None;
    }
}

// A 1280x720 window with a 2560x1440 drawable gives a scale of 2, so a click at (100, 50) lands on
// pixel (200, 100). A zero or negative size keeps the earlier values, which also avoids dividing
// by zero.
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

namespace {
// Count stands for a button the engine has no name for; Handle checks for it and drops the event.
eng::PadButton PadButtonOf(Uint8 b) {
    using PB = eng::PadButton;
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            return PB::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PB::B;
        case SDL_CONTROLLER_BUTTON_X:
            return PB::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return PB::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PB::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return PB::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PB::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PB::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PB::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PB::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PB::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PB::DpadRight;
        default:
            return PB::Count;
    }
}

eng::PadAxis PadAxisOf(Uint8 a) {
    using PA = eng::PadAxis;
    switch (a) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return PA::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY:
            return PA::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return PA::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return PA::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return PA::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return PA::RightTrigger;
        default:
            return PA::Count;
    }
}

// An instance ID stays with a controller for as long as it is connected, while device indices
// shift as others come and go, so controllers are compared by this ID.
SDL_JoystickID IdOf(SDL_GameController* c) { return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)); }
}  // namespace

SdlInputFeeder::~SdlInputFeeder() {
    for (SDL_GameController* c : pads_) SDL_GameControllerClose(c);
}

// The empty test must come first, because front() on an empty vector is undefined.
bool SdlInputFeeder::Driving(SDL_JoystickID id) const { return !pads_.empty() && IdOf(pads_.front()) == id; }

void SdlInputFeeder::Plugged(int deviceIndex, eng::Input& in) {
    if (!SDL_IsGameController(deviceIndex)) return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (SDL_GameController* c : pads_)
        if (IdOf(c) == id) return;  // SDL reports the controllers present at start twice
    if (SDL_GameController* c = SDL_GameControllerOpen(deviceIndex)) pads_.push_back(c);
    in.pad().SetConnected(true);
}

// An ID that is not in the list closes nothing, and only the connected state is refreshed.
void SdlInputFeeder::Unplugged(SDL_JoystickID id, eng::Input& in) {
    for (size_t i = 0; i < pads_.size(); ++i) {
        if (IdOf(pads_[i]) != id) continue;
        SDL_GameControllerClose(pads_[i]);
        // Erasing keeps the order, so with two controllers open, removing the first makes the
        // second drive, while removing the second leaves the first driving with its held buttons
        // untouched.
        pads_.erase(pads_.begin() + static_cast<long>(i));
        // The next controller takes over from a neutral state.
        if (i == 0) in.pad().Release();
        break;
    }
    in.pad().SetConnected(!pads_.empty());
}

bool SdlInputFeeder::Handle(const SDL_Event& e, eng::Input& in) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For this event which is a device index; for the removal event below it is an
            // instance ID.
            Plugged(e.cdevice.which, in);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            Unplugged(e.cdevice.which, in);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            // Input from a controller that is not driving counts as handled but does not reach the
            // engine.
            if (!Driving(e.cbutton.which)) return true;
            const eng::PadButton b = PadButtonOf(e.cbutton.button);
            if (b == eng::PadButton::Count) return true;
            if (e.type == SDL_CONTROLLERBUTTONDOWN)
                in.pad().ButtonDown(b);
            else
                in.pad().ButtonUp(b);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            if (!Driving(e.caxis.which)) return true;
            const eng::PadAxis a = PadAxisOf(e.caxis.axis);
            // Scales the signed 16-bit value so that 32767 becomes 1 and 16384 about 0.5.
            if (a != eng::PadAxis::Count) in.pad().SetAxis(a, static_cast<float>(e.caxis.value) / 32767.f);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
            // Fingers arrive as touch events of their own; SDL's mouse copies of them are dropped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            // A finger already owns the touch. mouseDown_ stays false, so the matching release is
            // swallowed as well.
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
            // There is no check of mouseDown_, so moves are passed on with the button up too.
            if (e.motion.which == SDL_TOUCH_MOUSEID || finger_ >= 0) return false;
            in.TouchMove(FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return true;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
            float dy = e.wheel.preciseY;
            // A flipped wheel reports the opposite sign, so negating restores the usual direction.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
            if (dy != 0.f) in.Wheel(dy);
            return true;
        }
        case SDL_FINGERDOWN:
            // A dropped finger leaves finger_ unchanged, so its later motion and release fail the
            // ID comparison below.
            if (finger_ >= 0 || mouseDown_) return true;  // only the first finger aims
            finger_ = e.tfinger.fingerId;
            in.TouchDown(FromFinger(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_FINGERMOTION:
            if (e.tfinger.fingerId == finger_) in.TouchMove(FromFinger(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_FINGERUP:
            if (e.tfinger.fingerId != finger_) return true;
            // A second finger still on the screen does not take over; the next touch needs a new
            // finger down.
            finger_ = -1;
            in.TouchUp(FromFinger(e.tfinger.x, e.tfinger.y));
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const eng::Key k = KeyFromScancode(e.key.keysym.scancode);
            if (k == eng::Key::None) return false;
            if (e.type == SDL_KEYDOWN)
                in.KeyDown(k);
            else
                in.KeyUp(k);
            return true;
        }
        default:
            return false;
    }
}

// Clearing finger_ and mouseDown_ means a release that arrives later is ignored, so the cancelled
// touch gets no TouchUp from it. Controllers stay open.
void SdlInputFeeder::Cancel(eng::Input& in) {
    in.CancelTouch();
    in.pad().Release();
    finger_ = -1;
    mouseDown_ = false;
    // Starts past value 0 and stops before Count, releasing just the keys the engine reports as
    // held.
    for (int k = 1; k < static_cast<int>(eng::Key::Count); ++k)
        if (in.GetKey(static_cast<eng::Key>(k))) in.KeyUp(static_cast<eng::Key>(k));
}

}  // namespace barricade
