/*
 * Feeds hand-built SDL events to SdlInputFeeder and checks what eng::Input reports afterwards, so
 * no window or input device takes part. Handle writes into the Input passed to it, and its return
 * value is false for events it ignores. The feeder keeps state between calls, namely the window
 * geometry and whether a finger is down, so order matters. Tests that check positions call
 * SetGeometry first, and BeginFrame ends one frame's presses and releases before the next events
 * arrive.
 */
#include <gtest/gtest.h>

#include "platform/sdl/sdl_input.h"

namespace {

using barricade::SdlInputFeeder;
using eng::Key;

// SDL_Event is a union, so the coordinates go into motion or button according to the type. They
// are window points, not drawable pixels. Passing SDL_TOUCH_MOUSEID as which marks a mouse event
// that SDL made from a finger.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.which = which;
    }
    return e;
}

// Finger coordinates are fractions of the window from 0 to 1, unlike the mouse's points. The id
// ties a finger's down, motion and up events together.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Only the physical scancode is set; keysym.sym stays 0, so these tests depend on mapping by key
// position, not by layout.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode sc) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = sc;
    return e;
}

// Several scancodes may share one key: keypad digits join the number row, and AC_BACK, Android's
// back button, counts as Escape. Scancodes without a counterpart, such as left Shift and F13, must
// give Key::None.
TEST(SdlInput, ScancodesMapToTheGamesKeys) {
    const struct {
        SDL_Scancode sc;
        Key key;
    } cases[] = {
        {SDL_SCANCODE_A, Key::A},
        {SDL_SCANCODE_Z, Key::Z},
        {SDL_SCANCODE_1, Key::Num1},
        {SDL_SCANCODE_9, Key::Num9},
        {SDL_SCANCODE_0, Key::Num0},
        {SDL_SCANCODE_KP_0, Key::Num0},
        {SDL_SCANCODE_KP_5, Key::Num5},
        {SDL_SCANCODE_F1, Key::F1},
        {SDL_SCANCODE_F12, Key::F12},
        {SDL_SCANCODE_ESCAPE, Key::Escape},
        {SDL_SCANCODE_AC_BACK, Key::Escape},
        {SDL_SCANCODE_RETURN, Key::Enter},
        {SDL_SCANCODE_KP_ENTER, Key::Enter},
        {SDL_SCANCODE_SPACE, Key::Space},
        {SDL_SCANCODE_BACKSPACE, Key::Backspace},
        {SDL_SCANCODE_TAB, Key::Tab},
        {SDL_SCANCODE_LEFT, Key::Left},
        {SDL_SCANCODE_DOWN, Key::Down},
        {SDL_SCANCODE_LSHIFT, Key::None},
        {SDL_SCANCODE_F13, Key::None},
    };
    for (const auto& c : cases) EXPECT_EQ(barricade::KeyFromScancode(c.sc), c.key) << SDL_GetScancodeName(c.sc);
}

TEST(SdlInput, LeftMouseIsThePrimaryTouchInDrawablePixels) {
    SdlInputFeeder f;
    eng::Input in;
    f.SetGeometry(640, 360, 1280, 720);  // a HiDPI window: two drawable pixels per point
    EXPECT_TRUE(f.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 50), in));
    EXPECT_TRUE(in.GetTouchDown());
    // 1280 / 640 and 720 / 360 both give 2, so point (100, 50) becomes pixel (200, 100).
    EXPECT_EQ(in.touchPosition(), (eng::Vector2{200.f, 100.f}));
    in.BeginFrame();
    f.Handle(Mouse(SDL_MOUSEMOTION, 110, 60), in);
    EXPECT_TRUE(in.GetTouch());
    EXPECT_EQ(in.touchPosition(), (eng::Vector2{220.f, 120.f}));
    // Releasing a different button is reported as unhandled and must not end the touch that the
    // left button holds.
    EXPECT_FALSE(f.Handle(Mouse(SDL_MOUSEBUTTONUP, 110, 60, SDL_BUTTON_RIGHT), in));
    EXPECT_TRUE(in.GetTouch());
    f.Handle(Mouse(SDL_MOUSEBUTTONUP, 120, 70), in);
    EXPECT_TRUE(in.GetTouchUp());
    EXPECT_FALSE(in.GetTouch());
    // The release brings its own position, (120, 70) doubled, with no motion event before it.
    EXPECT_EQ(in.touchPosition(), (eng::Vector2{240.f, 140.f}));
}

TEST(SdlInput, TheFirstFingerAimsAndSdlsMouseCopiesOfFingersAreDropped) {
    SdlInputFeeder f;
    eng::Input in;
    f.SetGeometry(1280, 720, 1280, 720);
    f.Handle(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), in);
    EXPECT_TRUE(in.GetTouchDown());
    // Fractions scale by the drawable size: 0.5 * 1280 = 640 and 0.25 * 720 = 180.
    EXPECT_EQ(in.touchPosition(), (eng::Vector2{640.f, 180.f}));
    // The same press as SDL repeats it for mouse-only programs: ignored.
    EXPECT_FALSE(f.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 640, 180, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), in));
    EXPECT_FALSE(f.Handle(Mouse(SDL_MOUSEBUTTONUP, 640, 180, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), in));
    EXPECT_TRUE(in.GetTouch());
    // A second finger neither moves nor releases the touch.
    f.Handle(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f), in);
    f.Handle(Finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f), in);
    f.Handle(Finger(SDL_FINGERUP, 8, 0.8f, 0.8f), in);
    EXPECT_TRUE(in.GetTouch());
    EXPECT_EQ(in.touchPosition(), (eng::Vector2{640.f, 180.f}));
    f.Handle(Finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f), in);
    EXPECT_EQ(in.touchPosition(), (eng::Vector2{320.f, 360.f}));
    in.BeginFrame();
    f.Handle(Finger(SDL_FINGERUP, 7, 0.25f, 0.5f), in);
    EXPECT_TRUE(in.GetTouchUp());
    EXPECT_FALSE(f.fingerDown());
    // The next finger down becomes the primary one.
    f.Handle(Finger(SDL_FINGERDOWN, 9, 0.1f, 0.1f), in);
    EXPECT_TRUE(in.GetTouch());
    EXPECT_EQ(in.touchPosition(), (eng::Vector2{128.f, 72.f}));
}

TEST(SdlInput, WheelKeysAndFocusLoss) {
    SdlInputFeeder f;
    eng::Input in;
    SDL_Event w{};
    w.type = SDL_MOUSEWHEEL;
    w.wheel.preciseY = 1.5f;
    f.Handle(w, in);
    w.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // "natural" scrolling reports it inverted
    w.wheel.preciseY = 0.5f;
    f.Handle(w, in);
    // The flipped event is subtracted and both fall in one frame, so the sum is 1.5 - 0.5 = 1.0.
    EXPECT_FLOAT_EQ(in.wheelDelta(), 1.0f);

    f.Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE), in);
    EXPECT_TRUE(in.GetKeyDown(Key::Escape));
    f.Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE), in);
    f.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10), in);
    in.BeginFrame();
    // Cancel lets go of the held touch and keys without any SDL release event, and the touch's end
    // still shows as a normal release.
    f.Cancel(in);
    EXPECT_TRUE(in.GetTouchUp());
    EXPECT_FALSE(in.GetTouch());
    EXPECT_FALSE(in.GetKey(Key::Space));
    // The release that arrives after the focus came back does not count twice.
    in.BeginFrame();
    f.Handle(Mouse(SDL_MOUSEBUTTONUP, 10, 10), in);
    EXPECT_FALSE(in.GetTouchUp());
}

}  // namespace
