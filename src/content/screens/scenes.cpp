// The title screen and the sound managers.
#include <string>

#include "content/screens/screens_content.h"
#include "content/screens/ui_build.h"
#include "engine/audio/audio.h"
#include "engine/render/atlas.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/resources/platform_info.h"
#include "engine/ui/ui.h"
#include "screens/main_code_menu.h"
#include "sound/music_manager.h"
#include "sound/the_sound_manager.h"

namespace barricade::content {

namespace {

using eng::Vector2;
namespace b = build;

// The picture is 19.2 x 10.8 units; backgrounds are drawn to fill it.
constexpr float kHalfHeight = 5.4f;

// The size follows from the half height: 5.4 * 2 is 10.8 high, and 10.8 * 16 / 9 is 19.2 wide. The
// sprite is stretched to that, whatever its own size. It lies at z 10, in front of the camera at z
// -10, and its sorting order keeps it behind the other sprites.
void AddBackground(eng::World& world, std::string_view sprite) {
    eng::GameObject* bg = world.CreateObject("Background");
    bg->transform().SetLocalPosition({0.f, 0.f, 10.f});
    auto* r = bg->AddComponent<eng::SpriteRenderer>();
    r->sprite = eng::SpriteAtlas::Get(sprite);
    r->size = {kHalfHeight * 2.f * 16.f / 9.f, kHalfHeight * 2.f};
    r->sortingOrder = -100;
}

}  // namespace

// The canvas is tied to the camera passed in, so make the camera first.
eng::ui::Canvas* AddSceneCanvas(eng::World& world, eng::Camera* cam, const char* name) {
    auto* canvas = world.CreateObject(name)->AddComponent<eng::ui::Canvas>();
    canvas->worldCamera = cam;
    return canvas;
}

// The two managers are checked separately, so if one exists, the other is still built. Each gets
// its own AudioSource, added before the manager, so the source is already there when the manager
// arrives.
void AddSoundManagers(eng::World& world) {
    if (!TheSoundManager::Instance) {
        eng::GameObject* o = world.CreateObject("TheSoundManager");
        o->AddComponent<eng::AudioSource>();
        o->AddComponent<TheSoundManager>()->AutoUpdateSoundToList();
    }
    if (!MusicManager::Instance) {
        eng::GameObject* o = world.CreateObject("MusicManager");
        // Music has to start over when a track ends, so this source loops; the effects source
        // above is left at its default.
        o->AddComponent<eng::AudioSource>()->loop = true;
        o->AddComponent<MusicManager>()->LIST_SOUND_TRACK = {"menu", "armory", "battle"};
    }
}

// Every scene can call this, since each step checks for its own instance. Only the loadScene hook
// in AddUiManager is set anew each time.
void AddScreenManagers(eng::World& world) {
    AddSoundManagers(world);
    AddUiManager(world);
    AddAdsControl(world);
}

eng::Camera* AddSceneCamera(eng::World& world) {
    eng::GameObject* o = world.CreateObject("Main Camera");
    o->SetTag("MainCamera");
    o->transform().SetLocalPosition({0.f, 0.f, -10.f});
    auto* cam = o->AddComponent<eng::Camera>();
    // This is half the visible height, so 5.4 shows 10.8 units, the height AddBackground fills.
    // Both use the same constant and must change together.
    cam->orthographicSize = kHalfHeight;
    cam->backgroundColor = eng::Color::rgb(0x1b2233);
    return cam;
}

// The managers come first, then the camera, which the canvas needs. The loading bar, logo and quit
// question are all left active here; the menu component holds a pointer to each and decides what
// is seen.
void BuildMenuScene(eng::World& world) {
    AddScreenManagers(world);
    eng::Camera* cam = AddSceneCamera(world);
    AddBackground(world, "bg/menu");
    eng::ui::Canvas* canvas = AddSceneCanvas(world, cam, "MenuCanvas");
    eng::GameObject* root = &canvas->gameObject();
    auto* menu = root->AddComponent<MainCode_Menu>();

    // The bar that fills while the game "loads".
    eng::GameObject* loading = b::Node(root, "LoadingPopup", {0.f, -250.f});
    menu->objLoadingPopup = loading;
    b::TextStyle caption;
    caption.size = 34.f;
    caption.outline = 4.f;
    b::Label(loading, "Caption", "LOADING...", {0.f, 52.f}, {400.f, 50.f}, caption);
    b::Picture(loading, "Track", "ui/bar_bg", {}, {640.f, 44.f}, true);
    auto* fill = b::Picture(loading, "Fill", "screens/loading_fill", {}, {640.f, 44.f});
    fill->type = eng::ui::Image::Type::Filled;
    fill->fillMethod = eng::FillMethod::Horizontal;
    // Starts empty over a track of the same size, so the bar grows from nothing to exactly 640
    // wide.
    fill->fillAmount = 0.f;
    menu->imaLoadingRender = fill;

    // The logo with the play button, shown once the bar is full.
    eng::GameObject* logo = b::Node(root, "LogoGame");
    menu->objLogoGame = logo;
    b::Picture(logo, "Logo", "ui/logo", {0.f, 118.f}, {858.f, 370.f});
    b::ButtonLook play;
    play.label = "PLAY";
    play.labelSize = 60.f;
    play.icon = "icon/play";
    play.iconSize = 78.f;
    menu->buPlay = b::MakeButton(logo, "Play", {0.f, -178.f}, {380.f, 140.f}, play);

    b::TextStyle small;
    small.size = 20.f;
    small.outline = 2.f;
    small.alignX = 1.f;
    // Aligned to the right in a box that ends at 620, so a longer version string grows to the
    // left, away from the screen's edge.
    b::Label(root, "Version", std::string("v") + eng::PlatformInfo::Version(), {520.f, -340.f}, {200.f, 30.f}, small);

    // Escape's question, in the frame every popup shares, over everything above.
    eng::GameObject* quit = b::Node(root, "QuitPopup");
    menu->objQuitPopup = quit;
    // No close button in the frame: Quit and Cancel are the two answers, each 240 wide and 40
    // apart.
    auto parts = b::PopupFrame(quit, "QUIT GAME?", {640.f, 360.f}, false);
    b::ButtonLook yes;
    yes.face = "ui/button_red";
    yes.label = "QUIT";
    yes.labelSize = 40.f;
    menu->buQuit = b::MakeButton(parts.panel, "Quit", {-140.f, -40.f}, {240.f, 110.f}, yes);
    b::ButtonLook no;
    no.label = "CANCEL";
    no.labelSize = 40.f;
    menu->buCancel = b::MakeButton(parts.panel, "Cancel", {140.f, -40.f}, {240.f, 110.f}, no);
}

}  // namespace barricade::content
