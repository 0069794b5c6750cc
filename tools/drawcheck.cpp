// A fixed test picture for the window's drawing: world sprites (tint, alpha,
// scale, rotation, flips, sorting), a line, world text, and a canvas on the
// main camera with sliced, filled and plain images, outlined text and a
// button, fitted to 16:9 with black bars as the screens do it.
//
//   xvfb-run -a build/tools/drawcheck --capture /tmp/drawcheck.png --capture-after 0.5
//
// Takes the game's options (--data-dir, --capture, --script, --frames ...);
// put a desktop.json with another width and height in the data dir to see
// the bars on a wider or taller window.
#include <cstdio>
#include <string>

#include "app/frontends.h"
#include "app/game_boot.h"
#include "app/options.h"
#include "engine/render/atlas.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"
#include "platform/sdl/sdl_frontend.h"

namespace {

using eng::Color;
using eng::Image;
using eng::Paint;
using eng::Shape;
using eng::Vector2;
using eng::Vector3;

// Fills the sprite atlas with the pictures the scene asks for by name. It must run before the
// first Sprite() or SpriteAtlas::Get in BuildScene, since those look the names up at once.
void MakeSprites() {
    // The white square is added only when the name is still free, so one already in the atlas is
    // kept.
    if (!eng::SpriteAtlas::Get("ui/white"))
        eng::SpriteAtlas::Add("ui/white", Image(4, 4, Image::Pack(255, 255, 255, 255)));

    Image ball(64, 64);
    ball.FillCircle({32.f, 32.f}, 30.f, Paint::Radial({24.f, 22.f}, 34.f, Color::rgb(0xffd0c0), Color::rgb(0xc02818)));
    eng::SpriteAtlas::Add("dc/ball", std::move(ball));

    // An arrow pointing right with a notch on top, so flips and turns are unambiguous.
    Image arrow(96, 48);
    const Shape body =
        Shape::Polygon({{4.f, 14.f}, {60.f, 14.f}, {60.f, 2.f}, {92.f, 24.f}, {60.f, 46.f}, {60.f, 34.f}, {4.f, 34.f}});
    // The circle is centred on the shaft's upper edge (y 14), so it bites a half circle down to y
    // 22 out of a shaft that runs from 14 to 34. Fill and stroke both use body - notch, so the
    // outline follows the bite.
    const Shape notch = Shape::Circle({20.f, 14.f}, 8.f);
    arrow.FillShape(body - notch, Paint::Linear({0.f, 0.f}, {0.f, 48.f}, Color::rgb(0xffe070), Color::rgb(0xe09000)));
    arrow.StrokeShape(body - notch, 3.f, Color::rgb(0x402000), eng::StrokeAlign::Inside);
    eng::SpriteAtlas::Add("dc/arrow", std::move(arrow));

    Image panel(96, 96);
    const Shape box = Shape::RoundRect(2.f, 2.f, 92.f, 92.f, 18.f);
    panel.FillShape(box, Paint::Linear({0.f, 0.f}, {0.f, 96.f}, Color::rgb(0x4a7fd0), Color::rgb(0x23407a)));
    panel.StrokeShape(box, 5.f, Color::rgb(0xe8f0ff), eng::StrokeAlign::Inside);
    // The borders must enclose the rounded corners: the box starts at 2 and its radius is 18, so a
    // corner ends at 20, inside the 28 px border. The middle 96 - 2 * 28 = 40 px is the part left
    // to stretch.
    eng::SpriteAtlas::Add("dc/panel", std::move(panel), {0.5f, 0.5f}, 100.f, eng::SpriteBorders{28, 28, 28, 28});

    Image ring(128, 128);
    ring.FillShape(Shape::Ring({64.f, 64.f}, 52.f, 10.f), Color::rgb(0x60e070));
    eng::SpriteAtlas::Add("dc/ring", std::move(ring));

    // Packing comes after the last Add, so that it takes in all the pictures above.
    eng::SpriteAtlas::Pack();
}

// The screens' 16:9 fitting: the camera gets a centred viewport, a camera
// under it paints the bars black.
void FitTo16By9(eng::World& w, eng::Camera& cam) {
    // The size is read once, while the scene is being built, and the viewport is worked out from
    // that reading.
    const Vector2 s = w.input().screenSize();
    const float a = s.x / s.y, wide = 1.7777778f;
    // On an exact match the camera keeps its rect and no bars camera is made.
    if (a == wide) return;
    if (a > wide) {
        // Wider window: f is the share of the width that the picture keeps. For 2400x1080 it is
        // 1920 / 2400 = 0.8, so the rect starts at x 0.1 and leaves a tenth on each side.
        const float f = (s.y * 16.f / 9.f) / s.x;
        cam.rect = {(1.f - f) * 0.5f, 0.f, f, 1.f};
    } else {
        // Taller window: 9 * 0.0625 is 9/16, so f is the share of the height. For 1024x768 it is
        // 576 / 768 = 0.75, with an eighth left above and below.
        const float f = (s.x * 9.f * 0.0625f) / s.y;
        cam.rect = {0.f, (1.f - f) * 0.5f, 1.f, f};
    }
    auto* bars = w.CreateObject("BlackCamera")->AddComponent<eng::Camera>();
    bars->depth = -10.f;
    bars->backgroundColor = Color::black();
    // This camera is there for its background colour alone; with world drawing on, the sprites
    // would show up in the bars' picture too.
    bars->drawWorld = false;
}

// The atlas name doubles as the object's name. The renderer is returned so that the caller can set
// flips, tint, order or slicing on it afterwards.
eng::SpriteRenderer* Sprite(eng::World& w, const char* sprite, Vector3 pos, float rot = 0.f, float scale = 1.f) {
    auto* o = w.CreateObject(sprite);
    o->transform().SetLocalPosition(pos);
    o->transform().SetLocalRotation(rot);
    o->transform().SetLocalScale({scale, scale, 1.f});
    auto* r = o->AddComponent<eng::SpriteRenderer>();
    r->SetSprite(eng::SpriteAtlas::Get(sprite));
    return r;
}

// W is a component type with a size member. The position is relative to the parent, so children
// move along with their panel.
template <class W>
W* Widget(eng::World& w, eng::GameObject* parent, const char* name, Vector2 pos, Vector2 size) {
    auto* o = w.CreateObject(name, parent);
    o->transform().SetLocalPosition({pos.x, pos.y, 0.f});
    auto* widget = o->AddComponent<W>();
    widget->size = size;
    return widget;
}

// The text also names the object. An outline left at 0 is for plain text.
eng::ui::Text* Label(eng::World& w, eng::GameObject* parent, const char* text, Vector2 pos, Vector2 size,
                     float fontSize, float outline = 0.f) {
    auto* t = Widget<eng::ui::Text>(w, parent, text, pos, size);
    t->text = text;
    t->fontSize = fontSize;
    t->outline = outline;
    return t;
}

void BuildScene(eng::World& w) {
    MakeSprites();
    auto* camObj = w.CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    auto* cam = camObj->AddComponent<eng::Camera>();
    cam->orthographicSize = 5.f;
    cam->backgroundColor = Color::rgb(0x2a4030);
    FitTo16By9(w, *cam);

    // Arrows: plain, flipped each way, turned, scaled and tinted half-transparent.
    Sprite(w, "dc/arrow", {-3.f, 3.4f, 0.f});
    Sprite(w, "dc/arrow", {-3.f, 2.2f, 0.f})->flipX = true;
    Sprite(w, "dc/arrow", {0.f, 3.4f, 0.f})->flipY = true;
    Sprite(w, "dc/arrow", {1.6f, 2.8f, 0.f}, 90.f);
    auto* tinted = Sprite(w, "dc/arrow", {4.f, 2.8f, 0.f}, -30.f, 1.5f);
    tinted->color = Color{0.4f, 0.8f, 1.f, 0.6f};

    // Balls overlapping: order in layer beats creation order, and z breaks ties (nearer on top).
    Sprite(w, "dc/ball", {-5.f, 0.f, 0.f})->sortingOrder = 2;
    Sprite(w, "dc/ball", {-4.6f, -0.3f, 0.f})->sortingOrder = 1;
    Sprite(w, "dc/ball", {-4.2f, -0.6f, 0.f})->sortingOrder = 0;
    // Neither this ball nor the next sets a sorting order, so z decides: the blue one at z 5
    // belongs under the plain one at z 0.
    auto* farBall = Sprite(w, "dc/ball", {-2.6f, 0.f, 5.f});
    farBall->color = Color{0.5f, 0.5f, 1.f, 1.f};
    Sprite(w, "dc/ball", {-2.2f, -0.3f, 0.f});

    // A 9-sliced world panel stretched wide.
    auto* slab = Sprite(w, "dc/panel", {2.5f, -0.3f, 0.f});
    slab->size = {4.f, 1.2f};
    slab->sliced = true;

    auto* lineObj = w.CreateObject("line");
    auto* line = lineObj->AddComponent<eng::LineRenderer>();
    line->SetPositions({{-7.5f, -2.f, 0.f}, {-4.f, -3.2f, 0.f}, {0.f, -2.f, 0.f}, {3.5f, -3.4f, 0.f}});
    line->startWidth = 0.08f;
    line->endWidth = 0.3f;
    line->startColor = Color::rgb(0xffffff);
    line->endColor = Color{1.f, 0.3f, 0.3f, 0.8f};

    auto* textObj = w.CreateObject("world text");
    textObj->transform().SetLocalPosition({5.5f, -2.6f, 0.f});
    auto* mesh = textObj->AddComponent<eng::TextMesh>();
    mesh->text = "-125";
    mesh->characterSize = 0.7f;
    mesh->color = Color::rgb(0xff5040);
    mesh->outlineColor = Color::rgb(0x200000);

    // The interface on the main camera's (letterboxed) viewport.
    auto* canvasObj = w.CreateObject("Canvas");
    auto* canvas = canvasObj->AddComponent<eng::ui::Canvas>();
    canvas->worldCamera = cam;
    canvas->sortingOrder = 200;
    // Canvas positions are measured from its middle, so the edges lie at plus and minus these
    // halves.
    const float hw = eng::ui::Canvas::kWidth / 2, hh = eng::ui::Canvas::kHeight / 2;
    for (Vector2 c :
         {Vector2{-hw + 8, hh - 8}, Vector2{hw - 8, hh - 8}, Vector2{-hw + 8, -hh + 8}, Vector2{hw - 8, -hh + 8}}) {
        // A 16 unit square centred 8 in from two edges touches both exactly, so a cut-off or inset
        // mark shows that the canvas and the viewport disagree.
        auto* mark = Widget<eng::ui::Image>(w, canvasObj, "corner", c, {16.f, 16.f});
        mark->SetSprite(eng::WhiteSprite());
        mark->color = Color::rgb(0xff00ff);
    }

    // Half the size is 170 by 90, so the panel sits 20 in from the left and top edges.
    auto* panel = Widget<eng::ui::Image>(w, canvasObj, "panel", {-hw + 190.f, hh - 110.f}, {340.f, 180.f});
    panel->SetSprite(eng::SpriteAtlas::Get("dc/panel"));
    panel->type = eng::ui::Image::Type::Sliced;
    Label(w, &panel->gameObject(), "Drawcheck", {0.f, 40.f}, {300.f, 60.f}, 44.f, 3.f);
    auto* small = Label(w, &panel->gameObject(), "regular 22 px, left\nsecond line", {0.f, -30.f}, {300.f, 70.f}, 22.f);
    small->bold = false;
    small->alignX = 0.f;

    auto* bar = Widget<eng::ui::Image>(w, canvasObj, "bar", {0.f, -hh + 150.f}, {600.f, 34.f});
    bar->SetSprite(eng::WhiteSprite());
    bar->type = eng::ui::Image::Type::Filled;
    bar->fillMethod = eng::FillMethod::Horizontal;
    // The filled part is 0.6 * 600 = 360 units long.
    bar->fillAmount = 0.6f;
    bar->color = Color::rgb(0xffc020);

    auto* ring = Widget<eng::ui::Image>(w, canvasObj, "ring", {hw - 110.f, hh - 110.f}, {150.f, 150.f});
    ring->SetSprite(eng::SpriteAtlas::Get("dc/ring"));
    ring->type = eng::ui::Image::Type::Filled;
    ring->fillMethod = eng::FillMethod::Radial360;
    ring->fillOrigin = 2;
    // Keep this in step with the label below: 0.7 of the circle is 252 degrees, which leaves a gap
    // of 108.
    ring->fillAmount = 0.7f;
    Label(w, &ring->gameObject(), "70%", {0.f, 0.f}, {120.f, 50.f}, 30.f, 2.f);

    auto* button = Widget<eng::ui::Image>(w, canvasObj, "play", {0.f, -hh + 70.f}, {260.f, 90.f});
    button->SetSprite(eng::SpriteAtlas::Get("dc/panel"));
    button->type = eng::ui::Image::Type::Sliced;
    button->color = Color::rgb(0xffa040);
    auto* b = button->gameObject().AddComponent<eng::ui::Button>();
    // The listener captures nothing, so it depends on no object's lifetime; the line on stdout
    // shows that a click arrived.
    b->AddListener([] { std::puts("drawcheck: PLAY clicked"); });
    Label(w, &button->gameObject(), "PLAY", {0.f, 0.f}, {240.f, 80.f}, 48.f, 4.f);

    auto* disabled = Widget<eng::ui::Image>(w, canvasObj, "disabled", {330.f, -hh + 70.f}, {220.f, 80.f});
    disabled->SetSprite(eng::SpriteAtlas::Get("dc/panel"));
    disabled->type = eng::ui::Image::Type::Sliced;
    // No listener is attached here, so a click on this one prints nothing.
    disabled->gameObject().AddComponent<eng::ui::Button>()->interactable = false;
    Label(w, &disabled->gameObject(), "OFF", {0.f, 0.f}, {200.f, 70.f}, 36.f, 3.f);
}

}  // namespace

// Exits with 2 when the options can't be parsed or applied, otherwise with whatever the window run
// returns.
int main(int argc, char** argv) {
    barricade::AppOptions opts;
    std::string error;
    if (!barricade::ParseOptions(argc, argv, opts, error)) {
        std::fprintf(stderr, "drawcheck: %s\n", error.c_str());
        return 2;
    }
    if (!barricade::ApplyGlobalOptions(opts, error)) {
        std::fprintf(stderr, "drawcheck: %s\n", error.c_str());
        return 2;
    }
    barricade::StartLogFile();
    // Set after parsing, so it holds whatever the command line said, and before WindowOptionsFrom
    // reads the options.
    opts.noSound = true;
    return barricade::RunWindowedWith(barricade::WindowOptionsFrom(opts), BuildScene);
}
