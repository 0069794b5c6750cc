/*
 * Feeds touches and keys to a world's input, steps the world and checks which button listeners
 * ran, or asks UiSystem directly what lies under a point. UiFixture supplies the world, one canvas
 * and counting buttons; the tests add further canvases, masks, scroll lists and a camera where
 * they need them. Input is queued first and takes effect in the following Step, so an expectation
 * about clicks comes after a step. Pick and IsPointerOverUi are static and are also queried
 * without a step in between, to show that their answers keep up with the tree.
 */
#include "engine/ui/ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace {

using eng::ui::Button;
using eng::ui::Canvas;
using eng::ui::Image;

struct UiFixture {
    eng::World w;
    Canvas* canvas;
    UiFixture() {
        // Px hard-codes half of this size, so the two must change together. With no camera on the
        // canvas, one canvas unit is one pixel here: canvas (100, -50) becomes pixel (740, 410).
        w.input().SetScreenSize({1280.f, 720.f});
        canvas = w.CreateObject("Canvas")->AddComponent<Canvas>();
    }
    // Builds the control from an Image, which gives it its size, and a Button, which counts
    // through its listener. The position is local to the parent, or to the fixture's canvas when
    // no parent is given. The listener keeps the raw pointer, so the counter must outlive every
    // tap that can reach the button.
    Button* MakeButton(const char* name, eng::Vector2 pos, eng::Vector2 size, int* clicks,
                       eng::GameObject* parent = nullptr) {
        auto* o = w.CreateObject(name, parent ? parent : &canvas->gameObject());
        o->transform().SetLocalPosition({pos.x, pos.y, 0.f});
        o->AddComponent<Image>()->size = size;
        auto* b = o->AddComponent<Button>();
        b->AddListener([clicks] { ++*clicks; });
        return b;
    }
    // Screen pixels of a canvas point (canvas: origin centre, y up).
    static eng::Vector2 Px(float x, float y) { return {640.f + x, 360.f - y}; }
    // Press and release go into separate frames, so the UI handles the press before it sees the
    // release.
    void Tap(eng::Vector2 p) {
        w.input().TouchDown(p);
        w.Step(1.f / 60);
        w.input().TouchUp(p);
        w.Step(1.f / 60);
    }
};

TEST(Ui, TapOnButtonClicksOnceReleaseElsewhereDoesNot) {
    UiFixture f;
    int clicks = 0;
    auto* b = f.MakeButton("play", {100.f, -50.f}, {200.f, 80.f}, &clicks);
    f.Tap(UiFixture::Px(100.f, -50.f));
    EXPECT_EQ(clicks, 1);
    // Press on it, slide off, release: no click, and the pressed look goes away.
    f.w.input().TouchDown(UiFixture::Px(100.f, -50.f));
    f.w.Step(1.f / 60);
    EXPECT_TRUE(b->pressed());
    // The button covers x 0 to 200 and y -90 to -10 on the canvas, so (400, 200) is well off it.
    f.w.input().TouchMove(UiFixture::Px(400.f, 200.f));
    f.w.Step(1.f / 60);
    EXPECT_FALSE(b->pressed());
    f.w.input().TouchUp(UiFixture::Px(400.f, 200.f));
    f.w.Step(1.f / 60);
    EXPECT_EQ(clicks, 1);
    f.Tap(UiFixture::Px(-300.f, 0.f));  // empty area
    EXPECT_EQ(clicks, 1);
}

TEST(Ui, DisabledOrHiddenButtonsTakeNoClicksAndListenersCanBeCleared) {
    UiFixture f;
    int clicks = 0;
    auto* b = f.MakeButton("b", {0.f, 0.f}, {100.f, 100.f}, &clicks);
    b->interactable = false;
    f.Tap(UiFixture::Px(0.f, 0.f));
    EXPECT_EQ(clicks, 0);
    b->interactable = true;
    // Interactable is back on, so from here only the hidden object can be what stops the click.
    b->gameObject().SetActive(false);
    f.Tap(UiFixture::Px(0.f, 0.f));
    EXPECT_EQ(clicks, 0);
    b->gameObject().SetActive(true);
    b->RemoveAllListeners();
    f.Tap(UiFixture::Px(0.f, 0.f));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(b->listenerCount(), 0u);
}

