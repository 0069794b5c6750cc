// The level map: fifteen level buttons on a board over the map's scenery,
// the counters and buttons around it, and the difficulty popup.
#include <string>

#include "content/battle/gameplay_content.h"
#include "content/progression/progression_build.h"
#include "content/progression/progression_content.h"
#include "content/screens/screens_content.h"
#include "engine/core/game_object.h"
#include "engine/render/atlas.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/resources/config.h"
#include "engine/ui/ui.h"
#include "screens/button_level.h"
#include "screens/free_gem.h"
#include "screens/main_code_level_selection.h"
#include "services/ads_config.h"
#include "services/creating_dynamic_link.h"

namespace barricade::content {

namespace {
namespace b = build;
namespace pb = progression;
using eng::Vector2;

// Three rows of five. The grid formulas in BuildLevelButtons fix the five columns, so changing
// this count alone adds or removes buttons at the end, and a sixteenth would open a fourth row.
constexpr int kButtonsPerMap = 15;
// Half the backdrop's height in world units. AddScenery doubles it to 10.8 and multiplies by 16/9,
// which gives a picture 19.2 wide.
constexpr float kPictureHalfHeight = 5.4f;

// Returns the renderer instead of keeping it, because the map screen needs it later: the scene
// builder stores it in m_background, next to the list of backdrops for the three maps.
eng::SpriteRenderer* AddScenery(eng::World& world) {
    eng::GameObject* bg = world.CreateObject("Background");
    bg->transform().SetLocalPosition({0.f, 0.f, 10.f});
    auto* r = bg->AddComponent<eng::SpriteRenderer>();
    r->sprite = eng::SpriteAtlas::Get("bg/map_1");
    r->size = {kPictureHalfHeight * 2.f * 16.f / 9.f, kPictureHalfHeight * 2.f};
    // A very low order keeps the backdrop behind sprites that have ordinary sorting orders.
    r->sortingOrder = -100;
    return r;
}

// Fills the board with the level buttons and hands their parent node to the map screen. The ray is
// created before that node, so as an earlier sibling it lies under the buttons. It is parked at
// (1000, 1000), well outside a board that reaches only 500 units to each side, until something
// moves it.
void BuildLevelButtons(eng::GameObject* board, MainCode_LevelSelection& map) {
    map.tranRay = &b::Picture(board, "Ray", "ui/ray", {1000.f, 1000.f}, {250.f, 250.f})->gameObject().transform();
    map.GROUP_LEVEL_BUTTONS = b::Node(board, "Levels");
    b::TextStyle number = pb::Bright(42.f);
    for (int i = 0; i < kButtonsPerMap; ++i) {
        // The remainder picks the column and the integer quotient picks the row. For i = 7, level
        // 8, they are 2 and 1, so x = -320 + 320 = 0 and y = 128 - 132 = -4, the middle of the
        // board.
        const float x = -320.f + 160.f * static_cast<float>(i % 5);
        const float y = 128.f - 132.f * static_cast<float>(i / 5);
        b::ButtonLook look;
        look.face = "level/locked";
        look.sliced = false;
        // Object names count from one while i counts from zero. The button's level number is not
        // set here on the component: the name and the position among the siblings are all that
        // tell the buttons apart.
        eng::ui::Button* bu =
            b::MakeButton(map.GROUP_LEVEL_BUTTONS, "Level_" + std::to_string(i + 1), {x, y}, {118.f, 130.f}, look);
        // The faces' disc sits above the picture's middle (stars hang below it).
        b::Label(&bu->gameObject(), "Number", "", {0.f, 11.f}, {100.f, 56.f}, number);
        // The component sits on the button's own object and gets the button handed to it. The
        // number label is left blank here and no pointer to it is stored.
        auto* level = bu->gameObject().AddComponent<ButtonLevel>();
        level->buButtonLevel = bu;
    }
}

// Builds the popup's widgets and stores the pointers in the map's m_DifficuftPopup. Text and
// pictures set here are starting values: the title says LEVEL 1 and a sample preview fills the
// artwork. The popup is built active and switched off as the last step, and the stored pointers
// stay valid while it is hidden.
void BuildDifficultyPopup(eng::GameObject* root, MainCode_LevelSelection& map) {
    eng::GameObject* popup = b::Node(root, "PopupDifficuft");
    map.POPUP_DIFFICUFT = popup;
    auto parts = b::PopupFrame(popup, "LEVEL 1", {960.f, 580.f}, true, {0.f, -14.f});
    auto& d = map.m_DifficuftPopup;
    eng::GameObject* panel = parts.panel;
    d.txtLevel = parts.title;
    d.buClose = parts.close;

    // The level's artwork in a metal frame, and its stars under it.
    d.sprBackgroundLevel = b::Picture(panel, "Background", "progression/level_preview", {-200.f, 70.f}, {400.f, 225.f});
    // Covers the top third of the artwork: both have their upper edge at 182.5, since 70 + 225 / 2
    // equals 145 + 75 / 2. If the artwork is moved or resized, this strip has to follow.
    d.sprFrameBackground = b::Picture(panel, "Frame", "", {-200.f, 145.f}, {400.f, 75.f});
    // 40 units larger than the artwork in both directions, so the metal shows 20 units on each
    // side. It is created after the artwork so that its edge lies on top.
    b::Picture(panel, "ArtFrame", "ui/frame_metal", {-200.f, 70.f}, {440.f, 265.f}, true);
    d.imaStarOfLevel = b::Picture(panel, "Stars", "ui/stars_0", {-200.f, -132.f}, {270.f, 112.f});
    b::Label(panel, "StarsHint", "Win a level to open the next difficulty", {-200.f, -212.f}, {420.f, 36.f},
             pb::Ink(22.f));

    // Normal and Nightmare each get an open and a locked face to switch between. Easy has no such
    // pair, as it is built with its open face.
    d.sprButton_Normal = eng::SpriteAtlas::Get("progression/diff_normal");
    d.sprButton_Normal_lock = eng::SpriteAtlas::Get("progression/diff_normal_lock");
    d.sprButton_Nightmare = eng::SpriteAtlas::Get("progression/diff_nightmare");
    d.sprButton_Nightmare_lock = eng::SpriteAtlas::Get("progression/diff_nightmare_lock");
    // Zero stars has its own field because the list below starts at one star: index 0 holds the
    // picture for one star and index 2 the picture for three.
    d.SPRITE_OF_ZERO_STAR = eng::SpriteAtlas::Get("ui/stars_0");
    for (int k = 1; k <= 3; ++k)
        d.LIST_STAR_SPRITE[static_cast<size_t>(k - 1)] = eng::SpriteAtlas::Get("ui/stars_" + std::to_string(k));

    // One size for the three labels: NIGHTMARE's, with air to the button's edge.
    auto difficulty = [&](const char* name, const char* label, const char* face, float y, float size = 28.f) {
        b::ButtonLook look;
        look.face = face;
        look.sliced = false;
        eng::ui::Button* bu = b::MakeButton(panel, name, {230.f, y}, {300.f, 100.f}, look);
        // The label is shifted 34 units right of the centre. It spans -66 to 134 on a button that
        // spans -150 to 150, which leaves the left part free for the art painted on the face.
        b::Label(&bu->gameObject(), "Label", label, {34.f, 4.f}, {200.f, 50.f}, pb::Bright(size));
        return bu;
    };
    // The buttons are 110 units apart and 100 high, so 10 units separate them. The starting faces
    // show Easy open and the other two locked.
    d.buEasy = difficulty("Easy", "EASY", "progression/diff_easy", 150.f);
    d.buNormal = difficulty("Normal", "NORMAL", "progression/diff_normal_lock", 40.f);
    d.buNightmare = difficulty("Nightmare", "NIGHTMARE", "progression/diff_nightmare_lock", -70.f);
    // The selection frame starts on Easy: it has the same centre, (230, 150), and is 20 units
    // wider on each side and 18 taller at top and bottom. If the Easy button moves, move this too.
    d.m_tranOfButtonChoose =
        &b::Picture(panel, "Choose", "progression/diff_choose", {230.f, 150.f}, {340.f, 136.f})->transform();
    d.buStart =
        pb::WideButton(panel, "Start", {230.f, -196.f}, {320.f, 104.f}, "ui/button_green", "START", "icon/play", 42.f);
    popup->SetActive(false);
}

}  // namespace

// Puts the screen together from the back to the front: managers, camera, scenery, canvas, then
// bars, board and popup. The map component sits on the canvas's root object and holds raw pointers
// to the widgets, so it depends on them living as long as the scene. The camera has to exist
// before the canvas, which is given it.
void BuildLevelSelectionScene(eng::World& world) {
    AddScreenManagers(world);
    // The difficulty popup shows each level's own battlefield.
    RegisterLevelResources();
    eng::Camera* cam = AddSceneCamera(world);
    eng::SpriteRenderer* scenery = AddScenery(world);
    eng::ui::Canvas* canvas = AddSceneCanvas(world, cam, "LevelSelectionCanvas");
    eng::GameObject* root = &canvas->gameObject();
    auto* map = root->AddComponent<MainCode_LevelSelection>();
    map->m_background = scenery;
    // Map m is stored at index m - 1. The first entry is the same picture that AddScenery has
    // already put on the background, so the scene opens on map 1.
    for (int m = 1; m <= 3; ++m)
        map->LIST_MAP_BACKGROUND.push_back(eng::SpriteAtlas::Get("bg/map_" + std::to_string(m)));
    // Runs parallel to the backdrop list: index 1 is DEAD DESERT and goes with bg/map_2. A new map
    // needs an entry in both lists, at the same index.
    map->LIST_MAP_NAME = {"GREEN VALLEY", "DEAD DESERT", "FROZEN TOWN"};
    map->sprCurrentLevelSprite = eng::SpriteAtlas::Get("level/open");
    map->sprLockedLevelSprite = eng::SpriteAtlas::Get("progression/level_locked");
    for (int k = 1; k <= 3; ++k)
        map->SPRITE_OF_LEVEL[static_cast<size_t>(k - 1)] = eng::SpriteAtlas::Get("level/done_" + std::to_string(k));
    map->vEuler = {0.f, 0.f, 15.f};

    // Top bar: back, stars, the map's name, gems, settings.
    map->buBack = b::RoundButton(root, "Back", {-572.f, 296.f}, 100.f, "icon/back", "ui/button_round_red");
    map->buBack->gameObject().AddComponent<eng::ui::BackButton>();
    b::Picture(root, "StarCounter", "ui/counter", {-380.f, 298.f}, {200.f, 64.f}, true);
    b::Picture(root, "StarIcon", "ui/star_on", {-468.f, 302.f}, {80.f, 80.f});
    // The counter's plate and star were created first, so the digits lie on top of them. The text
    // is a starting value until the map screen writes the real total.
    map->txtTotalStar = b::Label(root, "TotalStar", "0", {-362.f, 300.f}, {120.f, 50.f}, pb::Bright(36.f));
    b::Picture(root, "Ribbon", "ui/popup_title_ribbon", {0.f, 262.f}, {560.f, 120.f}, true);
    b::TextStyle ribbon = pb::Bright(40.f);
    // Only this local copy of the style gets the dark red outline, so other text made with Bright
    // keeps its own.
    ribbon.outlineColor = eng::Color::rgb(0x5a0d0d);
    map->txtMapName = b::Label(root, "MapName", "GREEN VALLEY", {0.f, 272.f}, {400.f, 56.f}, ribbon);
    pb::AddGemBoard(root, {350.f, 298.f});
    map->buSetting = b::RoundButton(root, "Setting", {572.f, 296.f}, 100.f, "icon/settings");

    // The board of one map.
    auto* board = b::Picture(root, "LevelBoard", "ui/frame_wood", {0.f, -14.f}, {1000.f, 470.f}, true);
    eng::GameObject* boardObj = &board->gameObject();
    // The animator scales the board object, and its children, the level buttons included, scale
    // with it. The two map arrows hang on the root instead, so they stay still while the board
    // pops.
    map->m_animatorOfLevelBoard = pb::AddPopAnimator(boardObj);
    // Leaves about 40 units of the wooden frame visible all round, and at 60 percent opacity lets
    // the wood show through.
    b::Picture(boardObj, "Inside", "ui/panel_dark", {}, {920.f, 392.f}, true)->color = {1.f, 1.f, 1.f, 0.6f};
    BuildLevelButtons(boardObj, *map);

    // The arrows stand just outside the board: its edge is at 500, and a 96 unit button centred at
    // 572 begins at 524.
    map->buMapBack = b::RoundButton(root, "MapBack", {-572.f, -14.f}, 96.f, "icon/back", "ui/button_round_green");
    map->buMapNext = b::RoundButton(root, "MapNext", {572.f, -14.f}, 96.f, "icon/next", "ui/button_round_green");

    // Bottom bar: gifts, the map counter, star upgrades and the store.
    map->buVideoReward = pb::WideButton(root, "VideoReward", {-430.f, -306.f}, {300.f, 88.f}, "ui/button_blue",
                                        "FREE GIFTS", "icon/gift", 26.f);
    // Gems for a supply drop, beside the gifts.
    b::ButtonLook freeGem;
    freeGem.face = "ui/button_green";
    // Giving the look a label makes the button create its text, which is fetched again below as
    // the place for the gem value.
    freeGem.label = "+0";
    freeGem.labelSize = 30.f;
    freeGem.icon = "icon/video";
    freeGem.iconSize = 50.f;
    eng::ui::Button* freeGemButton = b::MakeButton(root, "FreeGem", {-185.f, -306.f}, {170.f, 88.f}, freeGem);
    auto* gem = freeGemButton->gameObject().AddComponent<FreeGem>();
    gem->buThis = freeGemButton;
    // Takes the text the button already has instead of adding a second label over it.
    gem->txtValue = b::ButtonLabel(freeGemButton);
    b::Picture(root, "MapCounter", "ui/counter", {0.f, -306.f}, {170.f, 60.f}, true);
    // The starting text agrees with the three maps listed above, and should change with their
    // number.
    map->txtCountMap = b::Label(root, "CountMap", "1/3", {0.f, -304.f}, {150.f, 48.f}, pb::Bright(34.f));
    map->buUpgrade = pb::WideButton(root, "Upgrade", {380.f, -306.f}, {300.f, 88.f}, "ui/button_yellow", "UPGRADES",
                                    "icon/star_upgrade", 26.f);
    // On screen this is the store button, as its icon shows, whatever the field and the object are
    // called.
    map->buBugReport = b::RoundButton(root, "BugReport", {590.f, -306.f}, 88.f, "icon/store", "ui/button_round_green");

    // Built after the bars and the board, so that the popup is a later sibling and covers them
    // when it opens.
    BuildDifficultyPopup(root, *map);

    // Gift links opened from outside are honoured here.
    auto* links = root->AddComponent<CreatingDynamicLink>();
    // Both settings are read once, while the scene is built, each with its default passed
    // alongside. A configuration value that arrives later takes effect when the scene is built
    // again.
    links->strLinkDomain = eng::Config::GetString(config::kGiftLinkDomain, config::kGiftLinkDomainDefault);
    links->iMaxGems = eng::Config::GetInt(config::kGiftMaxGems, config::kGiftMaxGemsDefault);
}

}  // namespace barricade::content
