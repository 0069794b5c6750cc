#pragma once
// The interface kit: canvases and the controls on them. Positions and sizes
// are in canvas units: a 1280 x 720 picture with the origin at its centre and
// y up, stretched over the canvas's area of the screen (its camera's
// viewport, which the game keeps at 16:9, or the whole screen). Controls are
// drawn parent first, siblings in order, so a later sibling is on top.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_system.h"

namespace eng {
class Camera;
}

namespace eng::ui {

class Canvas;
class ScrollRect;

class Widget : public Component {
public:
    Vector2 size{100.f, 100.f};
    Vector2 pivot{0.5f, 0.5f};
    Color color = Color::white();
    /// Takes touches (and so blocks what is behind it).
    bool raycastTarget = true;

    /// Local units -> screen pixels, through the canvas.
    Affine2 ToScreen() const;
    bool ContainsScreenPoint(Vector2 screen) const;
    Canvas* canvas() const;

    /// ContainsScreenPoint through a known canvas `c` (nearest above, or
    /// nullptr) whose canvas-to-screen matrix is `canvasToScreen`.
    bool ContainsVia(const Canvas* c, const Affine2& canvasToScreen, Vector2 screen) const;

    virtual void EmitWidget(DrawList& dl, const Affine2& toScreen, float pixelScale) = 0;

protected:
    // Showing or hiding a control changes what a touch can reach.
    void OnEnable() override;
    void OnDisable() override;
};

class Image final : public Widget {
public:
    enum class Type { Simple, Sliced, Filled };
    const Sprite* sprite = nullptr;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.f;
    int fillOrigin = 0;
    bool fillClockwise = true;
    /// Scale of 9-slice borders: canvas units per sprite pixel.
    float borderScale = 1.f;
    bool flipX = false;

    void SetSprite(const Sprite* s) { sprite = s; }
    /// Sizes the widget to the sprite's pixels times `scale`.
    void SetNativeSize(float scale = 1.f);
    void EmitWidget(DrawList& dl, const Affine2& toScreen, float pixelScale) override;
};

class Text final : public Widget {
public:
    std::string text;
    float fontSize = 28.f;  // canvas units
    float alignX = 0.5f, alignY = 0.5f;
    bool bold = true;
    float outline = 0.f;  // canvas units
    Color outlineColor = Color::rgb(0x2a1a0a);

    Text() { raycastTarget = false; }
    void EmitWidget(DrawList& dl, const Affine2& toScreen, float pixelScale) override;
};

/// Clips its children to its rectangle (scroll viewports).
class RectMask final : public Component {};

/// Marks the button that means "back" on its screen or popup: the Escape key
/// clicks the front-most one that is showing and can be pressed.
class BackButton final : public Component {};

class Button final : public Component {
public:
    Image* targetGraphic = nullptr;
    bool interactable = true;
    Color normalColor = Color::white();
    Color pressedColor{0.8f, 0.8f, 0.8f, 1.f};
    Color disabledColor{0.55f, 0.55f, 0.55f, 1.f};
    float pressedScale = 0.93f;

    /// Listeners are called in the order added.
    int AddListener(std::function<void()> fn);
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    /// What a completed press does (tests and keyboard shortcuts call it too).
    void Click();
    bool pressed() const { return pressed_; }
    void SetPressed(bool p);

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    std::vector<std::function<void()>> listeners_;
    bool pressed_ = false;
    Vector3 baseScale_{1.f, 1.f, 1.f};
    bool scaled_ = false;
};

class Slider final : public Component {
public:
    float value = 1.f;  // 0..1
    Image* fill = nullptr;
    Widget* handle = nullptr;
    Widget* track = nullptr;
    bool interactable = true;
    std::function<void(float)> onValueChanged;

    void SetValue(float v, bool notify = true);
    /// Moves the value to the touch's position along the track.
    void DragTo(Vector2 screen);

protected:
    void Start() override { SetValue(value, false); }
};

/// A vertical list that scrolls by dragging and by the mouse wheel, with a
/// little inertia. Its content's height is set by whoever fills it.
class ScrollRect final : public Component {
public:
    GameObject* content = nullptr;
    Widget* viewport = nullptr;
    float contentHeight = 0.f;
    float decelerationRate = 0.135f;
    float wheelStep = 60.f;

    /// 0 = top, 1 = bottom.
    float normalizedPosition() const;
    void SetNormalizedPosition(float t);
    void ScrollBy(float canvasUnits);
    void BeginDrag(Vector2 screen);
    void Drag(Vector2 screen);
    void EndDrag();
    bool dragging() const { return dragging_; }

protected:
    void Update() override;

private:
    float MaxOffset() const;
    void Apply();
    float offset_ = 0.f;  // canvas units scrolled down from the top
    float velocity_ = 0.f;
    bool dragging_ = false;
    float lastY_ = 0.f;
    float lastT_ = 0.f;
};

class Canvas final : public Component, public CanvasLayer {
public:
    static constexpr float kWidth = 1280.f, kHeight = 720.f;
    /// nullptr: drawn over the whole screen.
    Camera* worldCamera = nullptr;
    int sortingOrder = 0;

    /// The camera it is drawn by, when that camera is still live.
    Camera* layerCamera() const override;
    /// A camera canvas whose camera went away draws nothing until it gets a new one.
    bool orphaned() const;
    int layerOrder() const override { return sortingOrder; }
    void DrawLayer(DrawList& dl, const Rect& pixelRect) override;

    /// The canvas's area on screen now.
    Rect PixelRect() const;
    Affine2 CanvasToScreen(const Rect& pixelRect) const;
    /// Screen pixels -> canvas units.
    Vector2 ScreenToCanvas(Vector2 screen) const;
    /// The enabled canvases of a world (of the current world without one).
    static const std::vector<Canvas*>& all(World& world) { return world.Local<Registry>().live; }
    static const std::vector<Canvas*>& all();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void DrawTree(DrawList& dl, GameObject& obj, const Affine2& canvasToScreen, float scale, const Rect& clip,
                  bool clipped);
    struct Registry {
        std::vector<Canvas*> live;
    };
};

/// Routes the primary touch to the controls: press, release on the same
/// button to click, drag scroll lists and sliders. Runs at the start of each
/// frame (the canvases install it in their world).
///
/// The hit test reads a flat list of the live controls of each canvas, in
/// the order a touch reaches them, rebuilt only when controls are shown,
/// hidden, added, moved in the tree or freed. The control under the touch is
/// found once per frame; every reader of that frame gets the same answer
/// unless the UI itself moved something (a press, a drag, a click).
class UiSystem {
public:
    static void ProcessInput(World& world);
    /// True while the touch is over a control that takes touches (the frame's answer).
    static bool IsPointerOverUi();
    /// The topmost control under a screen point, or nullptr.
    static Widget* Pick(Vector2 screen);
    static Widget* Pick(World& world, Vector2 screen);
    /// Forgets a press in progress (scene changes, tests).
    static void Reset();
    /// The front-most showing back button (what Escape presses), or nullptr.
    static Button* FrontBackButton();
};

}  // namespace eng::ui