TEST(Ui, LaterSiblingAndHigherCanvasAreOnTop) {
    UiFixture f;
    int under = 0, over = 0, popup = 0;
    // Both are centred on the same point: this one reaches 150 to each side, the next only 50. The
    // tap at x = 120 therefore lands on "under" alone, while the one at 0 has to choose.
    f.MakeButton("under", {0.f, 0.f}, {300.f, 300.f}, &under);
    f.MakeButton("over", {0.f, 0.f}, {100.f, 100.f}, &over);
    f.Tap(UiFixture::Px(0.f, 0.f));
    f.Tap(UiFixture::Px(120.f, 0.f));
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 1);
    // A modal popup on a higher canvas: its dim background blocks the buttons below.
    auto* top = f.w.CreateObject("Popups")->AddComponent<Canvas>();
    top->sortingOrder = 200;
    auto* dim = f.w.CreateObject("dim", &top->gameObject());
    // As large as the whole canvas, with no Button of its own: it takes the tap at the centre, so
    // "over" stays at 1. "close" is its child and is still reached, as children lie in front of
    // their parent.
    dim->AddComponent<Image>()->size = {1280.f, 720.f};
    f.MakeButton("close", {500.f, 300.f}, {80.f, 80.f}, &popup, dim);
    f.Tap(UiFixture::Px(0.f, 0.f));
    f.Tap(UiFixture::Px(500.f, 300.f));
    EXPECT_EQ(over, 1);
    EXPECT_EQ(popup, 1);
}

TEST(Ui, CanvasOnACameraFollowsItsViewportAndGoesQuietWithoutIt) {
    UiFixture f;
    f.w.input().SetScreenSize({2400.f, 1080.f});
    auto* camObj = f.w.CreateObject("cam");
    auto* cam = camObj->AddComponent<eng::Camera>();
    cam->rect = {0.1f, 0.f, 0.8f, 1.f};  // 1920 x 1080 centred
    f.canvas->worldCamera = cam;
    int clicks = 0;
    f.MakeButton("corner", {600.f, 320.f}, {60.f, 60.f}, &clicks);
    // Canvas (600, 320) -> viewport pixels: scale 1.5, centre (1200, 540).
    f.Tap({1200.f + 900.f, 540.f - 480.f});
    EXPECT_EQ(clicks, 1);
    // The same tap is repeated after the camera has gone, so the count staying at 1 is due to the
    // canvas and not to a missed spot.
    f.w.Destroy(camObj);
    f.w.Step(1.f / 60);
    EXPECT_TRUE(f.canvas->orphaned());
    f.Tap({1200.f + 900.f, 540.f - 480.f});
    EXPECT_EQ(clicks, 1);
}

