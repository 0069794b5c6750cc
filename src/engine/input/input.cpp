/*
 * Turns touch and key events into held states plus flags for what changed this frame. BeginFrame
 * clears the flags and the wheel but keeps what is held, so it has to run before the frame's
 * events are fed, or their flags would be lost.
 */
#include "engine/input/input.h"

#include <strings.h>

#include <cstring>

namespace eng {
namespace {
// Indexed by Key, so the order must follow the enum; the assert below checks only the count.
const char* const kNames[] = {
    "none", "space", "escape", "enter", "backspace", "tab", "0",  "1",  "2",  "3",  "4",   "5",   "6",    "7",     "8",
    "9",    "a",     "b",      "c",     "d",         "e",   "f",  "g",  "h",  "i",  "j",   "k",   "l",    "m",     "n",
    "o",    "p",     "q",      "r",     "s",         "t",   "u",  "v",  "w",  "x",  "y",   "z",   "left", "right", "up",
    "down", "f1",    "f2",     "f3",    "f4",        "f5",  "f6", "f7", "f8", "f9", "f10", "f11", "f12"};
static_assert(sizeof kNames / sizeof kNames[0] == static_cast<size_t>(Key::Count));
}  // namespace

Key KeyFromName(const char* name) {
    if (!name) return Key::None;
    if (!strcasecmp(name, "esc")) return Key::Escape;
    if (!strcasecmp(name, "return")) return Key::Enter;
    for (size_t i = 1; i < static_cast<size_t>(Key::Count); ++i)
        if (!strcasecmp(name, kNames[i])) return static_cast<Key>(i);
    return Key::None;
}

const char* KeyName(Key k) {
    const auto i = static_cast<size_t>(k);
    return i < static_cast<size_t>(Key::Count) ? kNames[i] : "none";
}

void Input::BeginFrame() {
    down_ = false;
    up_ = false;
    wheel_ = 0.f;
    keysDown_.fill(false);
    pad_.BeginFrame();
}

void Input::TouchDown(Vector2 p) {
    lastDevice_ = Device::Pointer;
    pos_ = p;
    // A second down while the touch is held moves it but is not a new press.
    if (!held_) down_ = true;
    held_ = true;
}

void Input::TouchMove(Vector2 p) { pos_ = p; }

void Input::TouchUp(Vector2 p) {
    pos_ = p;
    if (held_) up_ = true;
    held_ = false;
}

void Input::CancelTouch() {
    if (held_) up_ = true;
    held_ = false;
}

void Input::KeyDown(Key k) {
    const auto i = static_cast<size_t>(k);
    if (i == 0 || i >= keysDown_.size()) return;
    // Repeated downs of a held key set no new flag.
    if (!keysHeld_[i]) keysDown_[i] = true;
    keysHeld_[i] = true;
}

void Input::KeyUp(Key k) {
    const auto i = static_cast<size_t>(k);
    if (i == 0 || i >= keysHeld_.size()) return;
    // The pressed flag stays set, so a key pressed and released within one frame is still seen.
    keysHeld_[i] = false;
}

}  // namespace eng
