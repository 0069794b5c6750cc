/*
 * Places, draws and hit-tests controls that hang under canvases, and turns the touch into clicks,
 * slider moves and scrolling. Drawing walks each canvas's tree from DrawLayer, parents first;
 * picking reads a flattened list in the reverse order, so the control drawn last is reached first.
 * ProcessInput asks FrameAnswer for the control under the touch, which calls Pick, which refreshes
 * the list through CurrentIndex. The press in progress, the frame's hit and the list are kept per
 * world in World::Local. Code that moves a control between two hit tests of one frame has to drop
 * the cached hit, or the second test gets the old answer.
 */
#include "engine/ui/ui.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/ui/pad_navigation.h"

namespace eng::ui {
namespace {
// Column convention: (a, b) is where the x axis goes, (c, d) the y axis, and (tx, ty) is added
// last.
Vector2 Apply(const Affine2& m, Vector2 p) { return {m.a * p.x + m.c * p.y + m.tx, m.b * p.x + m.d * p.y + m.ty}; }

// Matrix of `obj` relative to the canvas object `root`.
Affine2 RelativeTo(const GameObject& root, const GameObject& obj) {
    // Each ancestor multiplies from the left, so the child's matrix applies to a point first. For
    // an object below the canvas the walk stops short of `root`, so the canvas object's own
    // transform has no effect on where its controls appear.
    Affine2 m = obj.transform().LocalMatrix();
    for (const GameObject* p = obj.parent(); p && p != &root; p = p->parent()) m = p->transform().LocalMatrix() * m;
    return m;
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that don't meet give zero size instead of a negative one: spans 0..10 and 20..30
    // give x0 = 20, x1 = 10, width max(0, -10) = 0.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// Screen-space bounds of a widget's rectangle.
Rect ScreenBounds(const Widget& w) {
    const Affine2 m = w.ToScreen();
    const float x0 = -w.pivot.x * w.size.x, y0 = -w.pivot.y * w.size.y;
    // All four corners are needed: the canvas matrix flips y and the control may be rotated, so no
    // single corner is known to be the minimum. For a rotated widget the result is the upright box
    // around it, larger than the widget itself.
    const Vector2 c[4] = {Apply(m, {x0, y0}), Apply(m, {x0 + w.size.x, y0}), Apply(m, {x0 + w.size.x, y0 + w.size.y}),
                          Apply(m, {x0, y0 + w.size.y})};
    float mnx = c[0].x, mny = c[0].y, mxx = c[0].x, mxy = c[0].y;
    for (const Vector2& p : c) {
        mnx = std::min(mnx, p.x);
        mny = std::min(mny, p.y);
        mxx = std::max(mxx, p.x);
        mxy = std::max(mxy, p.y);
    }
    return {mnx, mny, mxx - mnx, mxy - mny};
}

// The touch from down to up, one per world. `button` becomes null once the press can no longer end
// in a click: it turned into a scroll, or the button was disabled.
struct PressState {
    Button* button = nullptr;
    ScrollRect* scroll = nullptr;
    Slider* slider = nullptr;
    Vector2 downPos{};
    bool scrolling = false;
    bool over = false;
};

// The control under the touch this frame. It holds while the frame, the touch
// and the tree stay as they were and the UI has moved nothing itself.
struct FrameHit {
    bool valid = false;
    long frame = -1;
    uint64_t version = 0;
    Vector2 pos{};
    // nullptr together with `valid` is an answer too: nothing is under the touch.
    Widget* hit = nullptr;
};

// Needed after a control moves or changes scale, because the cached answer is keyed by frame, tree
// version and touch position, none of which reflects a transform.
void ForgetFrameHit(World& world) { world.Local<FrameHit>().valid = false; }
}  // namespace

// ---- Widget ----------------------------------------------------------------

Canvas* Widget::canvas() const {
    // The search starts at the widget's own object and the nearest canvas wins, so with nested
    // canvases a control belongs to the inner one. Nothing is cached; each call walks the parents.
    for (GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) return c;
    return nullptr;
}

Affine2 Widget::ToScreen() const {
    Canvas* c = canvas();
    // Without a canvas above, the world matrix is taken as the screen matrix.
    if (!c) return transform().WorldMatrix();
    return c->CanvasToScreen(c->PixelRect()) * RelativeTo(c->gameObject(), gameObject());
}

bool Widget::ContainsScreenPoint(Vector2 screen) const {
    const Canvas* c = canvas();
    return ContainsVia(c, c ? c->CanvasToScreen(c->PixelRect()) : Affine2{}, screen);
}

bool Widget::ContainsVia(const Canvas* c, const Affine2& canvasToScreen, Vector2 screen) const {
    // The point is brought into the widget's local units, so rotation and scale need no special
    // handling. The rectangle lies around the pivot: size 100 with pivot 0.5 accepts -50 to 50,
    // both edges included. `canvasToScreen` is ignored when `c` is null.
    const Affine2 m = c ? canvasToScreen * RelativeTo(c->gameObject(), gameObject()) : transform().WorldMatrix();
    const Vector3 l = m.Inverse().Apply(Vector3(screen.x, screen.y, 0.f));
    const float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
    return l.x >= x0 && l.x <= x0 + size.x && l.y >= y0 && l.y <= y0 + size.y;
}

void Widget::OnEnable() { world().NoteStructureChange(); }

void Widget::OnDisable() { world().NoteStructureChange(); }

// ---- Image / Text ------------------------------------------------------------

void Image::SetNativeSize(float scale) {
    // Without a sprite the size stays as it was. A 64 x 32 sprite at scale 0.5 gives 32 x 16
    // canvas units.
    if (sprite) size = {sprite->w * scale, sprite->h * scale};
}

void Image::EmitWidget(DrawList& dl, const Affine2& m, float) {
    if (!sprite) return;
    SpriteQuad q;
    q.sprite = sprite;
    q.size = size;
    q.pivot = pivot;
    q.color = color;
    q.flipX = flipX;
    q.sliced = type == Type::Sliced;
    q.borderScale = borderScale;
    // The fill settings are passed on just for the Filled type; for the others the quad keeps its
    // own defaults, so a leftover fillAmount has no effect.
    if (type == Type::Filled) {
        q.fill = fillMethod;
        q.fillAmount = fillAmount;
        q.fillOrigin = fillOrigin;
        q.fillClockwise = fillClockwise;
    }
    dl.Sprite(q, m);
}

void Text::EmitWidget(DrawList& dl, const Affine2& m, float pixelScale) {
    if (text.empty()) return;
    TextStyle st;
    // Glyphs are sized in whole screen pixels with a floor of 6: 28 units at a pixel scale of 1.5
    // give 42, while 28 at 0.1 rounds to 3 and is raised to 6.
    st.pixelSize = std::max(6, static_cast<int>(std::lround(fontSize * pixelScale)));
    st.bold = bold;
    // An outline that is switched on never rounds away: 0.5 units at scale 0.5 is 0.25 pixels,
    // which becomes 1. Zero or less means none.
    st.outline = outline > 0.f ? std::max(1, static_cast<int>(std::lround(outline * pixelScale))) : 0;
    st.outlineRGBA = eng::Image::FromColor(outlineColor);
    // Text boxes centre on the pivot; shift when the pivot is elsewhere.
    Affine2 shifted = m;
    // The offset is in local units and goes through the matrix's linear part, so it follows
    // rotation and scale. With pivot.x = 0 and width 200 the box centre is 100 units to the right
    // of the pivot.
    const Vector2 off{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y};
    shifted.tx += m.a * off.x + m.c * off.y;
    shifted.ty += m.b * off.x + m.d * off.y;
    dl.Text(text, st, color, shifted, size, alignX, alignY, pixelScale);
}

// ---- Button --------------------------------------------------------------------

void Button::Awake() {
    // A graphic assigned beforehand is kept; otherwise the Image on the same object, if there is
    // one, gets tinted.
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Image>();
    baseScale_ = transform().localScale();
}

int Button::AddListener(std::function<void()> fn) {
    listeners_.push_back(std::move(fn));
    // The index is the listener's position in the list, and it means nothing after
    // RemoveAllListeners.
    return static_cast<int>(listeners_.size()) - 1;
}

void Button::Click() {
    if (!interactable) return;
    // A listener may change the list (rebinding); call a snapshot.
    auto copy = listeners_;
    for (auto& fn : copy)
        if (fn) fn();
    // Comes after the listeners, since they may have moved controls. It reaches the world through
    // this button, so the button must still exist when they return.
    ForgetFrameHit(world());
}

void Button::SetPressed(bool p) {
    // ProcessInput calls this on every held frame, so repeats must do nothing. Otherwise the
    // second call would take the shrunken scale as the base and shrink again: 0.93, then 0.8649.
    if (pressed_ == p) return;
    pressed_ = p;
    if (p) {
        // The resting scale is read again at each press, so a scale set between presses is the one
        // restored. A scale set during a press is overwritten on release.
        baseScale_ = transform().localScale();
        transform().SetLocalScale(baseScale_ * pressedScale);
        scaled_ = true;
    } else if (scaled_) {
        transform().SetLocalScale(baseScale_);
        scaled_ = false;
    }
    ForgetFrameHit(world());
}

void Button::LateUpdate() {
    if (!targetGraphic) return;
    // Tint by state; the sprite's own colours show through white.
    Color c = !interactable ? disabledColor : (pressed_ ? pressedColor : normalColor);
    // The graphic's alpha survives, so fades set elsewhere keep working; its red, green and blue
    // are replaced on each update. Disabled takes precedence over pressed.
    c.a = targetGraphic->color.a;
    targetGraphic->color = c;
}

void Button::OnDisable() {
    // Restores the resting scale, so the button isn't still shrunken when shown again. Clearing
    // the shared press then keeps the coming release from clicking a hidden button.
    SetPressed(false);
    if (PressState& press = world().Local<PressState>(); press.button == this) press.button = nullptr;
}

// ---- Slider --------------------------------------------------------------------

void Slider::SetValue(float v, bool notify) {
    v = mathf::Clamp01(v);
    const bool changed = v != value;
    value = v;
    // The visuals are refreshed even when the value is unchanged; Start relies on this to place
    // them for the initial value.
    if (fill) {
        fill->type = Image::Type::Filled;
        fill->fillMethod = FillMethod::Horizontal;
        fill->fillAmount = value;
    }
    if (handle && track) {
        auto p = handle->transform().localPosition();
        // Both positions are local, so handle and track are expected to share a parent. A centred
        // track 400 wide at x = 0 with value 0.25 puts the handle at 0 - 200 + 100 = -100.
        p.x = track->transform().localPosition().x - track->size.x * 0.5f + track->size.x * value;
        handle->transform().SetLocalPosition(p);
        ForgetFrameHit(world());
    }
    // Fires last, with fill and handle already in place, and only for a change that remains after
    // clamping: setting 1.2 on a slider at 1 is silent.
    if (changed && notify && onValueChanged) onValueChanged(value);
}

void Slider::DragTo(Vector2 screen) {
    Widget* t = track ? track : fill;
    if (!t || !interactable) return;
    const Vector3 l = t->ToScreen().Inverse().Apply(Vector3(screen.x, screen.y, 0.f));
    // Distance from the left edge over the width: local x 50 on a centred track 200 wide gives (50
    // + 100) / 200 = 0.75. A touch past either end is clamped by SetValue.
    SetValue((l.x + t->pivot.x * t->size.x) / t->size.x);
}

// ---- ScrollRect ----------------------------------------------------------------

float ScrollRect::MaxOffset() const {
    const float view = viewport ? viewport->size.y : 0.f;
    // Content 1000 high in a 400 high viewport can scroll 600 units; content that fits gives 0,
    // which pins the list to the top.
    return std::max(0.f, contentHeight - view);
}

float ScrollRect::normalizedPosition() const {
    const float mx = MaxOffset();
    // With nothing to scroll the answer is 0 (top), which also avoids dividing by zero.
    return mx > 0.f ? offset_ / mx : 0.f;
}

void ScrollRect::SetNormalizedPosition(float t) {
    offset_ = mathf::Clamp01(t) * MaxOffset();
    // Stops any glide, which would otherwise carry the list away from the position just set.
    velocity_ = 0.f;
    Apply();
}

void ScrollRect::ScrollBy(float units) {
    // Leaves the velocity alone, because Update calls this in the middle of a glide.
    offset_ = std::clamp(offset_ + units, 0.f, MaxOffset());
    Apply();
}

void ScrollRect::Apply() {
    if (!content) return;
    auto p = content->transform().localPosition();
    p.y = offset_;  // content's top sits at the viewport's top when offset is 0
    content->transform().SetLocalPosition(p);
    ForgetFrameHit(world());
}

void ScrollRect::BeginDrag(Vector2 screen) {
    dragging_ = true;
    velocity_ = 0.f;
    // Drag measures from here, so the list starts moving from the point where the drag was
    // recognised and doesn't jump by the distance the finger covered before that.
    lastY_ = screen.y;
    lastT_ = static_cast<float>(world().realtime());
}

void ScrollRect::Drag(Vector2 screen) {
    if (!dragging_) return;
    Canvas* c = viewport ? viewport->canvas() : nullptr;
    // Screen pixels per canvas unit. On an area 1080 pixels high it is 1.5, so a finger moving 30
    // pixels scrolls 20 units.
    const float scale = c ? c->PixelRect().height / Canvas::kHeight : 1.f;
    // Screen y grows downwards: a finger moving up pulls the content up.
    const float dy = (lastY_ - screen.y) / (scale > 0.f ? scale : 1.f);
    const float now = static_cast<float>(world().realtime());
    // The floor of one millisecond avoids a division by zero when two calls read the same time.
    const float dt = std::max(1e-3f, now - lastT_);
    // Canvas units per second over the latest step alone, so a finger that rests before lifting
    // leaves no glide.
    velocity_ = dy / dt;
    lastY_ = screen.y;
    lastT_ = now;
    ScrollBy(dy);
}

// The velocity is kept on purpose: with `dragging_` off, Update carries on from it.
void ScrollRect::EndDrag() { dragging_ = false; }

void ScrollRect::Update() {
    Canvas* c = viewport ? viewport->canvas() : nullptr;
    if (c && viewport && viewport->ContainsScreenPoint(world().input().touchPosition())) {
        const float wheel = world().input().wheelDelta();
        // The minus sign makes a positive wheel delta move towards the top.
        if (wheel != 0.f) ScrollBy(-wheel * wheelStep);
    }
    if (!dragging_ && std::fabs(velocity_) > 1.f) {
        const float dt = world().unscaledDeltaTime();
        ScrollBy(velocity_ * dt);
        // Raising the rate to the power of dt makes the slowdown independent of frame rate: 0.135
        // of the speed is left after one second, whether in one step or sixty.
        velocity_ *= std::pow(decelerationRate, dt);
        if (offset_ <= 0.f || offset_ >= MaxOffset()) velocity_ = 0.f;
    }
}

// ---- Canvas --------------------------------------------------------------------

const std::vector<Canvas*>& Canvas::all() {
    // Gives the returned reference something lasting to point at when there is no current world.
    static const std::vector<Canvas*> none;
    World* w = World::Current();
    return w ? all(*w) : none;
}

void Canvas::OnEnable() {
    world().NoteStructureChange();
    // Canvases are appended as they are enabled, and this order decides between canvases that sort
    // as equal.
    world().Local<Registry>().live.push_back(this);
    CanvasLayer::all(world()).push_back(this);
    // The first canvas enabled in a world installs the input hook; one that is already set is left
    // in place.
    if (!world().inputPhase) world().inputPhase = &PadNavigation::InputPhase;
}

void Canvas::OnDisable() {
    world().NoteStructureChange();
    std::erase(world().Local<Registry>().live, this);
    std::erase(CanvasLayer::all(world()), static_cast<CanvasLayer*>(this));
}

Camera* Canvas::layerCamera() const { return Camera::IsLive(worldCamera, world()) ? worldCamera : nullptr; }

// Tells a camera that is gone from no camera at all. layerCamera() returns nullptr for both, yet a
// canvas without a camera is drawn over the whole screen.
bool Canvas::orphaned() const { return worldCamera && !Camera::IsLive(worldCamera, world()); }

Rect Canvas::PixelRect() const {
    // The camera is checked for being live before its rectangle is read. With a dead camera the
    // result is the whole screen, so drawing and picking test orphaned() first.
    if (worldCamera && Camera::IsLive(worldCamera, world())) return worldCamera->PixelRect();
    const Vector2 s = world().input().screenSize();
    return {0.f, 0.f, s.x, s.y};
}

Affine2 Canvas::CanvasToScreen(const Rect& r) const {
    // Height alone sets the scale, and `d` is negative because canvas y points up while screen y
    // points down. On a 1920 x 1080 screen s = 1.5, so canvas point (100, 200) lands at (960 +
    // 150, 540 - 300) = (1110, 240).
    const float s = r.height / kHeight;
    Affine2 m;
    m.a = s;
    m.d = -s;
    m.tx = r.x + r.width * 0.5f;
    m.ty = r.y + r.height * 0.5f;
    return m;
}

Vector2 Canvas::ScreenToCanvas(Vector2 screen) const {
    const Vector3 p = CanvasToScreen(PixelRect()).Inverse().Apply(Vector3(screen.x, screen.y, 0.f));
    return {p.x, p.y};
}

void Canvas::DrawLayer(DrawList& dl, const Rect& pixelRect) {
    if (orphaned()) return;
    const Affine2 m = CanvasToScreen(pixelRect);
    const float scale = pixelRect.height / kHeight;
    // Starts at the children: widgets on the canvas object itself are not drawn.
    for (size_t i = 0; i < gameObject().childCount(); ++i)
        DrawTree(dl, *gameObject().child(i), m, scale, pixelRect, false);
}

void Canvas::DrawTree(DrawList& dl, GameObject& obj, const Affine2& parentM, float scale, const Rect& clip,
                      bool clipped) {
    if (!obj.activeSelf()) return;
    const Affine2 m = parentM * obj.transform().LocalMatrix();
    // The object's own widgets are emitted before its children, which puts them behind. Their
    // pixel scale uses the geometric mean of the x and y scale, so a 2 by 0.5 stretch counts as 1.
    for (size_t i = 0; i < obj.componentCount(); ++i)
        if (auto* w = dynamic_cast<Widget*>(obj.component(i)); w && w->enabled())
            w->EmitWidget(
                dl, m, scale * std::sqrt(std::fabs(obj.transform().lossyScale().x * obj.transform().lossyScale().y)));
    if (obj.childCount() == 0) return;
    Rect childClip = clip;
    bool childClipped = clipped;
    // Set after the object's own widgets were emitted, so a mask clips its children and not its
    // own graphic. A mask without a Widget beside it has no rectangle and is skipped.
    if (obj.GetComponent<RectMask>()) {
        if (auto* w = obj.GetComponent<Widget>()) {
            // Intersecting with the inherited clip means a nested mask can only narrow the area.
            childClip = Intersect(clip, ScreenBounds(*w));
            childClipped = true;
            dl.SetClip(&childClip);
        }
    }
    for (size_t i = 0; i < obj.childCount(); ++i) DrawTree(dl, *obj.child(i), m, scale, childClip, childClipped);
    if (childClipped && !(childClip == clip)) dl.SetClip(&clip);  // back to the parent's clip
}

// ---- UiSystem --------------------------------------------------------------------

namespace {
// The live controls of one canvas in the order a touch reaches them: later
// siblings first, children before their parent, later components first. A
// rectangle mask clips everything below it (its own object's controls too).
struct TouchMask {
    Widget* widget;
    const Canvas* own;  // the canvas the mask's widget is drawn by
    int parent;         // enclosing mask, or -1
};
struct TouchEntry {
    Widget* widget;
    const Canvas* own;  // nearest canvas above the control
    int mask;           // innermost mask, or -1
};
struct CanvasTouchables {
    Canvas* canvas = nullptr;
    std::vector<TouchEntry> entries;
    std::vector<TouchMask> masks;
};
// Per-world cache of the lists, plus scratch buffers that Pick reuses between calls.
struct TouchIndex {
    bool built = false;
    uint64_t version = 0;
    size_t used = 0;  // lists in use; the rest are kept for their capacity
    std::vector<CanvasTouchables> canvases;
    std::vector<Canvas*> order;
    std::vector<signed char> maskState;  // per mask during one pick: 0 unknown, 1 in, -1 out
};

void Collect(GameObject& obj, int mask, CanvasTouchables& out) {
    if (!obj.activeInHierarchy()) return;
    if (obj.GetComponent<RectMask>()) {
        if (auto* w = obj.GetComponent<Widget>()) {
            // The walk goes on into nested canvases, so the nearest canvas is stored with each
            // mask and control; it may differ from the canvas this list belongs to.
            out.masks.push_back({w, w->canvas(), mask});
            mask = static_cast<int>(out.masks.size()) - 1;
        }
    }
    // Children in reverse and before the object's own components: exactly the opposite of
    // DrawTree's order, so the first match in the list is the topmost control.
    for (size_t i = obj.childCount(); i-- > 0;) Collect(*obj.child(i), mask, out);
    for (size_t i = obj.componentCount(); i-- > 0;)
        if (auto* w = dynamic_cast<Widget*>(obj.component(i)); w && w->isActiveAndEnabled())
            out.entries.push_back({w, w->canvas(), mask});
}

TouchIndex& CurrentIndex(World& world) {
    TouchIndex& ix = world.Local<TouchIndex>();
    if (ix.built && ix.version == world.structureVersion()) return ix;
    const std::vector<Canvas*>& live = Canvas::all(world);
    // The outer vector only grows and the inner ones are cleared, which keeps their memory for the
    // next rebuild. Entries from `used` onwards may hold old pointers and must not be read.
    if (ix.canvases.size() < live.size()) ix.canvases.resize(live.size());
    ix.used = live.size();
    for (size_t i = 0; i < live.size(); ++i) {
        CanvasTouchables& t = ix.canvases[i];
        t.canvas = live[i];
        t.entries.clear();
        t.masks.clear();
        Collect(live[i]->gameObject(), -1, t);
    }
    ix.built = true;
    ix.version = world.structureVersion();
    return ix;
}

// Canvases front-most first: overlay canvases above camera canvases, then by sorting order.
bool FrontFirst(const Canvas* a, const Canvas* b) {
    // Having no camera outranks any sorting order: an overlay canvas with order 0 is in front of a
    // camera canvas with order 10.
    if ((a->worldCamera == nullptr) != (b->worldCamera == nullptr)) return a->worldCamera == nullptr;
    return a->sortingOrder > b->sortingOrder;
}

std::vector<Canvas*> CanvasesFrontFirst() {
    std::vector<Canvas*> order(Canvas::all().begin(), Canvas::all().end());
    std::stable_sort(order.begin(), order.end(), FrontFirst);
    return order;
}

bool Contains(const Widget& w, const Canvas* own, const Canvas* picking, const Affine2& pickingToScreen,
              Vector2 screen) {
    // Reuses the matrix Pick has already computed; only a control under a nested canvas needs its
    // own.
    if (own == picking) return w.ContainsVia(own, pickingToScreen, screen);
    return w.ContainsVia(own, own ? own->CanvasToScreen(own->PixelRect()) : Affine2{}, screen);
}
// Nearest active T at or above `o`. A disabled one is passed over and the climb continues, but it
// ends at the first object with a Canvas, after that object was checked, so a press never reaches
// controls outside its canvas.
template <class T>
T* InParents(GameObject* o) {
    for (; o; o = o->parent()) {
        if (auto* t = o->GetComponent<T>(); t && t->isActiveAndEnabled()) return t;
        if (o->GetComponent<Canvas>()) break;
    }
    return nullptr;
}
}  // namespace

namespace {
Button* FrontBackIn(GameObject& obj) {
    if (!obj.activeInHierarchy()) return nullptr;
    // Last child first and children before the object itself, so the button drawn on top wins when
    // several are showing.
    for (size_t i = obj.childCount(); i-- > 0;)
        if (Button* b = FrontBackIn(*obj.child(i))) return b;
    if (obj.GetComponent<BackButton>())
        if (auto* b = obj.GetComponent<Button>(); b && b->isActiveAndEnabled() && b->interactable) return b;
    return nullptr;
}
}  // namespace

Button* UiSystem::FrontBackButton() {
    for (Canvas* c : CanvasesFrontFirst()) {
        if (c->orphaned()) continue;
        if (Button* b = FrontBackIn(c->gameObject())) return b;
    }
    return nullptr;
}

Widget* UiSystem::Pick(Vector2 screen) {
    World* w = World::Current();
    return w ? Pick(*w, screen) : nullptr;
}

Widget* UiSystem::Pick(World& world, Vector2 screen) {
    TouchIndex& ix = CurrentIndex(world);
    ix.order.assign(Canvas::all(world).begin(), Canvas::all(world).end());
    // A handful of canvases, once a frame: an insertion sort keeps their
    // order of creation among equals without the buffer a stable sort takes.
    for (size_t i = 1; i < ix.order.size(); ++i)
        for (size_t j = i; j > 0 && FrontFirst(ix.order[j], ix.order[j - 1]); --j)
            std::swap(ix.order[j], ix.order[j - 1]);
    for (Canvas* c : ix.order) {
        if (c->orphaned()) continue;
        const Rect r = c->PixelRect();
        // A touch outside the canvas's area can't hit it, even where a control sticks out past the
        // edge.
        if (screen.x < r.x || screen.y < r.y || screen.x > r.x + r.width || screen.y > r.y + r.height) continue;
        const CanvasTouchables* list = nullptr;
        for (size_t i = 0; i < ix.used && !list; ++i)
            if (ix.canvases[i].canvas == c) list = &ix.canvases[i];
        if (!list) continue;
        const Affine2 toScreen = c->CanvasToScreen(r);
        // Each mask's verdict is remembered for this point, so controls that share a mask test it
        // once per pick.
        ix.maskState.assign(list->masks.size(), 0);
        auto maskHolds = [&](int m) {
            // Outermost first, as the walk down the tree meets them.
            int chain[32];
            int n = 0;
            for (int k = m; k >= 0 && n < 32; k = list->masks[static_cast<size_t>(k)].parent) chain[n++] = k;
            for (int i = n; i-- > 0;) {
                signed char& st = ix.maskState[static_cast<size_t>(chain[i])];
                if (st == 0) {
                    const TouchMask& tm = list->masks[static_cast<size_t>(chain[i])];
                    st = Contains(*tm.widget, tm.own, c, toScreen, screen) ? 1 : -1;
                }
                // One failing mask settles it: a point outside an outer mask can't reach what lies
                // inside an inner one.
                if (st < 0) return false;
            }
            return true;
        };
        for (const TouchEntry& e : list->entries) {
            Widget& w = *e.widget;
            if (!w.raycastTarget || !w.isActiveAndEnabled()) continue;
            if (e.mask >= 0 && !maskHolds(e.mask)) continue;
            if (Contains(w, e.own, c, toScreen, screen)) return &w;
        }
    }
    return nullptr;
}

namespace {
Widget* FrameAnswer(World& world) {
    FrameHit& f = world.Local<FrameHit>();
    const Vector2 pos = world.input().touchPosition();
    // A change in any of the four makes the answer stale. Within one frame the drop of `valid` is
    // what catches controls the UI has moved itself.
    if (!f.valid || f.frame != world.frameCount() || f.version != world.structureVersion() || !(f.pos == pos)) {
        f.hit = UiSystem::Pick(world, pos);
        f.valid = true;
        f.frame = world.frameCount();
        f.version = world.structureVersion();
        f.pos = pos;
    }
    return f.hit;
}
}  // namespace

bool UiSystem::IsPointerOverUi() {
    World* w = World::Current();
    return w && FrameAnswer(*w) != nullptr;
}

void UiSystem::Reset() {
    if (World* w = World::Current()) {
        w->Local<PressState>() = PressState{};
        ForgetFrameHit(*w);
    }
}

void UiSystem::ProcessInput(World& world) {
    PressState& press = world.Local<PressState>();
    const Input& in = world.input();
    // Handled before the touch; Click drops the cached hit, so the touch then sees whatever the
    // listeners changed.
    if (in.GetKeyDown(Key::Escape))
        if (Button* back = FrontBackButton()) back->Click();
    const Vector2 pos = in.touchPosition();
    if (in.GetTouchDown()) {
        press = PressState{};
        press.downPos = pos;
        if (Widget* w = FrameAnswer(world)) {
            GameObject* o = &w->gameObject();
            press.slider = InParents<Slider>(o);
            // A slider takes the press from a button above it, while a scroll list is tracked
            // alongside either of them.
            press.button = press.slider ? nullptr : InParents<Button>(o);
            press.scroll = InParents<ScrollRect>(o);
            if (press.button && press.button->interactable)
                press.button->SetPressed(true);
            else
                press.button = nullptr;
            // Touching the track moves the value there at once, without waiting for a drag.
            if (press.slider) press.slider->DragTo(pos);
            press.over = true;
        }
    }
    if (in.GetTouch()) {
        if (press.slider) press.slider->DragTo(pos);
        if (press.scroll) {
            Canvas* c = press.scroll->viewport ? press.scroll->viewport->canvas() : nullptr;
            const float scale = c ? c->PixelRect().height / Canvas::kHeight : 1.f;
            // The threshold is 12 canvas units, or 18 pixels on an area 1080 high, so a slightly
            // unsteady tap still counts as a click.
            if (!press.scrolling && std::fabs(pos.y - press.downPos.y) > 12.f * scale) {
                // A drag turns the press into a scroll.
                press.scrolling = true;
                press.scroll->BeginDrag(pos);
                if (press.button) press.button->SetPressed(false);
                press.button = nullptr;
            }
            if (press.scrolling) press.scroll->Drag(pos);
        }
        if (press.button) {
            const bool over = false || [&] {
                Widget* w = FrameAnswer(world);
                return w && InParents<Button>(&w->gameObject()) == press.button;
            }();
            // Sliding off the button releases it visually and sliding back presses it again;
            // `press.button` stays set, so the press can still end in a click.
            press.button->SetPressed(over);
        }
    }
    if (in.GetTouchUp()) {
        Button* b = press.button;
        // Must come before the reset below, which forgets the scroll list and would leave it
        // dragging.
        if (press.scroll && press.scrolling) press.scroll->EndDrag();
        // Cleared before Click, so listeners that disable the button or start a scene change find
        // no press in progress.
        press = PressState{};
        if (b) {
            // Restores full size before the hit test, and drops the cached hit with it. A 100 wide
            // button is 93 wide while pressed, so a release 48 units from its centre counts only
            // at the restored size.
            b->SetPressed(false);
            Widget* w = FrameAnswer(world);
            if (w && InParents<Button>(&w->gameObject()) == b) b->Click();
        }
    }
}

}  // namespace eng::ui