TEST(Ui, DragInAScrollListScrollsInsteadOfClicking) {
    UiFixture f;
    auto* view = f.w.CreateObject("view", &f.canvas->gameObject());
    auto* vw = view->AddComponent<Image>();
    vw->size = {400.f, 300.f};
    view->AddComponent<eng::ui::RectMask>();
    auto* content = f.w.CreateObject("content", view);
    auto* scroll = view->AddComponent<eng::ui::ScrollRect>();
    scroll->viewport = vw;
    scroll->content = content;
    // 900 of content in a 300 high view leaves 600 to travel. A finger move of 100 is about 0.17
    // of that if the list follows it fully, so the bound of 0.1 below leaves room for a drag that
    // starts late.
    scroll->contentHeight = 900.f;
    int clicks = 0;
    f.MakeButton("row", {0.f, 0.f}, {380.f, 100.f}, &clicks, content);
    f.w.input().TouchDown(UiFixture::Px(0.f, 0.f));
    f.w.Step(1.f / 60);
    // One small move per frame, as a real finger gives. The row travels with the finger, so the
    // release may well be over it still; it is the drag that has to cancel the click.
    for (int i = 1; i <= 10; ++i) {
        f.w.input().TouchMove(UiFixture::Px(0.f, 10.f * i));  // finger moves up: list scrolls down
        f.w.Step(1.f / 60);
    }
    f.w.input().TouchUp(UiFixture::Px(0.f, 100.f));
    f.w.Step(1.f / 60);
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(scroll->normalizedPosition(), 0.1f);
    EXPECT_LE(scroll->normalizedPosition(), 1.f);
    // Points outside the viewport never reach the rows inside it.
    scroll->SetNormalizedPosition(0.f);
    f.Tap(UiFixture::Px(0.f, -250.f));
    EXPECT_EQ(clicks, 0);
}

}  // namespace

namespace {

TEST(Ui, EscapePressesTheFrontMostShowingBackButton) {
    UiFixture f;
    int screenBack = 0, popupClose = 0;
    auto* back = f.MakeButton("Back", {-560.f, 280.f}, {100.f, 100.f}, &screenBack);
    back->gameObject().AddComponent<eng::ui::BackButton>();
    auto* popups = f.w.CreateObject("Popups")->AddComponent<Canvas>();
    popups->sortingOrder = 200;
    auto* popup = f.w.CreateObject("popup", &popups->gameObject());
    auto* close = f.MakeButton("Close", {300.f, 200.f}, {80.f, 80.f}, &popupClose, popup);
    close->gameObject().AddComponent<eng::ui::BackButton>();
    // Down and up both arrive before the step, so a key press shorter than a frame must still
    // count.
    auto escape = [&] {
        f.w.input().KeyDown(eng::Key::Escape);
        f.w.input().KeyUp(eng::Key::Escape);
        f.w.Step(1.f / 60);
    };
    escape();
    EXPECT_EQ(popupClose, 1);  // the popup is in front
    EXPECT_EQ(screenBack, 0);
    // Only the popup is hidden, not its canvas: a back button under a hidden parent must be passed
    // over for the next one behind it.
    popup->SetActive(false);
    escape();
    EXPECT_EQ(screenBack, 1);
    // Nothing else is showing to take the key, so Escape now does nothing and the count stays at
    // 1.
    back->interactable = false;
    escape();
    EXPECT_EQ(screenBack, 1);
}

}  // namespace

