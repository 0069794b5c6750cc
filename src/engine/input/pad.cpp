/*
 * Turns controller input into held state plus press and release edges for one frame. ButtonDown
 * and ButtonUp raise an edge only when the held state changes, and SetAxis and Release go through
 * them, so triggers and disconnects follow the same rule. BeginFrame must run before a frame's
 * input is fed, since it wipes the edges. Names are found through tables indexed by enum value.
 */
#include "engine/input/pad.h"

#include <strings.h>

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
// The assert below catches a missing name but not two swapped ones, so keep the order of
// PadButton.
const char* const kButtonNames[] = {"a",
                                    "b",
                                    "x",
                                    "y",
                                    "back",
                                    "start",
                                    "left_shoulder",
                                    "right_shoulder",
                                    "dpad_up",
                                    "dpad_down",
                                    "dpad_left",
                                    "dpad_right",
                                    "left_trigger",
                                    "right_trigger"};
static_assert(std::size(kButtonNames) == static_cast<size_t>(PadButton::Count));
const char* const kAxisNames[] = {"left_x", "left_y", "right_x", "right_y", "left_trigger", "right_trigger"};
static_assert(std::size(kAxisNames) == static_cast<size_t>(PadAxis::Count));
}  // namespace

PadButton PadButtonFromName(const char* name) {
    for (size_t i = 0; name && i < std::size(kButtonNames); ++i)
        if (!strcasecmp(name, kButtonNames[i])) return static_cast<PadButton>(i);
    return PadButton::Count;
}

const char* PadButtonName(PadButton b) {
    const auto i = static_cast<size_t>(b);
    return i < std::size(kButtonNames) ? kButtonNames[i] : "none";
}

PadAxis PadAxisFromName(const char* name) {
    for (size_t i = 0; name && i < std::size(kAxisNames); ++i)
        if (!strcasecmp(name, kAxisNames[i])) return static_cast<PadAxis>(i);
    return PadAxis::Count;
}

const char* PadAxisName(PadAxis a) {
    const auto i = static_cast<size_t>(a);
    return i < std::size(kAxisNames) ? kAxisNames[i] : "none";
}

void Pad::BeginFrame() {
    // held_ is left alone: a button kept down still reads as held, but no longer as newly pressed.
    down_.fill(false);
    up_.fill(false);
}

void Pad::SetConnected(bool on) {
    // Releasing first raises up edges for whatever was held, so the game sees those buttons let
    // go.
    if (!on) Release();
    connected_ = on;
}

void Pad::ButtonDown(PadButton b) {
    const size_t i = static_cast<size_t>(b);
    if (i >= kButtons) return;
    if (!held_[i]) down_[i] = true;
    held_[i] = true;
}

void Pad::ButtonUp(PadButton b) {
    const size_t i = static_cast<size_t>(b);
    if (i >= kButtons) return;
    if (held_[i]) up_[i] = true;
    held_[i] = false;
}

void Pad::SetAxis(PadAxis a, float v) {
    const size_t i = static_cast<size_t>(a);
    // NaN or infinity leaves the last value in place.
    if (i >= axes_.size() || !std::isfinite(v)) return;
    const bool trigger = a == PadAxis::LeftTrigger || a == PadAxis::RightTrigger;
    axes_[i] = std::clamp(v, trigger ? 0.f : -1.f, 1.f);
    if (!trigger) return;
    const PadButton b = a == PadAxis::LeftTrigger ? PadButton::LeftTrigger : PadButton::RightTrigger;
    // Runs on every trigger update, yet 0.3, 0.6, 0.8 gives a single down edge, at 0.6, because
    // the button is already held after that.
    if (axes_[i] >= kTriggerPressed)
        ButtonDown(b);
    else
        ButtonUp(b);
}

void Pad::Release() {
    for (size_t i = 0; i < kButtons; ++i) ButtonUp(static_cast<PadButton>(i));
    axes_.fill(0.f);
}

}  // namespace eng
