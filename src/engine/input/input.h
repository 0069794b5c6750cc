#pragma once
// The input model the game reads: one primary touch (mouse or finger) with
// pressed / held / released this frame and its screen position, and keys
// pressed this frame. Frontends feed events; the world starts each frame
// with BeginFrame(), so "this frame" flags last exactly one frame.
// Screen positions are pixels with the origin at the top-left corner.
#include <array>
#include <cstdint>
#include <cstring>

#include "engine/input/pad.h"
#include "engine/math/vec.h"

namespace eng {

enum class Key : uint8_t {
    None,
    Space,
    Escape,
    Enter,
    Backspace,
    Tab,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Left,
    Right,
    Up,
    Down,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

/// Parses a key name as scripts write it ("space", "escape", "r", "1", "f12").
Key KeyFromName(const char* name);
const char* KeyName(Key k);

class Input {
public:
    using KeyStates = std::array<bool, static_cast<size_t>(Key::Count)>;

    // ---- read by the game ----
    bool GetTouchDown() const { return down_; }
    bool GetTouch() const { return held_; }
    bool GetTouchUp() const { return up_; }
    /// Where the primary touch is (or was last), in screen pixels.
    Vector2 touchPosition() const { return pos_; }
    bool GetKeyDown(Key k) const { return keysDown_[static_cast<size_t>(k)]; }
    bool GetKey(Key k) const { return keysHeld_[static_cast<size_t>(k)]; }
    /// Whether any key went down this frame, and every key's held state (recorders).
    bool AnyKeyDown() const { return std::memchr(keysDown_.data(), true, keysDown_.size()) != nullptr; }
    const KeyStates& HeldKeys() const { return keysHeld_; }
    float wheelDelta() const { return wheel_; }
    Vector2 screenSize() const { return screen_; }
    /// The first connected game controller (its state stays neutral without one).
    const Pad& pad() const { return pad_; }
    Pad& pad() { return pad_; }
    /// Which kind of device was used last: the menus show a focus and the
    /// battle a reticle only while it is the controller.
    enum class Device : uint8_t { Pointer, Pad };
    Device lastDevice() const { return lastDevice_; }
    void SetLastDevice(Device d) { lastDevice_ = d; }

    // ---- fed by frontends ----
    void BeginFrame();
    void TouchDown(Vector2 screenPos);
    void TouchMove(Vector2 screenPos);
    void TouchUp(Vector2 screenPos);
    void KeyDown(Key k);
    void KeyUp(Key k);
    void Wheel(float delta) { wheel_ += delta; }
    void SetScreenSize(Vector2 s) { screen_ = s; }
    /// Drops a touch in progress (focus lost), reporting it released.
    void CancelTouch();

private:
    bool down_ = false, held_ = false, up_ = false;
    Vector2 pos_{};
    float wheel_ = 0.f;
    Vector2 screen_{1280.f, 720.f};
    Pad pad_;
    Device lastDevice_ = Device::Pointer;
    KeyStates keysDown_{};
    KeyStates keysHeld_{};
};

}  // namespace eng