namespace {

// The hit test keeps a flat list of the controls; it must see every change of
// the tree that changes what is on top, without a frame in between.
TEST(Ui, HitTestFollowsControlsShownHiddenReorderedAndMoved) {
    UiFixture f;
    int a = 0, b = 0, c = 0;
    auto* first = f.MakeButton("first", {0.f, 0.f}, {200.f, 200.f}, &a);
    auto* second = f.MakeButton("second", {0.f, 0.f}, {200.f, 200.f}, &b);
    const eng::Vector2 at = UiFixture::Px(0.f, 0.f);
    // Asks for the topmost control with no step before it, so a stale list would show up as the
    // wrong name.
    auto top = [&] {
        const eng::ui::Widget* w = eng::ui::UiSystem::Pick(at);
        return w ? w->gameObject().name() : std::string("none");
    };
    EXPECT_EQ(top(), "second");
    second->gameObject().SetAsFirstSibling();
    EXPECT_EQ(top(), "first");
    first->gameObject().SetActive(false);
    EXPECT_EQ(top(), "second");
    first->gameObject().SetActive(true);
    // The object and its Button stay active; without an enabled Image the control no longer
    // catches the point.
    first->gameObject().GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(top(), "second");
    first->gameObject().GetComponent<Image>()->SetEnabled(true);
    // Under a mask that does not cover the point, a control cannot be touched there.
    auto* clip = f.w.CreateObject("clip", &f.canvas->gameObject());
    // The mask covers x 350 to 450, so the tested point at x = 0 is outside it.
    clip->transform().SetLocalPosition({400.f, 0.f, 0.f});
    clip->AddComponent<Image>()->size = {100.f, 100.f};
    clip->GetComponent<Image>()->raycastTarget = false;
    clip->AddComponent<eng::ui::RectMask>();
    // Keeping the world position leaves "first" over the point, so only the mask can take it out
    // of the running.
    first->gameObject().SetParent(clip, true);
    EXPECT_EQ(top(), "second");
    first->gameObject().SetParent(&f.canvas->gameObject(), true);
    EXPECT_EQ(top(), "first");
    // A control that does not take touches lets them through; one that starts to, blocks them.
    auto* label = f.w.CreateObject("label", &f.canvas->gameObject());
    auto* text = label->AddComponent<eng::ui::Text>();
    text->size = {300.f, 300.f};
    // The label was added last and covers the point, so this also shows that a Text lets touches
    // through unless told otherwise.
    EXPECT_EQ(top(), "first");
    text->raycastTarget = true;
    EXPECT_EQ(top(), "label");
    f.w.Destroy(label);
    f.w.Step(1.f / 60);
    EXPECT_EQ(top(), "first");
    // A second canvas in front takes the point; going away, it gives it back.
    auto* front = f.w.CreateObject("Front")->AddComponent<Canvas>();
    front->sortingOrder = 10;
    f.MakeButton("popup", {0.f, 0.f}, {50.f, 50.f}, &c, &front->gameObject());
    EXPECT_EQ(top(), "popup");
    // The fixture's canvas keeps its default order, which lies between -10 and 10, so changing the
    // sign moves this canvas from front to back.
    front->sortingOrder = -10;
    EXPECT_EQ(top(), "first");
    front->gameObject().SetActive(false);
    // Back in front by order but inactive, so it must still not count.
    front->sortingOrder = 10;
    EXPECT_EQ(top(), "first");
}

// Every reader of a frame gets the answer for where the touch is, and one
// shown in the middle of the frame counts from then on.
class OverUiProbe final : public eng::Component {
public:
    std::vector<bool> seen;
    eng::GameObject* showMidFrame = nullptr;

protected:
    // Records two answers per frame, one before and one after showing the object, so an answer
    // kept from the first call would be caught by the second.
    void Update() override {
        seen.push_back(eng::ui::UiSystem::IsPointerOverUi());
        if (showMidFrame) showMidFrame->SetActive(true);
        seen.push_back(eng::ui::UiSystem::IsPointerOverUi());
    }
};

TEST(Ui, PointerOverUiIsTheFramesAnswerAndSeesControlsShownMidFrame) {
    UiFixture f;
    int clicks = 0;
    auto* b = f.MakeButton("b", {-400.f, 0.f}, {100.f, 100.f}, &clicks);
    b->gameObject().SetActive(false);
    auto* probe = f.w.CreateObject("probe")->AddComponent<OverUiProbe>();
    // The touch stays down through all three steps; the button is hidden in the first, appears
    // during the second and is left behind in the third.
    f.w.input().TouchDown(UiFixture::Px(-400.f, 0.f));
    f.w.Step(1.f / 60);
    EXPECT_EQ(probe->seen, (std::vector<bool>{false, false}));
    probe->showMidFrame = &b->gameObject();
    probe->seen.clear();
    f.w.Step(1.f / 60);
    EXPECT_EQ(probe->seen, (std::vector<bool>{false, true}));
    probe->showMidFrame = nullptr;
    probe->seen.clear();
    // The button is still showing and covers x -450 to -350, so the false answers come from the
    // touch having moved to x = 200.
    f.w.input().TouchMove(UiFixture::Px(200.f, 0.f));
    f.w.Step(1.f / 60);
    EXPECT_EQ(probe->seen, (std::vector<bool>{false, false}));
}

}  // namespace
