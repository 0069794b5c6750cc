#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/atlas.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"
#include "sdl_fixture.h"

namespace {

using eng::Color;
using eng::Image;
using sdltest::Near;

// A whole frame through World + RenderSystem + the SDL backend on a screen
// wider than 16:9: the picture sits in a centred viewport with black bars,
// and the canvas bound to that camera fills the viewport, not the screen.
TEST(RenderFrame, LetterboxedCameraAndItsCanvasLandInTheViewport) {
    eng::SpriteAtlas::Clear();
    eng::SpriteAtlas::Add("red", Image(100, 100, Image::Pack(230, 20, 20, 255)));
    eng::SpriteAtlas::Add("green", Image(8, 8, Image::Pack(20, 200, 40, 255)));
    eng::SpriteAtlas::Pack();

    sdltest::SoftwareTarget target(1000, 400);
    ASSERT_TRUE(target.ok());
    eng::RenderSystem rs(target.backend());
    {
        eng::World world;
        world.SetDrawer(&rs);
        world.BeginConstruction();
        auto* camObj = world.CreateObject("Main Camera");
        camObj->SetTag("MainCamera");
        auto* cam = camObj->AddComponent<eng::Camera>();
        cam->orthographicSize = 2.f;  // 400 px tall: 100 px per unit
        cam->backgroundColor = Color::gray();
        const float f = (400.f * 16.f / 9.f) / 1000.f;
        cam->rect = {(1.f - f) * 0.5f, 0.f, f, 1.f};

        world.CreateObject("red")->AddComponent<eng::SpriteRenderer>()->SetSprite(eng::SpriteAtlas::Get("red"));
        auto* canvasObj = world.CreateObject("Canvas");
        auto* canvas = canvasObj->AddComponent<eng::ui::Canvas>();
        canvas->worldCamera = cam;
        auto* corner = world.CreateObject("corner", canvasObj);
        corner->transform().SetLocalPosition({-640.f + 20.f, 360.f - 20.f, 0.f});
        auto* img = corner->AddComponent<eng::ui::Image>();
        img->SetSprite(eng::SpriteAtlas::Get("green"));
        img->size = {40.f, 40.f};
        world.EndConstruction();
        // The bar camera comes later, as the screens add it, and gets its depth once already enabled.
        auto* bars = world.CreateObject("BlackCamera")->AddComponent<eng::Camera>();
        bars->depth = -1.f;
        bars->drawWorld = false;

        world.Step(1.f / 60);
        EXPECT_EQ(world.input().screenSize(), (eng::Vector2{1000.f, 400.f}));
        const eng::Image shot = target.Read();
        const int left = static_cast<int>((1000.f - 1000.f * f) * 0.5f);  // 144
        EXPECT_TRUE(Near(shot, left - 4, 200, {0, 0, 0, 255}));           // bar
        EXPECT_TRUE(Near(shot, 1000 - left + 4, 200, {0, 0, 0, 255}));    // bar
        EXPECT_TRUE(Near(shot, left + 4, 200, {128, 128, 128, 255}));     // the camera's own background
        EXPECT_TRUE(Near(shot, 500, 200, {230, 20, 20, 255}));            // world origin at the viewport centre
        EXPECT_TRUE(Near(shot, 500 + 45, 200 - 45, {230, 20, 20, 255}));  // one unit = 100 px
        EXPECT_TRUE(Near(shot, 500 + 55, 200, {128, 128, 128, 255}));
        // Canvas units scale by viewport height / 720; its corner is the viewport's corner.
        const float k = 400.f / 720.f;
        EXPECT_TRUE(Near(shot, left + static_cast<int>(20 * k), static_cast<int>(20 * k), {20, 200, 40, 255}));
        EXPECT_TRUE(Near(shot, left + static_cast<int>(45 * k), static_cast<int>(20 * k), {128, 128, 128, 255}));
    }
    eng::SpriteAtlas::Clear();
}

}  // namespace
