#pragma once
// The game controller the game reads: the first connected controller's
// buttons (pressed / held / released this frame) and axes. Frontends and
// scripts fill it; the world starts each frame with BeginFrame() through
// the input model. The triggers also count as buttons once pulled past half
// way, so a binding can treat them like the shoulders.
#include <array>
#include <cstddef>
#include <cstdint>

namespace eng {

enum class PadButton : uint8_t {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    LeftTrigger,
    RightTrigger,  // derived from the trigger axes
    Count
};
enum class PadAxis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

/// Names as scripts write them ("a", "start", "dpad_up", "left_trigger"); Count when unknown.
PadButton PadButtonFromName(const char* name);
const char* PadButtonName(PadButton b);
PadAxis PadAxisFromName(const char* name);
const char* PadAxisName(PadAxis a);

class Pad {
public:
    static constexpr float kTriggerPressed = 0.5f;

    bool connected() const { return connected_; }
    bool GetButtonDown(PadButton b) const { return down_[Index(b)]; }
    bool GetButton(PadButton b) const { return held_[Index(b)]; }
    bool GetButtonUp(PadButton b) const { return up_[Index(b)]; }
    /// Sticks -1..1 (y down is positive, as SDL reports it); triggers 0..1.
    float axis(PadAxis a) const { return axes_[static_cast<size_t>(a)]; }

    void BeginFrame();
    void SetConnected(bool on);
    void ButtonDown(PadButton b);
    void ButtonUp(PadButton b);
    void SetAxis(PadAxis a, float v);
    /// Everything let go and centred (the controller went away).
    void Release();

private:
    static constexpr size_t kButtons = static_cast<size_t>(PadButton::Count);
    static size_t Index(PadButton b) { return static_cast<size_t>(b) < kButtons ? static_cast<size_t>(b) : 0; }
    bool connected_ = false;
    std::array<bool, kButtons> down_{}, held_{}, up_{};
    std::array<float, static_cast<size_t>(PadAxis::Count)> axes_{};
};

}  // namespace eng
