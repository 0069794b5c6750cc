#pragma once
// Drives the game with a controller through the touch and key model, so the
// game (and a recording of it) sees only touches and keys:
//   Focus mode (menus, popups): the d-pad or the left stick moves a focus
//   between the buttons that can be pressed where they stand (not under a
//   popup), A taps the focused one, B presses Escape (the back button).
//   Cursor mode (the battle): the left stick moves a cursor over the screen,
//   the right trigger or A holds a touch at it; bindings press keys; an
//   aimed binding presses its key, then taps at the cursor on the next frame
//   (a support chosen by key lands where the reticle is).
// Both modes apply `bindings` (a button held holds its key). Apply() runs
// at the start of each frame's input phase, before anything reads input.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/input.h"

namespace eng {
class World;
}

namespace eng::ui {

class Button;

class PadNavigation {
public:
    enum class Mode { Focus, Cursor };
    struct Binding {
        PadButton button;
        Key key;
    };
    /// The stick's dead zone, and the cursor's speed (screen heights a second).
    static constexpr float kDeadZone = 0.25f, kCursorSpeed = 1.1f;

    Mode mode = Mode::Focus;
    std::vector<Binding> bindings;
    /// Cursor mode only: pressed, then followed by a tap at the cursor.
    std::vector<Binding> aimedBindings;
    /// The cursor in screen pixels (centred on the first use).
    Vector2 cursor{-1.f, -1.f};

    /// This world's navigation.
    static PadNavigation& Of(World& world);
    static void Apply(World& world);
    /// The input phase a canvas installs: Apply, then the interface's touch routing.
    static void InputPhase(World& world);

    /// The focused button, when the focus shows (the controller was the last device used).
    Button* focused(World& world) const;
    Button* focusedButton() const;
    /// Whether the cursor shows: cursor mode and the controller used last.
    bool CursorShown(World& world) const;
    /// Where a button's middle is on screen; false when it is not shown.
    static bool CentreOf(const Button& b, Vector2& out);
    /// The buttons the focus can land on now.
    static std::vector<Button*> Focusable(World& world);

private:
    void Step(World& world);
    void MoveFocus(World& world, Vector2 dir);
    ObjectRef focus_;
    bool tapping_ = false, holding_ = false;
    Key aimed_ = Key::None;
    int aimStep_ = 0;
    Key backHeld_ = Key::None;
    int repeat_ = 0;
    Vector2 stickDir_{};
    std::vector<Binding> held_;
};

}  // namespace eng::ui
