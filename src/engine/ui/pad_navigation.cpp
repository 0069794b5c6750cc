/*
 * Turns controller state into touch and key events, one Step per frame. Step first releases what
 * an earlier frame pressed briefly, then applies the bindings, then runs the part for the current
 * mode. Presses and their releases fall in different calls, so the members remember what is still
 * down and Step has to keep running. InputPhase calls it before the interface processes input,
 * which therefore sees the new touches in the same frame.
 */
#include "engine/ui/pad_navigation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/ui/ui.h"

namespace eng::ui {
namespace {
// Frames before a held direction moves the focus again.
constexpr int kFirstRepeat = 18, kNextRepeat = 8;

// A hit may land on a child of the button, so this climbs the parents; a canvas that is not itself
// a button ends the search.
Button* ButtonOf(GameObject* o) {
    for (; o; o = o->parent()) {
        if (auto* b = o->GetComponent<Button>()) return b;
        if (o->GetComponent<Canvas>()) break;
    }
    return nullptr;
}
}  // namespace

PadNavigation& PadNavigation::Of(World& world) { return world.Local<PadNavigation>(); }

void PadNavigation::Apply(World& world) { Of(world).Step(world); }

void PadNavigation::InputPhase(World& world) {
    Apply(world);
    UiSystem::ProcessInput(world);
}

bool PadNavigation::CentreOf(const Button& b, Vector2& out) {
    if (!b.gameObject().activeInHierarchy()) return false;
    const auto* w = b.gameObject().GetComponent<Widget>();
    if (!w) return false;
    // The pivot is the local origin, so the middle lies (0.5 - pivot) * size away: pivot (0, 0)
    // with size (100, 40) gives (50, 20).
    const Vector3 p =
        w->ToScreen().Apply(Vector3((0.5f - w->pivot.x) * w->size.x, (0.5f - w->pivot.y) * w->size.y, 0.f));
    out = {p.x, p.y};
    return true;
}

std::vector<Button*> PadNavigation::Focusable(World& world) {
    std::vector<Button*> out;
    for (Canvas* c : Canvas::all(world)) {
        std::vector<Button*> buttons;
        c->gameObject().GetComponentsInChildren(buttons, false);
        for (Button* b : buttons) {
            Vector2 at;
            if (!b->isActiveAndEnabled() || !b->interactable || !CentreOf(*b, at)) continue;
            // Only what a touch at its middle would press: nothing covers it.
            Widget* top = UiSystem::Pick(at);
            if (top && ButtonOf(&top->gameObject()) == b) out.push_back(b);
        }
    }
    return out;
}

Button* PadNavigation::focusedButton() const {
    GameObject* o = focus_.get();
    return o ? o->GetComponent<Button>() : nullptr;
}

Button* PadNavigation::focused(World& world) const {
    if (mode != Mode::Focus || world.input().lastDevice() != Input::Device::Pad) return nullptr;
    return focusedButton();
}

bool PadNavigation::CursorShown(World& world) const {
    return mode == Mode::Cursor && world.input().lastDevice() == Input::Device::Pad;
}

void PadNavigation::MoveFocus(World& world, Vector2 dir) {
    const std::vector<Button*> all = Focusable(world);
    if (all.empty()) return;
    Button* from = focusedButton();
    Vector2 at{};
    // With no focus, or one that can no longer be pressed, the first button takes it and dir is
    // ignored. Step relies on this when it passes an empty dir.
    if (!from || std::find(all.begin(), all.end(), from) == all.end() || !CentreOf(*from, at)) {
        focus_ = &all.front()->gameObject();
        return;
    }
    // The nearest button ahead, a sideways step counting double.
    Button* best = nullptr;
    float bestCost = 1e30f;
    for (Button* b : all) {
        Vector2 p;
        if (b == from || !CentreOf(*b, p)) continue;
        const Vector2 d = p - at;
        const float ahead = d.x * dir.x + d.y * dir.y;
        if (ahead <= 1.f) continue;
        // Distance across dir, as ahead is the distance along it. Moving right, a button offset by
        // (100, 0) costs 100 and one at (40, 50) costs 40 + 2 * 50 = 140, so the aligned one wins.
        const float side = std::fabs(d.x * dir.y - d.y * dir.x);
        const float cost = ahead + 2.f * side;
        if (cost < bestCost) {
            bestCost = cost;
            best = b;
        }
    }
    if (best) focus_ = &best->gameObject();
}

void PadNavigation::Step(World& world) {
    Input& in = world.input();
    const Pad& pad = in.pad();
    bool used = false;
    for (size_t i = 0; i < static_cast<size_t>(PadButton::Count); ++i)
        used = used || pad.GetButton(static_cast<PadButton>(i));
    const Vector2 stick{pad.axis(PadAxis::LeftX), pad.axis(PadAxis::LeftY)};
    const bool stickMoved = std::fabs(stick.x) > kDeadZone || std::fabs(stick.y) > kDeadZone;
    used = used || stickMoved;

    // A tap of the last frame lifts now; a back press lets go.
    if (tapping_) {
        in.TouchUp(in.touchPosition());
        tapping_ = false;
    }
    if (backHeld_ != Key::None) {
        in.KeyUp(backHeld_);
        backHeld_ = Key::None;
    }
    // Bindings: a held button holds its key.
    for (auto it = held_.begin(); it != held_.end();) {
        if (!pad.GetButton(it->button)) {
            in.KeyUp(it->key);
            it = held_.erase(it);
        } else {
            ++it;
        }
    }
    for (const Binding& b : bindings)
        if (pad.GetButtonDown(b.button)) {
            in.KeyDown(b.key);
            // Keeps a copy, so the right key goes up with the button even if bindings changes
            // meanwhile.
            held_.push_back(b);
        }

    const Vector2 screen = in.screenSize();
    if (mode == Mode::Cursor) {
        if (cursor.x < 0.f) cursor = {screen.x * 0.5f, screen.y * 0.5f};
        // An aimed binding: its key this frame, a tap at the cursor the next.
        if (aimStep_ == 1) {
            in.KeyUp(aimed_);
            // With the fire touch already down no tap is added; otherwise the touch starts now and
            // lifts early in the next Step.
            if (!holding_) {
                in.TouchDown(cursor);
                tapping_ = true;
            }
            aimStep_ = 0;
        }
        for (const Binding& b : aimedBindings)
            if (aimStep_ == 0 && pad.GetButtonDown(b.button)) {
                in.KeyDown(b.key);
                aimed_ = b.key;
                aimStep_ = 1;
            }
        if (stickMoved) {
            // At full tilt, a screen 1080 pixels high and a frame of 1/60 s give 1.1 * 1080 / 60 =
            // 19.8 pixels. Unscaled time keeps the cursor moving at time scale 0.
            const float step = kCursorSpeed * screen.y * world.unscaledDeltaTime();
            cursor.x = std::clamp(cursor.x + stick.x * step, 0.f, screen.x);
            cursor.y = std::clamp(cursor.y + stick.y * step, 0.f, screen.y);
        }
        // Held back while an aimed tap is down, so the touch is not pressed twice; a trigger still
        // held starts its own touch once the tap has lifted.
        const bool fire = !tapping_ && (pad.GetButton(PadButton::RightTrigger) || pad.GetButton(PadButton::A));
        if (fire && !holding_) {
            in.TouchDown(cursor);
            holding_ = true;
        } else if (fire) {
            in.TouchMove(cursor);
        } else if (holding_) {
            in.TouchUp(cursor);
            holding_ = false;
        }
    } else {
        // The mode can change while a touch is held, and the cursor branch that would lift it no
        // longer runs.
        if (holding_) {
            in.TouchUp(cursor);
            holding_ = false;
        }
        Vector2 dir{};
        if (pad.GetButton(PadButton::DpadUp))
            dir = {0.f, -1.f};
        else if (pad.GetButton(PadButton::DpadDown))
            dir = {0.f, 1.f};
        else if (pad.GetButton(PadButton::DpadLeft))
            dir = {-1.f, 0.f};
        else if (pad.GetButton(PadButton::DpadRight))
            dir = {1.f, 0.f};
        else if (stickMoved)
            dir = std::fabs(stick.x) > std::fabs(stick.y) ? Vector2{stick.x > 0.f ? 1.f : -1.f, 0.f}
                                                          : Vector2{0.f, stick.y > 0.f ? 1.f : -1.f};
        if (dir.x == 0.f && dir.y == 0.f) {
            repeat_ = 0;
        } else if (dir != stickDir_ || repeat_ <= 0) {
            MoveFocus(world, dir);
            // Compares with the last frame's direction, stored further down. The first move sets
            // 18, which takes 18 frames to count down, so the second move comes on frame 19 and
            // later ones every 9 frames.
            repeat_ = dir != stickDir_ ? kFirstRepeat : kNextRepeat;
        } else {
            --repeat_;
        }
        stickDir_ = dir;
        if (pad.GetButtonDown(PadButton::A)) {
            Button* b = focusedButton();
            const std::vector<Button*> all = Focusable(world);
            // The focused button may have been covered or disabled since. A then only moves the
            // focus, and it takes another press to tap.
            if (!b || std::find(all.begin(), all.end(), b) == all.end()) {
                MoveFocus(world, {});
                b = nullptr;
            }
            Vector2 at;
            if (b && CentreOf(*b, at)) {
                in.TouchDown(at);
                tapping_ = true;
            }
        }
        if (pad.GetButtonDown(PadButton::B)) {
            in.KeyDown(Key::Escape);
            backHeld_ = Key::Escape;
        }
    }
    if (used) in.SetLastDevice(Input::Device::Pad);
}

}  // namespace eng::ui
